"""Packs the current folder into a Quake pack, or unpacks one into it: pak.py create|extract ARCHIVE"""

import struct
import sys
from pathlib import Path

HEADER = struct.Struct("<4sII")
ENTRY = struct.Struct("<56sII")


def create(archive):
    data = directory = b""
    for path in sorted(path for path in Path().rglob("*") if path.is_file()):
        directory += ENTRY.pack(bytes(path), HEADER.size + len(data), path.stat().st_size)
        data += path.read_bytes()
    archive.write_bytes(HEADER.pack(b"PACK", HEADER.size + len(data), len(directory)) + data + directory)


def extract(archive):
    data = archive.read_bytes()
    magic, start, length = HEADER.unpack_from(data)
    assert magic == b"PACK"
    for name, offset, size in ENTRY.iter_unpack(data[start : start + length]):
        path = Path(name.split(b"\0")[0].decode())
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data[offset : offset + size])


{"create": create, "extract": extract}[sys.argv[1]](Path(sys.argv[2]))
