"""Makes the assembler glue between bcc's code and 16-bit Windows, from the IMPORT lines of win16/Api.h."""

import re
from dataclasses import dataclass

# As call_import in win16/Runtime.s reads them.
KIND_END, KIND_WORD, KIND_LONG, KIND_POINTER = range(4)
LONG_TYPES = {"U32", "LPARAM", "FarPointer"}

CALLBACK_SUFFIX = "FarEntry"
IMPORT_LINE = re.compile(r"^IMPORT\((\w+), (\d+)\)[^(]*?(\w+)\(([^)]*)\);", re.MULTILINE)


@dataclass
class Import:
    name: str
    module: str
    ordinal: int
    kinds: list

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


def import_thunk(entry):
    kinds = ",".join(str(kind) for kind in entry.kinds + [KIND_END])
    # 0xFFFF ends the loader's chain of places to patch.
    return f"""
        export  _{entry.name}, {entry.address_label}
_{entry.name}:
        call    call_import
{entry.address_label}:
        .word   0xFFFF, 0
        .byte   {kinds}
"""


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
    thunks = [*map(import_thunk, imports), *map(callback_thunk, callbacks)]
    return "        .text\n" + "".join(thunks)
