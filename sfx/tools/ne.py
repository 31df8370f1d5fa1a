"""Writes 16-bit Windows programs ("new executables") of one code and one data segment."""

import struct
from dataclasses import dataclass
from itertools import groupby

import mz

HEADER_SIZE = 64
# Segments and resources start at even offsets: a coarser unit would only pad the stub.
ALIGNMENT_SHIFT = 1
CODE_SEGMENT, DATA_SEGMENT = 1, 2

LINKER_VERSION = (5, 60)
WINDOWS_3_10 = 0x030A
TARGET_WINDOWS = 2
# Data of its own for each instance; protected mode only; uses the Windows API.
MODULE_FLAGS = 0x0002 | 0x0008 | 0x0300

SEGMENT_DATA = 0x0001
SEGMENT_MOVEABLE = 0x0010
SEGMENT_PRELOAD = 0x0040
SEGMENT_HAS_RELOCATIONS = 0x0100

FAR_ADDRESS = 3
IMPORT_BY_ORDINAL = 1
NUMERIC_ID = 0x8000

RESOURCE_HEADER = struct.Struct("<BHBHHI")
NUMERIC_MARK = 0xFF


@dataclass
class Resource:
    type: int
    id: int
    flags: int
    data: bytes


@dataclass
class Relocation:
    """A place in the code that receives the far address of an imported function."""

    offset: int
    module: str
    ordinal: int


@dataclass
class Module:
    name: str
    description: str
    heap_size: int
    stack_size: int


def read_resources(res_file):
    """Reads a 16-bit .res file with numeric types and ids."""
    resources, offset = [], 0
    while offset < len(res_file):
        type_mark, type_, id_mark, id_, flags, size = RESOURCE_HEADER.unpack_from(res_file, offset)
        if (type_mark, id_mark) != (NUMERIC_MARK, NUMERIC_MARK):
            raise ValueError("resources with names are not supported")
        data = offset + RESOURCE_HEADER.size
        # wrc writes a dialog's header twice, the first time with a wrong size.
        identity = res_file[offset:data - 4]
        if res_file.startswith(identity, data):
            offset = data
            continue
        resources.append(Resource(type_, id_, flags, res_file[data:data + size]))
        offset = data + size
    return resources


def _counted(text):
    return bytes([len(text)]) + text.encode("ascii")


def _name_table(name):
    return _counted(name) + bytes(2) + b"\0"


def _relocation_table(relocations, modules):
    return struct.pack("<H", len(relocations)) + b"".join(
        struct.pack("<BBHHH", FAR_ADDRESS, IMPORT_BY_ORDINAL, r.offset, modules.index(r.module) + 1, r.ordinal)
        for r in relocations)


def _import_tables(modules):
    references, names = b"", b"\0"
    for module in modules:
        references += struct.pack("<H", len(names))
        names += _counted(module)
    return references, names


def _units(size):
    return -(-size >> ALIGNMENT_SHIFT)


def _segment_table(image, code_position, data_position):
    loaded = SEGMENT_MOVEABLE | SEGMENT_PRELOAD
    return struct.pack("<8H", code_position, len(image.code), loaded | SEGMENT_HAS_RELOCATIONS, len(image.code),
                       data_position, len(image.data), loaded | SEGMENT_DATA, len(image.data) + image.bss_size)


def _resource_table(resources, positions):
    table = struct.pack("<H", ALIGNMENT_SHIFT)
    for type_, group in groupby(zip(resources, positions), lambda pair: pair[0].type):
        group = list(group)
        table += struct.pack("<HH4x", NUMERIC_ID | type_, len(group))
        for resource, position in group:
            table += struct.pack("<4H4x", position, _units(len(resource.data)), resource.flags,
                                 NUMERIC_ID | resource.id)
    return table + bytes(2) + b"\0"


def _headers(module, image, modules, resources, positions):
    """Everything in front of the segments. The positions are those of code, data and resources, in units."""
    prefix = mz.windows_prefix()
    tables = [_segment_table(image, *positions[:2]), _resource_table(resources, positions[2:]),
              _name_table(module.name), *_import_tables(modules), b"\0", _name_table(module.description)]
    offsets = [HEADER_SIZE + sum(map(len, tables[:i])) for i in range(len(tables))]
    segments, resource_table, resident_names, references, imported_names, entries, other_names = offsets
    header = struct.pack(
        "<2sBB HH4x HHHH HHHH HHH HHHHH I HHH B7xH", b"NE", *LINKER_VERSION,
        entries, 1,
        MODULE_FLAGS, DATA_SEGMENT, module.heap_size, module.stack_size,
        0, CODE_SEGMENT, 0, DATA_SEGMENT,
        DATA_SEGMENT, len(modules), len(tables[-1]),
        segments, resource_table, resident_names, references, imported_names,
        len(prefix) + other_names,
        0, ALIGNMENT_SHIFT, 0,
        TARGET_WINDOWS, WINDOWS_3_10)
    return prefix + header + b"".join(tables)


def pack_program(module, image, relocations, resources, modules=None):
    """The program starts at offset 0 of the image's code. The modules default to those of the relocations."""
    if len(image.data) + image.bss_size + module.stack_size + module.heap_size > mz.SEGMENT_SIZE:
        raise ValueError("data, stack and heap do not fit in one segment")
    modules = sorted(modules or {relocation.module for relocation in relocations})
    resources = sorted(resources, key=lambda resource: (resource.type, resource.id))
    blocks = [image.code + _relocation_table(relocations, modules), image.data, *(r.data for r in resources)]

    first = _units(len(_headers(module, image, modules, resources, [0] * len(blocks))))
    positions = [first + sum(_units(len(block)) for block in blocks[:i]) for i in range(len(blocks))]
    pieces = [_headers(module, image, modules, resources, positions), *blocks]
    return b"".join(mz.pad(piece, 1 << ALIGNMENT_SHIFT) for piece in pieces)
