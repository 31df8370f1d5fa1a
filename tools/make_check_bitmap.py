#!/usr/bin/env python3
"""Draws the check list box's three boxes (unchecked, checked, indeterminate) side by side as a 24-bit BMP."""
import struct
import sys

SIZE = 13
CHECK = ["             ", "             ", "         #   ", "        ##   ", "  #    ###   ", "  ##  ###    ",
         "  #####      ", "   ###       ", "    #        ", "             ", "             ", "             ",
         "             "]


def pixel(image, x, y):
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return (128, 128, 128)
    if x in (1, SIZE - 2) or y in (1, SIZE - 2):
        return (64, 64, 64) if x == 1 or y == 1 else (192, 192, 192)
    if image == 2:
        return (128, 128, 128) if CHECK[y][x] == "#" else (192, 192, 192)
    if image == 1 and CHECK[y][x] == "#":
        return (0, 0, 0)
    return (255, 255, 255)


def main(path):
    width = SIZE * 3
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(SIZE)):
        row = bytearray()
        for x in range(width):
            red, green, blue = pixel(x // SIZE, x % SIZE, y)
            row += bytes((blue, green, red))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        out.write(header + data)


if __name__ == "__main__":
    main(sys.argv[1])
