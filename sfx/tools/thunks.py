"""Makes the assembler glue between bcc's code and 16-bit Windows, from the IMPORT lines of win16/Api.h."""

import re
from dataclasses import dataclass

# As call_import in win16/Runtime.s reads them: two bits each, four to a byte from the lowest bits up.
KIND_END, KIND_WORD, KIND_LONG, KIND_POINTER = range(4)
KINDS_PER_BYTE = 4
LONG_TYPES = {"U32", "LPARAM", "FarPointer"}

CALLBACK_SUFFIX = "FarEntry"
# The loader patches the code with these; the start-up code asks them for the far addresses of all that C calls
# (these two as well), which costs two bytes an import where a relocation of the loader costs twelve.
LOADER_IMPORTS = {"InitTask", "DOS3Call", "GetModuleHandle", "GetProcAddress"}
IMPORT_LINE = re.compile(r"^IMPORT\((\w+), (\d+)\)[^(]*?(\w+)\(([^)]*)\);", re.MULTILINE)


@dataclass
class Import:
    name: str
    module: str
    ordinal: int
    kinds: list

    @property
    def by_loader(self):
        return self.name in LOADER_IMPORTS

    @property
    def argument_size(self):
        """call_import removes the arguments, so the caller does not."""
        return sum(4 if kind == KIND_LONG else 2 for kind in self.kinds)

    @property
    def address_label(self):
        """Where the loader puts the function's far address."""
        return f"far_{self.name}"


def argument_kind(parameter):
    if "*" in parameter:
        return KIND_POINTER
    return KIND_LONG if parameter.split()[0] in LONG_TYPES else KIND_WORD


def read_imports(header):
    return [
        Import(name, module, int(ordinal), [argument_kind(p) for p in parameters.split(",") if p != "void"])
        for module, ordinal, name, parameters in IMPORT_LINE.findall(header)
    ]


def used_imports(imports, undefined):
    return [entry for entry in imports if {f"_{entry.name}", entry.address_label} & undefined]


def packed_kinds(kinds):
    kinds = [*kinds, KIND_END]
    groups = (kinds[start:start + KINDS_PER_BYTE] for start in range(0, len(kinds), KINDS_PER_BYTE))
    return bytes(sum(kind << 2 * place for place, kind in enumerate(group)) for group in groups)


def loader_slot(entry):
    # 0xFFFF ends the loader's chain of places to patch.
    return f"""
        export  {entry.address_label}
{entry.address_label}:
        .word   0xFFFF, 0
"""


def import_thunk(entry, index):
    kinds = ",".join(str(byte) for byte in packed_kinds(entry.kinds))
    return f"""
        export  _{entry.name}
_{entry.name}:
        call    call_import
        .byte   {index}, {kinds}
"""


def resolved_imports(imports, undefined):
    """Those that C calls, which the start-up code resolves, each module's in the order of their ordinals."""
    called = (entry for entry in imports if f"_{entry.name}" in undefined)
    return sorted(called, key=lambda entry: (entry.module, entry.ordinal))


def import_table(resolved):
    """For each module its name, the steps from one ordinal to the next and a zero; an empty name ends the table."""
    table = bytearray()
    for module in sorted({entry.module for entry in resolved}):
        table += module.encode("ascii") + b"\0"
        ordinal = 0
        for entry in (entry for entry in resolved if entry.module == module):
            if not 0 < entry.ordinal - ordinal < 256:
                raise ValueError(f"{entry.name}: ordinal {entry.ordinal} is too far from {ordinal}")
            table.append(entry.ordinal - ordinal)
            ordinal = entry.ordinal
        table.append(0)
    return bytes(table) + b"\0"


def callback_thunk(symbol):
    procedure = symbol.removesuffix(CALLBACK_SUFFIX)
    return f"""
        export  {symbol}
{symbol}:
        mov     bx,#{procedure}
        br      enter_callback
"""


def make_thunks(imports, undefined):
    """The source for these imports and for the far entries among the program's undefined symbols."""
    callbacks = sorted(symbol for symbol in undefined if symbol.endswith(CALLBACK_SUFFIX))
    resolved = resolved_imports(imports, undefined)
    if len(resolved) > 256:
        raise ValueError("too many imports for an index of one byte")
    thunks = [*(loader_slot(entry) for entry in imports if entry.by_loader),
              *(import_thunk(entry, index) for index, entry in enumerate(resolved)),
              *map(callback_thunk, callbacks)]
    table = ",".join(str(byte) for byte in import_table(resolved))
    return f"""        export  import_table
        .text
import_table:
        .byte   {table}
{"".join(thunks)}
        .bss
        .comm   import_slots,{4 * len(resolved)}
"""
