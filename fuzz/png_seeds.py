#!/usr/bin/env python3
"""Writes small PNG files of every colour type and bit depth, interlaced and not, with palettes, tRNS and
each filter, into the folder given: seeds for the PNG reader's fuzz target (scripts/fuzz.sh)."""
import os
import struct
import sys
import zlib

KINDS = [(0, 1), (0, 2), (0, 4), (0, 8), (0, 16), (2, 8), (2, 16), (3, 1), (3, 2), (3, 4), (3, 8),
         (4, 8), (4, 16), (6, 8), (6, 16)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def rows(width, height, colour, depth, filt, seed):
    row_bytes = (width * CHANNELS[colour] * depth + 7) // 8
    out = b""
    for y in range(height):
        out += bytes([filt]) + bytes((seed * 31 + y * 7 + x * 13) & 0xFF for x in range(row_bytes))
    return out


def png(width, height, colour, depth, interlace, filt, seed, level):
    raw = b""
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    for x0, y0, dx, dy in passes:
        w = (width - x0 + dx - 1) // dx if width > x0 else 0
        h = (height - y0 + dy - 1) // dy if height > y0 else 0
        if w and h:
            raw += rows(w, h, colour, depth, filt, seed)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))
    if colour == 3:
        entries = 1 << depth if depth < 8 else 200
        out += chunk(b"PLTE", bytes((i * 37) & 0xFF for i in range(entries * 3)))
        out += chunk(b"tRNS", bytes(range(0, 255, 64)))
    elif colour in (0, 2) and seed % 2:
        out += chunk(b"tRNS", b"\x00\x01" * (1 if colour == 0 else 3))
    out += chunk(b"IDAT", zlib.compress(raw, level))
    return out + chunk(b"IEND", b"")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    n = 0
    for colour, depth in KINDS:
        for interlace in (0, 1):
            for width, height in ((1, 1), (3, 7), (9, 5)):
                filt = n % 5
                data = png(width, height, colour, depth, interlace, filt, n, (0, 1, 9)[n % 3])
                with open(os.path.join(folder, "seed-%03d.png" % n), "wb") as f:
                    f.write(data)
                n += 1


if __name__ == "__main__":
    main()
