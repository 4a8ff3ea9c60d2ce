#!/usr/bin/env python3
"""Checks a picture shown at a fractional scale the sharp-bilinear way.

Every screen pixel that lies wholly inside one source pixel (no edge between source pixels crosses
it) must equal that source pixel: a stronger rule than "more than 1 px from an edge", which below
scale 3 holds no pixel at all. Every other pixel of the picture must lie, channel by channel,
between the source pixels around it (a blend of its neighbours, nothing wider); every pixel outside
the shown rectangle must be black. Prints
"CHECKED MISMATCHED UNBLENDED NOT_BLACK" (the interior pixels compared, those that differ, the
edge pixels outside their neighbours' range, and the pixels around the picture that are not
black). Both images are binary PPM (P6) files.

usage: sharp_check.py SCREEN.ppm SOURCE.ppm X Y WIDTH HEIGHT
"""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def main():
    sw, sh, screen = read_ppm(sys.argv[1])
    pw, ph, source = read_ppm(sys.argv[2])
    x0, y0, w, h = (int(v) for v in sys.argv[3:7])
    sx, sy = w / pw, h / ph  # the scale on each axis

    def span(pos, origin, scale, count):
        # The source pixels a screen pixel touches: one when it lies wholly inside it.
        first = int((pos - origin) / scale + 1e-9)
        last = int((pos + 1 - origin) / scale - 1e-9)
        return max(0, first), min(count - 1, last)

    columns = [span(x, x0, sx, pw) for x in range(sw)]
    checked = mismatched = unblended = not_black = 0
    for y in range(sh):
        inside_y = y0 <= y < y0 + h
        rows = span(y, y0, sy, ph) if inside_y else None
        for x in range(sw):
            at = (y * sw + x) * 3
            if not (inside_y and x0 <= x < x0 + w):
                not_black += screen[at:at + 3] != b"\0\0\0"
                continue
            cols = columns[x]
            pixel = screen[at:at + 3]
            if rows[0] == rows[1] and cols[0] == cols[1]:
                checked += 1
                src = (rows[0] * pw + cols[0]) * 3
                mismatched += pixel != source[src:src + 3]
                continue
            around = [source[(r * pw + c) * 3:(r * pw + c) * 3 + 3]
                      for r in range(rows[0], rows[1] + 1) for c in range(cols[0], cols[1] + 1)]
            unblended += any(not min(a[i] for a in around) - 1 <= pixel[i] <=
                             max(a[i] for a in around) + 1 for i in range(3))
    print(checked, mismatched, unblended, not_black)


main()
