"""Draws the document types' icons: a page with a coloured band that carries the type's label.

Usage: make_document_icons.py PAGE.txt TYPES.txt OUTPUT_FOLDER

PAGE.txt is a drawing as make_icon.py reads it, with a 32 x 32 and a 16 x 16 image. Each line of TYPES.txt gives a
resource id, a label of up to three letters, the band's colour and the label's; the icon of id N is written as
document_N.ico. Lines starting with '#' are comments.
"""

import sys
from pathlib import Path

from make_icon import pack_icon, read_images

# Capitals of 3 x 5 pixels.
FONT = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": ["###", "#..", "#..", "#..", "###"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": ["###", "#..", "#.#", "#.#", "###"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "J": ["..#", "..#", "..#", "#.#", "###"],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"], "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#.#", "###", "###", "#.#", "#.#"], "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "O": ["###", "#.#", "#.#", "#.#", "###"], "P": ["###", "#.#", "###", "#..", "#.."],
    "Q": ["###", "#.#", "#.#", "###", "..#"], "R": ["###", "#.#", "##.", "#.#", "#.#"],
    "S": ["###", "#..", "###", "..#", "###"], "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", "###", ".#.", ".#."], "Z": ["###", "..#", ".#.", "#..", "###"],
}
# Where the band lies on the page of each size: its first and last rows and columns, and the label's scale
# (0: the band alone, the page being too small for letters).
BANDS = {32: (12, 23, 5, 25, 2), 16: (8, 11, 3, 11, 0)}


def draw(page, label, band, ink):
    rows = [list(row) for row in page]
    top, bottom, left, right, scale = BANDS[len(rows)]
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            rows[y][x] = band
    if scale:
        width = len(label) * 3 * scale + (len(label) - 1)
        x0 = left + (right - left + 1 - width) // 2
        y0 = top + (bottom - top + 1 - 5 * scale) // 2
        for index, letter in enumerate(label):
            glyph = FONT[letter]
            start = x0 + index * (3 * scale + 1)
            for y in range(5 * scale):
                for x in range(3 * scale):
                    if glyph[y // scale][x // scale] == "#":
                        rows[y0 + y][start + x] = ink
    return ["".join(row) for row in rows]


def main(arguments):
    page_path, types_path, output = (Path(argument) for argument in arguments)
    pages = read_images(page_path)
    if sorted(len(page) for page in pages) != sorted(BANDS):
        sys.exit(f"{page_path}: needs one image of each size {sorted(BANDS)}")
    for line in types_path.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        resource, label, band, ink = line.split()
        if len(label) > 3 or set(label) - FONT.keys():
            sys.exit(f"{types_path}: the label {label} is not up to three capitals")
        images = [draw(page, label, band, ink) for page in pages]
        (output / f"document_{resource}.ico").write_bytes(pack_icon(images))


if __name__ == "__main__":
    main(sys.argv[1:])
