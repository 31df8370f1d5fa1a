"""Turns the string tables of resources/strings into a C++ table for the builds that have no resources.

Usage: make_string_table.py STRINGS-FOLDER OUTPUT.cpp

Fails when an id is used twice, lacks one of the two languages, or has other placeholders in one than in the
other, so the tables of the Windows build are checked here too.
"""

import re
import sys
from pathlib import Path

CODE_PAGES = {"LANG_ENGLISH": "cp1252", "LANG_JAPANESE": "cp932"}
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}


def read_ids(folder):
    headers = "".join(path.read_text() for path in folder.glob("*.h"))
    return {name: int(value, 0) for name, value in re.findall(r"^#define (\w+) +(\w+)$", headers, re.M)}


def unescape(text):
    return re.sub(r"\\(.)", lambda match: ESCAPES[match[1]], text.replace('""', '"'))


def read_strings(folder):
    """Gives {id: {language: text}}."""
    ids = read_ids(folder)
    strings = {}
    for path in sorted(folder.glob("*.rc")):
        language = None
        for line in path.read_text(encoding="utf-8").splitlines():
            if match := re.match(r"LANGUAGE (\w+)", line):
                language = match[1]
            elif match := re.fullmatch(r'\s*(\w+)\s+"(.*)"', line):
                texts = strings.setdefault(ids[match[1]], {})
                if language in texts:
                    sys.exit(f"{path}: the id of {match[1]} is used twice")
                texts[language] = unescape(match[2])
    return strings


def check(string_id, texts):
    if texts.keys() != CODE_PAGES.keys():
        sys.exit(f"string {string_id} is not in both languages")
    if len({frozenset(re.findall(r"%\d", text)) for text in texts.values()}) != 1:
        sys.exit(f"string {string_id} has different placeholders in the two languages")


def literal(data):
    return '"' + "".join(f"\\{byte:03o}" for byte in data) + '"'


def main(folder, output):
    rows = []
    for string_id, texts in sorted(read_strings(Path(folder)).items()):
        check(string_id, texts)
        literals = (literal(texts[language].encode(page)) for language, page in CODE_PAGES.items())
        rows.append(f"    {{{string_id}, {', '.join(literals)}}},\n")
    Path(output).write_text(
        '#include "platform/os/posix/StringTable.h"\n\n'
        f"static const os::StringTableEntry kEntries[] = {{\n{''.join(rows)}}};\n\n"
        "const std::span<const os::StringTableEntry> os::kStringTable = kEntries;\n"
    )


if __name__ == "__main__":
    main(*sys.argv[1:])
