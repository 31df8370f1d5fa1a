"""Tests of check_layers.py on small trees of its own."""

import tempfile
import unittest
from pathlib import Path

import check_layers


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, *includes):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text("".join(f'#include "{name}"\n' for name in includes) + "int x;\n")

    def check(self):
        return check_layers.check(self.root)

    def test_downward_includes_pass(self):
        self.write("framework/A.cpp", "framework/A.h", "platform/String.h", "resources/strings/files.h")
        self.write("archive/B.cpp", "codecs/C.h", "sfx/engine/SfxLayout.h", "bzlib.h")
        self.write("ui/D.cpp", "platform/window/win32/Wnd.h", "framework/E.h")
        self.write("app/F.cpp", "dialogs/G.h", "archive/B.h")
        self.assertEqual(self.check(), [])

    def test_every_upward_include_of_the_engine_fails(self):
        cases = [
            ("platform/A.cpp", "framework/B.h"),
            ("framework/A.cpp", "archive/ArchiverLibrary.h"),
            ("codecs/A.cpp", "archive/ArchiverFile.h"),
            ("archive/A.cpp", "dialogs/executables/NEObjectFile.h"),
            ("archive/A.cpp", "ui/B.h"),
            ("framework/A.cpp", "tests/support/B.h"),
            ("archive/A.cpp", "sfx/engine/Engine.h"),
            # The window side's system layer is no part of the engine.
            ("framework/A.cpp", "platform/window/win32/Wnd.h"),
            ("platform/os/A.cpp", "platform/com/win32/B.h"),
        ]
        for index, (source, included) in enumerate(cases):
            with self.subTest(source=source, included=included):
                self.root = Path(self.folder.name) / str(index)
                self.write(source, included)
                self.assertEqual(self.check(), [f"{source}:1: {check_layers.layer_of(source)} includes {included}"])

    def test_every_upward_include_of_the_window_side_fails(self):
        self.write("dialogs/A.cpp", "app/B.h", "ui/C.h")
        self.write("ui/D.cpp", "dialogs/E.h", "app/F.h")
        self.write("app/G.cpp", "dialogs/H.h", "ui/I.h", "tests/support/J.h")
        self.assertEqual(
            self.check(),
            [
                "app/G.cpp:3: app includes tests/support/J.h",
                "dialogs/A.cpp:1: dialogs includes app/B.h",
                "ui/D.cpp:1: ui includes dialogs/E.h",
                "ui/D.cpp:2: ui includes app/F.h",
            ],
        )

    def test_the_program_passes(self):
        root = Path(__file__).resolve().parent.parent
        self.assertEqual(check_layers.check(root), [])


if __name__ == "__main__":
    unittest.main()
