"""Draws the strips of command images for the toolbars and menus.

Usage: make_command_images.py LIST.txt SIZE OUTPUT.bmp
       make_command_images.py arrow NAME OUTPUT.bmp

Each line of the list is "INDEX PICTURE [COLOUR]": the picture is one of the drawings below, the colour one of
the names in COLORS. The images are 16 pixels square, drawn twice as large for SIZE 32, side by side in a 24-bit
bitmap whose unused pixels have the mask colour RGB(0,128,0), as the image lists cut them.
"""

import math
import struct
import sys
from pathlib import Path

MASK = (0, 128, 0)
COLORS = {
    "black": (0, 0, 0), "grey": (128, 128, 128), "silver": (192, 192, 192), "white": (255, 255, 255),
    "red": (255, 0, 0), "maroon": (128, 0, 0), "green": (0, 192, 0), "lime": (0, 255, 0),
    "blue": (0, 0, 255), "navy": (0, 0, 128), "yellow": (255, 255, 0), "olive": (128, 128, 0),
    "cyan": (0, 255, 255), "teal": (0, 128, 128), "magenta": (255, 0, 255), "purple": (128, 0, 128),
}
BLACK, WHITE, GREY, SILVER = COLORS["black"], COLORS["white"], COLORS["grey"], COLORS["silver"]


class Canvas:
    def __init__(self):
        self.pixels = [[MASK] * 16 for _ in range(16)]

    def dot(self, x, y, color):
        if 0 <= x < 16 and 0 <= y < 16:
            self.pixels[y][x] = color

    def box(self, left, top, right, bottom, fill, outline=BLACK):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                edge = x in (left, right) or y in (top, bottom)
                self.dot(x, y, outline if edge and outline else fill)

    def line(self, x0, y0, x1, y1, color):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for step in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * step / steps), round(y0 + (y1 - y0) * step / steps), color)

    def disc(self, cx, cy, radius, fill, outline=BLACK):
        for y in range(16):
            for x in range(16):
                distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if distance <= radius:
                    self.dot(x, y, outline if distance > radius - 1 and outline else fill)


def page(c, color=WHITE, left=3, top=1):
    c.box(left, top, left + 9, top + 13, color)
    for x in range(left + 6, left + 10):
        for y in range(top, top + 4 - (left + 9 - x)):
            c.dot(x, y, MASK)
    c.line(left + 6, top, left + 6, top + 3, BLACK)
    c.line(left + 6, top + 3, left + 9, top + 3, BLACK)
    c.line(left + 6, top, left + 9, top + 3, BLACK)


def lines_on_page(c, left=5, top=6, count=4, width=5):
    for row in range(count):
        c.line(left, top + 2 * row, left + width, top + 2 * row, GREY)


def folder(c, color=COLORS["yellow"], top=4):
    c.box(1, top, 6, top + 2, color)
    c.box(1, top + 2, 14, top + 10, color)


def arrow(c, color, direction, cx=8, cy=8):
    if direction == "up":
        c.line(cx, cy - 4, cx, cy + 4, color)
        c.line(cx, cy - 4, cx - 3, cy - 1, color)
        c.line(cx, cy - 4, cx + 3, cy - 1, color)
    elif direction == "down":
        c.line(cx, cy - 4, cx, cy + 4, color)
        c.line(cx, cy + 4, cx - 3, cy + 1, color)
        c.line(cx, cy + 4, cx + 3, cy + 1, color)
    elif direction == "right":
        c.line(cx - 4, cy, cx + 4, cy, color)
        c.line(cx + 4, cy, cx + 1, cy - 3, color)
        c.line(cx + 4, cy, cx + 1, cy + 3, color)


def thick(c, draw):
    draw(0)
    draw(1)


def archive_box(c, color=COLORS["olive"]):
    c.box(2, 6, 13, 14, color)
    c.box(1, 3, 14, 6, COLORS["yellow"])
    c.line(7, 3, 7, 14, BLACK)


def draw(name, color):
    c = Canvas()
    tint = COLORS.get(color, COLORS["blue"])
    if name == "page":
        page(c)
        lines_on_page(c)
    elif name == "folder":
        folder(c)
    elif name == "open":
        folder(c)
        arrow(c, COLORS["green"], "up", 11, 5)
    elif name == "disk":
        c.box(2, 2, 13, 13, COLORS["navy"])
        c.box(5, 2, 10, 6, SILVER)
        c.box(4, 9, 11, 13, WHITE)
    elif name == "printer":
        c.box(4, 1, 11, 6, WHITE)
        c.box(1, 6, 14, 12, SILVER)
        c.dot(12, 8, COLORS["lime"])
        c.box(4, 10, 11, 14, WHITE)
    elif name == "preview":
        page(c)
        c.disc(9, 9, 4, WHITE)
        c.line(11, 11, 14, 14, BLACK)
        c.line(12, 11, 15, 14, BLACK)
    elif name == "setup":
        c.box(4, 1, 11, 6, WHITE)
        c.box(1, 6, 14, 12, SILVER)
        c.disc(11, 11, 3, COLORS["yellow"])
    elif name == "cut":
        c.disc(4, 12, 3, WHITE)
        c.disc(11, 12, 3, WHITE)
        c.line(5, 9, 10, 1, BLACK)
        c.line(10, 9, 5, 1, BLACK)
    elif name == "copy":
        page(c, WHITE, 1, 1)
        page(c, WHITE, 5, 2)
        lines_on_page(c, 7, 7, 3, 4)
    elif name == "paste":
        c.box(2, 2, 11, 14, COLORS["olive"])
        c.box(5, 1, 8, 3, SILVER)
        page(c, WHITE, 6, 6)
    elif name == "delete":
        thick(c, lambda d: c.line(3 + d, 3, 12 + d, 12, COLORS["red"]))
        thick(c, lambda d: c.line(12 + d, 3, 3 + d, 12, COLORS["red"]))
    elif name == "help":
        c.disc(8, 8, 7, COLORS["yellow"])
        for x, y in ((6, 5), (7, 4), (8, 4), (9, 4), (10, 5), (10, 6), (9, 7), (8, 8), (8, 9), (8, 11)):
            c.dot(x, y, BLACK)
    elif name == "whatsthis":
        c.line(2, 2, 2, 12, BLACK)
        c.line(2, 2, 9, 9, BLACK)
        c.line(2, 12, 5, 9, BLACK)
        for x, y in ((10, 3), (11, 2), (12, 2), (13, 3), (13, 4), (12, 5), (12, 6), (12, 8)):
            c.dot(x, y, COLORS["navy"])
    elif name == "about":
        c.disc(8, 8, 7, COLORS["navy"])
        c.box(7, 7, 8, 12, WHITE, None)
        c.box(7, 4, 8, 5, WHITE, None)
    elif name == "window":
        c.box(1, 2, 14, 13, WHITE)
        c.box(1, 2, 14, 4, COLORS["navy"])
    elif name == "cascade":
        c.box(1, 1, 9, 8, WHITE)
        c.box(1, 1, 9, 2, COLORS["navy"])
        c.box(5, 6, 14, 14, WHITE)
        c.box(5, 6, 14, 7, COLORS["navy"])
    elif name == "tile":
        c.box(1, 2, 7, 13, WHITE)
        c.box(1, 2, 7, 3, COLORS["navy"])
        c.box(8, 2, 14, 13, WHITE)
        c.box(8, 2, 14, 3, COLORS["navy"])
    elif name == "add":
        archive_box(c)
        thick(c, lambda d: c.line(11, 0 + d * 0, 11, 6, COLORS["green"]))
        c.line(8, 3, 14, 3, COLORS["green"])
        c.line(8, 4, 14, 4, COLORS["green"])
        c.line(10, 0, 10, 7, COLORS["green"])
    elif name == "extract":
        archive_box(c)
        arrow(c, COLORS["red"], "up", 11, 5)
        arrow(c, COLORS["red"], "up", 12, 5)
    elif name == "test":
        archive_box(c)
        thick(c, lambda d: c.line(6 + d, 8, 8 + d, 11, COLORS["lime"]))
        thick(c, lambda d: c.line(8 + d, 11, 13 + d, 2, COLORS["lime"]))
    elif name == "view":
        page(c)
        c.disc(7, 9, 3, COLORS["cyan"])
        c.disc(7, 9, 1.2, BLACK, None)
    elif name == "rename":
        c.box(1, 4, 14, 11, WHITE)
        for x in range(3, 8):
            c.dot(x, 9, BLACK)
        c.line(10, 5, 10, 10, BLACK)
        c.line(9, 5, 11, 5, BLACK)
        c.line(9, 10, 11, 10, BLACK)
    elif name == "properties":
        c.box(2, 2, 13, 13, SILVER)
        for row in range(3):
            c.box(4, 4 + 3 * row, 5, 5 + 3 * row, COLORS["navy"], None)
            c.line(7, 4 + 3 * row, 11, 4 + 3 * row, BLACK)
    elif name == "wizard":
        thick(c, lambda d: c.line(2 + d, 14, 10 + d, 6, COLORS["navy"]))
        for x, y in ((11, 2), (13, 4), (12, 3), (10, 3), (14, 2), (11, 5), (13, 1)):
            c.dot(x, y, COLORS["yellow"])
        c.dot(12, 4, COLORS["red"])
    elif name == "up":
        folder(c)
        arrow(c, COLORS["navy"], "up", 8, 9)
    elif name == "circle":
        c.disc(8, 8, 6.5, tint)
    elif name == "square":
        c.box(2, 2, 13, 13, tint)
    elif name == "triangle":
        for y in range(2, 14):
            half = (y - 2) // 2
            c.line(8 - half, y, 7 + half, y, tint)
        c.line(2, 13, 13, 13, BLACK)
        c.line(2, 13, 7, 2, BLACK)
        c.line(13, 13, 8, 2, BLACK)
    elif name == "diamond":
        for y in range(1, 15):
            half = 7 - abs(y - 8)
            c.line(8 - half, y, 7 + half, y, tint)
            c.dot(8 - half, y, BLACK)
            c.dot(7 + half, y, BLACK)
    elif name == "plus":
        c.box(6, 2, 9, 13, tint)
        c.box(2, 6, 13, 9, tint)
        c.box(7, 6, 8, 9, tint, None)
    elif name == "ring":
        c.disc(8, 8, 6.5, tint)
        c.disc(8, 8, 3, MASK, BLACK)
    elif name == "check":
        for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5)):
            c.line(x, y, x, y + 2, BLACK)
    elif name == "mark":
        c.box(2, 2, 13, 13, SILVER)
    else:
        sys.exit(f"no such picture: {name}")
    return c.pixels


def read_list(path):
    images = {}
    for number, text in enumerate(path.read_text().splitlines(), 1):
        words = text.split("#")[0].split()
        if not words:
            continue
        if len(words) not in (2, 3) or not words[0].isdigit():
            sys.exit(f"{path}:{number}: expected INDEX PICTURE [COLOUR]")
        images[int(words[0])] = draw(words[1], words[2] if len(words) == 3 else None)
    return images


def write_strip(images, size, output):
    count = max(images) + 1
    scale = size // 16
    width, height = count * size, size
    blank = [[MASK] * 16 for _ in range(16)]
    rows = []
    for y in range(height):
        row = b""
        for index in range(count):
            pixels = images.get(index, blank)
            for x in range(size):
                red, green, blue = pixels[y // scale][x // scale]
                row += bytes((blue, green, red))
        rows.append(row + b"\0" * (-len(row) % 4))
    data = b"".join(reversed(rows))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    Path(output).write_bytes(b"BM" + struct.pack("<IHHI", 14 + len(header) + len(data), 0, 0, 54) + header + data)


# The small monochrome arrows of the menu cells: '#' is drawn in the text colour, '.' in the background's.
ARROWS = {
    "submenu": ["#...", "##..", "###.", "####", "###.", "##..", "#..."],
    "dropdown": ["#####", ".###.", "..#.."],
}


def write_monochrome(rows, output):
    width, height = len(rows[0]), len(rows)
    data = b""
    for row in reversed(rows):
        bits = "".join("0" if pixel == "#" else "1" for pixel in row)
        bits += "0" * (-len(bits) % 32)
        data += int(bits, 2).to_bytes(len(bits) // 8, "big")
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(data), 2835, 2835, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    offset = 14 + len(header) + len(palette)
    Path(output).write_bytes(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + palette + data)


def main(listing, size, output):
    if listing == "arrow":
        write_monochrome(ARROWS[size], output)
    else:
        write_strip(read_list(Path(listing)), int(size), output)


if __name__ == "__main__":
    main(*sys.argv[1:])
