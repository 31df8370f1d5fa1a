"""The numbers of the self-extractor layout, as sfx/engine/SfxLayout.h defines them for the stubs and the program."""

import re
import struct
from pathlib import Path

HEADER = Path(__file__).resolve().parents[1] / "engine/SfxLayout.h"


def read_numbers(text):
    return {name: int(value, 0) for name, value in re.findall(r"^#define (\w+) (0x[0-9A-Fa-f]+|\d+)$", text, re.M)}


NUMBERS = read_numbers(HEADER.read_text())
SIGNATURE_SIZE = NUMBERS["SFX_SIGNATURE_SIZE"]
SETTINGS_MAGIC = struct.pack("<HH", NUMBERS["SFX_SETTINGS_MAGIC_LOW"], NUMBERS["SFX_SETTINGS_MAGIC_HIGH"])
LOCAL_HEADER = struct.pack("<HH", NUMBERS["SFX_LOCAL_HEADER_LOW"], NUMBERS["SFX_LOCAL_HEADER_HIGH"])
# The last offsets at which a stub finds a signature.
LAST_OFFSET_16 = NUMBERS["SFX_SEARCH_LIMIT_16"] - SIGNATURE_SIZE
LAST_OFFSET_32 = NUMBERS["SFX_SEARCH_LIMIT_32"] - SIGNATURE_SIZE
STRING_COUNT = NUMBERS["SFX_STRING_COUNT"]
