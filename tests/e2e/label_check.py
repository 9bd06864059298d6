#!/usr/bin/env python3
"""Checks the key labels in screenshots of Padly's pads (PPM files, as ImageMagick's convert writes them).

  label_check.py present SHOT REFERENCE P LX LY RX RY
      every one of the nine key buttons has a label in SHOT (light text with a dark edge, no pure black) where
      REFERENCE, the same pads without labels, has none; the pads are alike everywhere else.
  label_check.py changed BEFORE AFTER P LX LY RX RY ROW
      the label of key row ROW is different in AFTER, and every other label is as it was.

P is the pad size, LX, LY and RX, RY the screen positions of the left and right pad windows. The label boxes
are those the program draws into (design units of padSize / 200 pixels, truncated toward zero)."""
import sys

# row, pad, centre x, centre y, width, height in design units
PLACES = [
    (5, "L", 49, 24, 64, 30),
    (6, "R", 41, 98, 60, 28),
    (7, "R", 41, 198, 60, 28),
    (8, "R", 121, 98, 60, 28),
    (9, "R", 121, 198, 60, 28),
    (10, "R", 201, 98, 60, 28),
    (11, "R", 201, 198, 60, 28),
    (12, "R", 56, 23, 50, 30),
    (13, "R", 160, 23, 90, 30),
]
GROW = 3  # the text's edge and a font's overhang may reach a little past the box


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise SystemExit(f"{path}: not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return width, height, pixels


def boxes(p, lx, ly, rx, ry):
    s = p / 200.0
    out = {}
    for row, pad, cx, cy, w, h in PLACES:
        ox, oy = (lx, ly) if pad == "L" else (rx, ry)
        left, top = int((cx - w / 2.0) * s), int((cy - h / 2.0) * s)
        out[row] = (ox + left - GROW, oy + top - GROW, ox + left + int(w * s) + GROW, oy + top + int(h * s) + GROW)
    return out


def pixel(img, x, y):
    width, _, data = img
    i = (y * width + x) * 3
    return data[i], data[i + 1], data[i + 2]


def present(shot, ref, p, lx, ly, rx, ry):
    ok = True
    bx = boxes(p, lx, ly, rx, ry)
    for row, (x0, y0, x1, y1) in sorted(bx.items()):
        changed = dark = light = black = 0
        text_rows = set()
        for y in range(y0, y1):
            for x in range(x0, x1):
                a, b = pixel(shot, x, y), pixel(ref, x, y)
                black += a == (0, 0, 0)
                if a != b:
                    changed += 1
                    dark += max(a) < 100
                    light += min(a) > 225
                    if min(a) > 225:
                        text_rows.add(y)
        # The height of the light text, edge left out: from its top row to its bottom row.
        text_height = max(text_rows) - min(text_rows) + 1 if text_rows else 0
        good = changed >= 20 and dark >= 10 and light >= 4 and black == 0
        ok = ok and good
        print(f"row {row}: box {x0},{y0}-{x1},{y1}: {changed} pixels changed, {dark} dark, {light} light, "
              f"{black} pure black, text {text_height} px high{'' if good else '  <-- no label'}")
    # Away from the labels the pads are the same picture.
    height = int(p + p // 4)
    pads = [(lx, ly, lx + p, ly + height), (rx, ry, rx + p * 6 // 5, ry + height)]
    stray = 0
    for x0, y0, x1, y1 in pads:
        for y in range(y0, y1):
            for x in range(x0, x1):
                if any(b[0] <= x < b[2] and b[1] <= y < b[3] for b in bx.values()):
                    continue
                stray += pixel(shot, x, y) != pixel(ref, x, y)
    print(f"pixels changed away from the labels: {stray}")
    return ok and stray == 0


def changed(before, after, p, lx, ly, rx, ry, edited):
    ok = True
    for row, (x0, y0, x1, y1) in sorted(boxes(p, lx, ly, rx, ry).items()):
        diff = sum(pixel(before, x, y) != pixel(after, x, y) for y in range(y0, y1) for x in range(x0, x1))
        good = diff > 0 if row == edited else diff == 0
        ok = ok and good
        print(f"row {row}: {diff} pixels changed{'' if good else '  <-- unexpected'}")
    return ok


def main():
    if len(sys.argv) >= 9 and sys.argv[1] == "present":
        ok = present(read_ppm(sys.argv[2]), read_ppm(sys.argv[3]), *map(int, sys.argv[4:9]))
    elif len(sys.argv) >= 10 and sys.argv[1] == "changed":
        ok = changed(read_ppm(sys.argv[2]), read_ppm(sys.argv[3]), *map(int, sys.argv[4:10]))
    else:
        raise SystemExit(__doc__)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
