#!/usr/bin/env python3
"""Draws the small controls' bitmaps as 24-bit BMP files into a folder: the check list box's three boxes
(unchecked, checked, indeterminate) side by side, the font box's TrueType mark as an AND mask and an OR
image, and the new-archive list's document image on its mask colour."""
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


# Two overlapping "T"s, 20 x 12, as the font dialogs mark TrueType faces.
MARK = ["                    ", " #######            ", " #  #  #            ", "    #   #######     ",
        "    #   #  #  #     ", "    #      #        ", "    #      #        ", "    #      #        ",
        "   ###     #        ", "          ###       ", "                    ", "                    "]

# A sheet of paper with a folded corner and a band across it.
DOCUMENT = ["                ", "  ########      ", "  #......##     ", "  #......#.#    ", "  #......####   ",
            "  #.........#   ", "  #OOOOOOOOO#   ", "  #OOOOOOOOO#   ", "  #.........#   ", "  #.........#   ",
            "  #.........#   ", "  #.........#   ", "  #.........#   ", "  ###########   ", "                ",
            "                "]
TEAL = (0, 128, 128)


def write(path, width, height, colour):
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            red, green, blue = colour(x, y)
            row += bytes((blue, green, red))
        rows.append(bytes(row) + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 14 + len(header)))
        out.write(header + data)


def main(folder):
    write(folder + "/checks.bmp", SIZE * 3, SIZE, lambda x, y: pixel(x // SIZE, x % SIZE, y))
    write(folder + "/truetype_and.bmp", 20, 12,
          lambda x, y: (0, 0, 0) if MARK[y][x] == "#" else (255, 255, 255))
    write(folder + "/truetype_or.bmp", 20, 12,
          lambda x, y: ((128, 128, 128) if x < 8 else (0, 0, 0)) if MARK[y][x] == "#" else (0, 0, 0))
    document = {"#": (0, 0, 0), ".": (255, 255, 255), "O": (0, 0, 128), " ": TEAL}
    write(folder + "/document.bmp", 16, 16, lambda x, y: document[DOCUMENT[y][x]])


if __name__ == "__main__":
    main(sys.argv[1])
