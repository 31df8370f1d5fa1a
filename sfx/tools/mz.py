"""Writes MS-DOS programs."""

import struct

PARAGRAPH = 16
PAGE = 512
SEGMENT_SIZE = 0x10000
RELOCATIONS_OF_DOS_PROGRAM = 0x1C
# This value tells Windows to look for a newer header.
RELOCATIONS_OF_NEW_PROGRAM = 0x40
NEW_HEADER_POINTER = 0x3C

# push cs; pop ds; mov dx, text; mov ah, 9; int 21h; mov ax, 4C01h; int 21h
PRINT_AND_EXIT = bytes.fromhex("0E 1F BA 0E 00 B4 09 CD 21 B8 01 4C CD 21")


def pad(data, alignment):
    return data + bytes(-len(data) % alignment)


def _program(body, header_size, extra_size, stack_segment, stack_pointer, relocations):
    """The header gives the program's own size, so that DOS loads nothing of what follows it in the file."""
    size = header_size + len(body)
    extra = -(-extra_size // PARAGRAPH)
    header = struct.pack("<2s12H", b"MZ", size % PAGE, -(-size // PAGE), 0, header_size // PARAGRAPH, extra, extra,
                         stack_segment, stack_pointer, 0, 0, 0, relocations)
    return header.ljust(header_size, b"\0") + body


def pack_program(image):
    """Code, then one whole segment for data, heap and stack, which the program finds through SS."""
    code = pad(image.code, PARAGRAPH)
    return _program(code + image.data, 2 * PARAGRAPH, SEGMENT_SIZE - len(image.data), len(code) // PARAGRAPH,
                    SEGMENT_SIZE - 2, RELOCATIONS_OF_DOS_PROGRAM)


def windows_prefix():
    """The DOS program at the front of a Windows program, whose own header follows at once."""
    body = pad(PRINT_AND_EXIT + b"This program requires Microsoft Windows.\r\n$", PARAGRAPH)
    prefix = bytearray(_program(body, 4 * PARAGRAPH, PAGE, 0, len(body) + PAGE, RELOCATIONS_OF_NEW_PROGRAM))
    struct.pack_into("<I", prefix, NEW_HEADER_POINTER, len(prefix))
    return bytes(prefix)
