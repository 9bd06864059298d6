#!/usr/bin/env python3
"""Writes plain stand-in art (a pale 440x250 24-bit skin bitmap and a 48/32/16 icon) for builds made before
the real artwork is in res/. Usage: interim_art.py <skin.bmp> <icon.ico>"""
import struct
import sys


def bmp24(width, height, colour):
    row = bytes(colour[::-1]) * width  # BGR
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def icon_image(size, colour):
    # A 32-bit DIB with a double height (colour and mask) as an icon directory entry holds it.
    xor = bytes(colour[::-1] + (255,)) * size * size
    mask_row = (size + 31) // 32 * 4
    mask = b"\0" * mask_row * size
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def ico(sizes, colour):
    images = [icon_image(s, colour) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(bmp24(440, 250, (247, 244, 242)))
    with open(sys.argv[2], "wb") as f:
        f.write(ico([48, 32, 16], (90, 110, 140)))
