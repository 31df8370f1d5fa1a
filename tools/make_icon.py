"""Turns a drawing in text into a 16-colour icon file.

Usage: make_icon.py DRAWING.txt OUTPUT.ico
       make_icon.py --cursor X,Y DRAWING.txt OUTPUT.cur

A cursor is an icon whose file says so and names its hot spot where an icon gives planes and bits.

A drawing holds one square image for each size, with an empty line between them. A character is a pixel: '.' is
transparent, '#' black, '+' grey, '-' light grey and 'W' white; R, G, B, Y, M and C are red, green, blue, yellow,
magenta and cyan, and their small letters the dark shades.
"""

import struct
import sys
from pathlib import Path

TRANSPARENT = "."
# The standard colours, in their usual order.
COLORS = {
    "#": 0x000000, "r": 0x800000, "g": 0x008000, "y": 0x808000,
    "b": 0x000080, "m": 0x800080, "c": 0x008080, "-": 0xC0C0C0,
    "+": 0x808080, "R": 0xFF0000, "G": 0x00FF00, "Y": 0xFFFF00,
    "B": 0x0000FF, "M": 0xFF00FF, "C": 0x00FFFF, "W": 0xFFFFFF,
}
INDICES = {TRANSPARENT: 0} | {character: index for index, character in enumerate(COLORS)}
COLOR_BITS = 4
FILE_HEADER = struct.Struct("<3H")
DIRECTORY_ENTRY = struct.Struct("<4B2H2I")
BITMAP_HEADER = struct.Struct("<3I2H24x")


def read_images(path):
    images = [block.split() for block in path.read_text().split("\n\n")]
    for rows in images:
        if any(len(row) != len(rows) for row in rows):
            sys.exit(f"{path}: the image of {len(rows)} rows is not square")
        if unknown := set("".join(rows)) - INDICES.keys():
            sys.exit(f"{path}: no such colours: {' '.join(sorted(unknown))}")
    return images


def pack_bitmap(rows, bits, value_of):
    """Bottom-up, each row padded to 32 bits."""
    data = b""
    for row in reversed(rows):
        digits = "".join(f"{value_of(pixel):0{bits}b}" for pixel in row)
        digits += "0" * (-len(digits) % 32)
        data += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return data


def pack_image(rows):
    return (BITMAP_HEADER.pack(BITMAP_HEADER.size, len(rows), 2 * len(rows), 1, COLOR_BITS)
            + struct.pack("<16I", *COLORS.values())
            + pack_bitmap(rows, COLOR_BITS, INDICES.get)
            + pack_bitmap(rows, 1, lambda pixel: pixel == TRANSPARENT))


def pack_icon(images, hot_spot=None):
    directory, data = FILE_HEADER.pack(0, 1 if hot_spot is None else 2, len(images)), b""
    data_start = FILE_HEADER.size + DIRECTORY_ENTRY.size * len(images)
    for rows in images:
        image = pack_image(rows)
        size = len(rows)
        fields = (1, COLOR_BITS) if hot_spot is None else hot_spot
        directory += DIRECTORY_ENTRY.pack(size, size, len(COLORS), 0, *fields, len(image), data_start + len(data))
        data += image
    return directory + data


def main(arguments):
    hot_spot = None
    if arguments[0] == "--cursor":
        hot_spot = tuple(int(value) for value in arguments[1].split(","))
        arguments = arguments[2:]
    drawing, output = arguments
    Path(output).write_bytes(pack_icon(read_images(Path(drawing)), hot_spot))


if __name__ == "__main__":
    main(sys.argv[1:])
