"""Our tools for 16-bit programs, and what must hold for every built stub."""

import json
import re
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import build16
import check_stub
import dev86
import layout
import ne
import thunks
from extractors import BUILD, ROOT

WINE_MODULES = Path("/usr/lib/i386-linux-gnu/wine/i386-windows")
MODULE_FILES = {"KERNEL": "krnl386.exe16", "USER": "user.exe16", "GDI": "gdi.exe16", "KEYBOARD": "keyboard.drv16",
                "SHELL": "shell.dll16", "COMMDLG": "commdlg.dll16"}


def output_of(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, errors="replace").stdout


def winedump(program):
    """With every run of white space as one blank."""
    with tempfile.NamedTemporaryFile(suffix=".exe") as file:
        file.write(program)
        file.flush()
        return " ".join(output_of("winedump", "dump", "-x", file.name).split())


class PackerTest(unittest.TestCase):
    MODULE = ne.Module("NAME", "A description", 1024, 10240)

    def test_winedump_reads_back_what_went_in(self):
        image = dev86.Image(b"code" + b"\xff\xff\0\0" * 2, b"data!", 100, {})
        relocations = [ne.Relocation(4, "USER", 87), ne.Relocation(8, "KERNEL", 91)]
        resources = [ne.Resource(5, 106, 0x1030, b"second" * 3), ne.Resource(10, 7, 0x30, b"other"),
                     ne.Resource(5, 101, 0x1030, b"first")]
        program = ne.pack_program(self.MODULE, image, relocations, resources)
        dump = winedump(program)
        segments = [[int(field, 16) for field in fields]
                    for fields in re.findall(r"File offset: (\w+) Length: (\w+) .*? Alloc size: (\w+)", dump)]
        self.assertEqual([(program[start:start + length], size) for start, length, size in segments],
                         [(image.code, 12), (image.data, 105)])
        for expected in ["Auto data segment: 2", "Heap size: 1024 bytes", "Stack size: 10240 bytes",
                         "Stack pointer: 2:0000", "Entry point: 1:0000", "Expected version: 3.10",
                         "Resident name table: 0: NAME", "Non-resident name table: 0: A description",
                         "101 DIALOG flags 1030 length 0006 00000000: 66 69 72 73 74 00",
                         "106 DIALOG flags 1030 length 0012 00000000: 73 65 63",
                         "7 RCDATA flags 0030 length 0006 00000000: 6f 74 68",
                         "ptr32 = USER.87", "ptr32 = KERNEL.91"]:
            self.assertIn(expected, dump)

    def test_refuses_data_that_leaves_no_room_for_the_stack(self):
        with self.assertRaises(ValueError):
            ne.pack_program(self.MODULE, dev86.Image(b"code", b"data", 60000, {}), [], [])

    def test_reads_dialogs_and_other_resources_from_wrc(self):
        with tempfile.TemporaryDirectory() as folder:
            script = Path(folder) / "test.rc"
            script.write_text('1 DIALOG 1, 2, 3, 4 {}\n2 RCDATA { "raw" }\n3 DIALOG 5, 6, 7, 8 {}\n')
            resources = build16.compile_resources(script, Path(folder), [])
        self.assertEqual([(resource.type, resource.id) for resource in resources], [(5, 1), (10, 2), (5, 3)])
        self.assertEqual(resources[1].data, b"raw")
        self.assertEqual(struct.unpack_from("<5x4H", resources[2].data), (5, 6, 7, 8))


class ImportTableTest(unittest.TestCase):
    @staticmethod
    def exported_ordinals(module):
        """Wine keeps a 16-bit module, whose name table we want, inside a 32-bit one."""
        data = (WINE_MODULES / MODULE_FILES[module]).read_bytes()
        headers = (mz.start() + struct.unpack_from("<I", data, mz.start() + 60)[0] for mz in re.finditer(b"MZ", data))
        header = next(offset for offset in headers if data.startswith(b"NE", offset))
        entry = header + struct.unpack_from("<H", data, header + 38)[0]
        ordinals = {}
        while length := data[entry]:
            name, ordinal = struct.unpack_from(f"<x{length}sH", data, entry)
            ordinals[name.decode()] = ordinal
            entry += length + 3
        return ordinals

    def test_ordinals_are_those_of_wine(self):
        header = build16.API_HEADER.read_text()
        imports = thunks.read_imports(header)
        self.assertEqual(len(imports), len(re.findall("^IMPORT", header, re.MULTILINE)))
        ordinals = {module: self.exported_ordinals(module) for module in MODULE_FILES}
        for entry in imports:
            self.assertEqual(ordinals[entry.module].get(entry.name.upper()), entry.ordinal, entry.name)


class ImportGlueTest(unittest.TestCase):
    def test_the_start_up_table_steps_through_each_modules_ordinals(self):
        entries = [thunks.Import("B", "USER", 256, []), thunks.Import("A", "GDI", 9, []),
                   thunks.Import("C", "USER", 1, []), thunks.Import("GetProcAddress", "KERNEL", 50, [])]
        resolved = thunks.resolved_imports(entries, {"_A", "_B", "_C", "far_GetProcAddress"})
        self.assertEqual([entry.name for entry in resolved], ["A", "C", "B"])
        self.assertEqual(thunks.import_table(resolved), b"GDI\0\x09\0USER\0\x01\xff\0\0")
        with self.assertRaises(ValueError):
            thunks.import_table([thunks.Import("D", "USER", 1, []), thunks.Import("E", "USER", 257, [])])

    def test_kinds_go_four_to_a_byte_and_end_in_a_zero(self):
        word, long, pointer = thunks.KIND_WORD, thunks.KIND_LONG, thunks.KIND_POINTER
        for kinds, packed in [([], b"\0"), ([word, long, pointer], bytes([0b00111001])),
                              ([pointer] * 4, bytes([0xFF, 0])), ([word] * 11, bytes([0x55, 0x55, 0x15]))]:
            self.assertEqual(thunks.packed_kinds(kinds), packed, kinds)

    def test_callers_leave_the_arguments_to_the_import(self):
        pops = {"_F": 6, "_G": 2}
        for before, after in [("call\t_F\nadd\tsp,*6\nret\n", "call\t_F\nret\n"),
                              ("call\t_G\ninc\tsp\ninc\tsp\n", "call\t_G\n"),
                              ("call\t_F\nmov\tbx,dx\nadd\tsp,*6\n", "call\t_F\nmov\tbx,dx\n"),
                              ("call\t_F\nmov\t-$22[bp],ax\nadd\tsp,*6+-$A\n",
                               "call\t_F\nmov\t-$22[bp],ax\nadd\tsp,*-$A\n"),
                              ("call\t_F\nmov\tsp,bp\n", "call\t_F\nmov\tsp,bp\n"),
                              ("call\t_H\nadd\tsp,*6\n", "call\t_H\nadd\tsp,*6\n")]:
            self.assertEqual(dev86.drop_argument_tidying(before, pops), after, before)
        # Tidying of another size, or none, means that the caller's stack would come out wrong.
        for unknown in ["call\t_F\nadd\tsp,*4\n", "call\t_G\npush\tax\n"]:
            with self.assertRaises(SystemExit):
                dev86.drop_argument_tidying(unknown, pops)


class ArgumentWidthTest(unittest.TestCase):
    """bcc ignores prototypes, so an int passed for a long, or the reverse, shifts the arguments behind it.

    clang finds such calls when it compiles for a processor with the same sizes of int, long and pointers.
    """

    BUILDS = {
        ("SFX_WIN16", "SFX_FULL"): ["engine/*.c", "windows/*.c", "win16/*.c", "dos/Files.c"],
        ("SFX_WIN16", "SFX_SINGLE"): ["engine/[AEO]*.c", "windows/ProgressWindow.c"],
        ("SFX_DOS", "SFX_MINIMAL"): ["dos/*.c"],
    }

    @staticmethod
    def is_long(node):
        return "long" in node["type"].get("desugaredQualType", node["type"]["qualType"])

    def converted_arguments(self, node, function=None):
        children = node.get("inner", [])
        if node.get("kind") == "FunctionDecl":
            function = node["name"]
        if node.get("kind") == "CallExpr":
            casts = (argument for argument in children[1:] if argument["kind"] == "ImplicitCastExpr")
            yield from (function for cast in casts if self.is_long(cast) != self.is_long(cast["inner"][0]))
        for child in children:
            yield from self.converted_arguments(child, function)

    def test_no_call_relies_on_a_prototype(self):
        for defines, patterns in self.BUILDS.items():
            options = ["--target=msp430", "-ffreestanding", "-fsyntax-only", "-Wall", "-Werror", f"-I{ROOT}",
                       "-Xclang", "-ast-dump=json", *(f"-D{name}" for name in defines)]
            for source in (path for pattern in patterns for path in (ROOT / "sfx").glob(pattern)):
                with self.subTest(source=source.name, defines=defines):
                    tree = output_of("clang", *options, source)
                    self.assertEqual(list(self.converted_arguments(json.loads(tree))), [])


class BuiltStubTest(unittest.TestCase):
    def test_check_refuses_signatures_and_oversize(self):
        self.assertEqual(check_stub.find_faults(b"JAV PK\3" + bytes(93), 110, 10), [])
        for stub in (b"..JAVA", b"PK\3\4..", bytes(101)):
            self.assertEqual(len(check_stub.find_faults(stub, 110, 10)), 1, stub)

    def test_16_bit_stubs_leave_a_kilobyte_beyond_the_reserve(self):
        """Room for the changes to come, which the build's check would refuse only once it is gone."""
        reserve = int(re.search(r"set\(SETTINGS_RESERVE (\d+)\)", (ROOT / "sfx/CMakeLists.txt").read_text())[1])
        for name in ("sfxw16fulldir", "sfxw16full", "sfxw16singledir", "sfxw16single", "sfxw16mini", "sfxdos"):
            size = (BUILD / "sfx" / f"{name}.exe").stat().st_size
            with self.subTest(stub=name):
                self.assertGreaterEqual(layout.LAST_OFFSET_16 - reserve - size, 1024)

    def test_32_bit_stubs_need_no_run_time_library(self):
        for name in ("sfxw32full", "sfxw32single"):
            headers = output_of("i686-w64-mingw32-objdump", "-p", BUILD / "sfx" / f"{name}.exe")
            self.assertLessEqual(set(re.findall(r"dll name: (\w+)", headers.lower())),
                                 {"kernel32", "user32", "gdi32", "comdlg32"})

    def test_16_bit_stubs_build_alike_from_a_deep_folder(self):
        """The assembler refuses long source names, and a checkout may lie anywhere."""
        ninja = (BUILD / "build.ninja").read_text()
        builds = [shlex.split(words) for words in re.findall(r"sfx/tools/build16\.py ([^&\n]*)", ninja)]
        stubs = [words for words in builds if any(word.startswith(f"{BUILD}/sfx/") for word in words)]
        self.assertEqual(len(stubs), 6)
        with tempfile.TemporaryDirectory() as folder:
            deep = Path(folder, *["a-checkout-in-a-folder-far-down"] * 5)
            self.assertGreaterEqual(len(str(deep)), 150)
            shutil.copytree(ROOT / "sfx", deep / "sfx", ignore=shutil.ignore_patterns("__pycache__"))
            for words in stubs:
                built = next(Path(word) for word in words if word.startswith(f"{BUILD}/sfx/"))
                with self.subTest(stub=built.name):
                    output = Path(folder, built.name)
                    arguments = [str(output) if word == str(built) else word.replace(str(ROOT), str(deep))
                                 for word in words]
                    subprocess.run([sys.executable, "-B", deep / "sfx/tools/build16.py", *arguments], check=True,
                                   cwd=deep)
                    self.assertEqual(output.read_bytes(), built.read_bytes())

    def test_the_layout_is_written_down_once(self):
        """The stubs, the program and the tests take it from one header, so that they cannot drift apart."""
        numbers = re.compile(r"\b(19996|29996|0x414A|0x4156|0x4B50)\b|b'JAVA'|b\"JAVA\"")
        exempt = {ROOT / "sfx/engine/SfxLayout.h", Path(__file__).resolve()}
        for folder in ("sfx", "archive", "tests", "dialogs", "app"):
            for path in (ROOT / folder).rglob("*"):
                if path.suffix in {".c", ".h", ".s", ".cpp", ".py", ".txt"} and path not in exempt:
                    with self.subTest(path=path.relative_to(ROOT)):
                        self.assertIsNone(numbers.search(path.read_text(errors="replace")))

    def test_16_bit_stubs_carry_their_own_dialogs(self):
        dialogs = {"sfxw16fulldir": [103, 105, 106], "sfxw16full": [101, 105, 106], "sfxw16singledir": [103],
                   "sfxw16single": [101], "sfxw16mini": [106]}
        for name, expected in dialogs.items():
            dump = winedump((BUILD / "sfx" / f"{name}.exe").read_bytes())
            self.assertEqual([int(number) for number in re.findall(r"(\d+) DIALOG flags", dump)], expected, name)
            self.assertIn("0: EX Non-resident name table: 0: DRAMLET.exe", dump)


if __name__ == "__main__":
    unittest.main()
