"""Compiling and linking 16-bit code with dev86 (bcc, as86, ld86)."""

import re
import struct
import subprocess
from dataclasses import dataclass
from pathlib import Path

C_LIBRARY = "/usr/lib/bcc/libc.a"

# Every byte of a stub is one less for its settings, and bcc is wordy: patterns in its output, with shorter code.
LABELS = r"((?:\.\w+:\n)*)"
RULES_186 = [
    # "leave" makes any tidying of the stack in front of it needless.
    (r"^pop\tbp\nret$", "leave\nret"),
    (rf"^(?:(?:add|lea|mov)\tsp,.*\n|inc\tsp\n)+{LABELS}leave$", r"\1leave"),
]
RULES_8086 = [
    # bcc uses CX only for the count of the very next shift, so CX is free to be popped into.
    (r"^inc\tsp\ninc\tsp$", "pop\tcx"),
    (r"^dec\tsp\ndec\tsp$", "push\tcx"),
    (r"^add\tsp,\*4$", "pop\tcx\npop\tcx"),
    (r"^add\tsp,\*-4$", "push\tcx\npush\tcx"),
    # AX is still zero when it has only been pushed or stored.
    (r"(?<=^xor\tax,ax\n)(?:(?:push\t.*|mov\t[^a].*,ax)\n|xor\tax,ax\n)+",
     lambda lines: lines[0].replace("xor\tax,ax\n", "")),
    # A 32-bit result that is only passed on need not move to BX.
    (r"^mov\tbx,dx\n((?:pop\tcx\n|add\tsp,.*\n)*)push\tbx\npush\tax$", r"\1push\tdx\npush\tax"),
    # An exchange is shorter than a move, and does as well when AX is loaded next.
    (r"^mov\tbx,ax\n(?=mov\tax,[^a]|mov\tal,.*\n(?:xor\tah,ah|test\tal,al))", "xchg\tbx,ax\n"),
    # The value of a comparison, made as a word at once.
    (rf"^mov\tal,\*1\njmp\s(\.\w+)\n{LABELS}xor\tal,al\n\1:\nxor\tah,ah$",
     r"mov\tax,*1\njmp \1\n\2xor\tax,ax\n\1:"),
]

# Last, once the rules above have made the epilogues: the common ones end in a jump to one copy, in win16/Runtime.s.
RULES_SHARED_EPILOGUES = [
    (r"^xor\tax,ax\nleave\nret$", "br\treturn_zero"),
    (r"^mov\tax,\*1\nleave\nret$", "br\treturn_one"),
    (r"^mov\tax,\*-1\nleave\nret$", "br\treturn_minus_one"),
    (r"^mov\tax,-2\[bp\]\nleave\nret$", "br\treturn_first_local"),
    (r"^mov\tdx,bx\nleave\nret$", "br\treturn_long"),
]


@dataclass
class Image:
    """A linked program with separate code and data, each starting at offset 0 of its segment."""

    code: bytes
    data: bytes
    bss_size: int
    symbols: dict


def run(*command):
    """Returns the tool's output. These tools report some errors only by printing them."""
    result = subprocess.run([str(word) for word in command], capture_output=True, text=True, check=False)
    if result.returncode or result.stderr:
        raise SystemExit(f"{' '.join(result.args)}\n{result.stdout}{result.stderr}")
    return result.stdout


def run_quietly(*command):
    """For the tools whose every word is a warning."""
    messages = run(*command)
    if messages:
        raise SystemExit(messages)


def shorten(assembly, rules):
    text = "".join(line + "\n" for line in assembly.splitlines() if line and not line.startswith("!"))
    for pattern, replacement in rules:
        text = re.sub(pattern, replacement, text, flags=re.MULTILINE)
    return text


CALL_LINE = re.compile(r"^call\t(\w+)$")
# What may stand between a call and the tidying of its arguments: the result kept, in BX or a variable.
RESULT_MOVE = re.compile(r"^mov\t(bx,dx|[^s,][^,]*\[bp\],ax)$")
# These set the stack from the frame, whatever the calls before left on it.
FRAME_RESETS = re.compile(r"^(leave|mov\tsp,bp|lea\tsp,.*)$")


def drop_argument_tidying(assembly, callee_pops):
    """Takes out the tidying of the stack behind calls of the functions that remove their arguments themselves:
    `callee_pops` maps such a function's symbol to the bytes of its arguments."""
    lines = assembly.splitlines()
    for index, line in enumerate(lines):
        call = CALL_LINE.match(line)
        if not call or not callee_pops.get(call.group(1)):
            continue
        size = callee_pops[call.group(1)]
        after = index + 1 + bool(RESULT_MOVE.match(lines[index + 1]))
        tidying = lines[after]
        if tidying == "inc\tsp" and size == 2 and lines[after + 1] == "inc\tsp":
            lines[after:after + 2] = ["", ""]
        elif re.fullmatch(rf"add\tsp,\*{size}|add\tsp,\*\${size:X}", tidying):
            lines[after] = ""
        elif match := re.fullmatch(rf"add\tsp,\*(?:{size}|\${size:X})\+(.+)", tidying):
            lines[after] = f"add\tsp,*{match.group(1)}"
        elif not FRAME_RESETS.match(tidying):
            raise SystemExit(f"no tidying of the {size} bytes of arguments behind {line!r}, but {tidying!r}")
    return "".join(line + "\n" for line in lines if line)


def compile_source(source, folder, options, for_186=False, callee_pops=None):
    """Makes an object file of a C or assembler source. Functions need not preserve SI and DI. The calls of the
    functions in `callee_pops` (symbol and bytes of arguments) leave the arguments to them."""
    source = Path(source)
    # The folder's name keeps apart sources of one name; a leading "-" would pass for an option.
    output = Path(folder) / ("-".join(filter(None, [source.parent.name, source.stem])) + ".o")
    if source.suffix == ".c":
        assembly = output.with_suffix(".s")
        run_quietly("bcc", "-0", "-Mc", "-ansi", "-Dconst=", "-O186" if for_186 else "-O", *options, "-S", "-o",
                    assembly, source)
        text = shorten(assembly.read_text(), [])
        if callee_pops:
            text = drop_argument_tidying(text, callee_pops)
        assembly.write_text(shorten(text, RULES_186 + RULES_8086 + RULES_SHARED_EPILOGUES if for_186 else RULES_8086))
        source = assembly
    # -u imports what is undefined; -j and -O give each jump the shortest form that reaches.
    run_quietly("as86", "-1" if for_186 else "-0", "-w-", "-u", "-j", "-O", "-o", output, source)
    return output


def undefined_symbols(objects):
    lines = (line.split() for path in objects for line in run("nm86", path).splitlines())
    return {words[1] for words in lines if words[:1] == ["U"]}


def arithmetic_helpers(folder):
    """A library of the routines that bcc's code calls. The whole C library would bring its own entry point."""
    members = [name for name in run("ar", "t", C_LIBRARY).split() if re.match(r"__(i|l)[a-z]+\.o$", name)]
    run("ar", "x", f"--output={folder}", C_LIBRARY, *members)
    library = Path(folder) / "helpers.a"
    run("ar", "rcS", library, *(Path(folder) / name for name in members))
    return library


def link(objects, folder):
    """The first object holds the entry point, at the start of the code."""
    output = Path(folder) / "a.out"
    link_map = run("ld86", "-0", "-i", "-s", "-M", "-o", output, *objects, arithmetic_helpers(folder))
    # The symbol table cuts names to eight characters; the map does not.
    rows = (line.split() for line in link_map.splitlines())
    symbols = {row[1]: int(row[3], 16) for row in rows if len(row) >= 5}

    linked = output.read_bytes()
    header_size, code_size, data_size, bss_size = struct.unpack_from("<4xB3xIII", linked)
    data_start = header_size + code_size
    return Image(linked[header_size:data_start], linked[data_start:data_start + data_size], bss_size, symbols)
