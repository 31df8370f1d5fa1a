"""The Windows stubs under Wine. What 16-bit and 32-bit stubs have in common is tested on both."""

import calendar
import io
import itertools
import os
import time
import unittest
import zipfile

from extractors import (ALLOW_DIR_CHANGE, AUTO_EXTRACT, BUILD, DELETE_TEMP, DEST_CURRENT, DEST_NEW_TEMP, DEST_OWN_DIR,
                        DEST_PATH, DEST_TEMP, MEMBER_TIME, OVERWRITE, ROOT, USE_CTL3D, icon_image, icon_library,
                        make_encrypted_zip, make_real_zip, make_zip, read_tree, sample_files, settings, spoil_crc, stub,
                        unzip, write_tree)
from wine_stub import (ABOUT, BM_GETCHECK, BM_SETCHECK, CANCEL, DESTINATION, ICON, LINK, NO, OVERWRITE_BOX, PASSWORD,
                       PROGRESS, START, TEXT, WM_COMMAND, WS_VISIBLE, YES, WineStubTest, find_control, windows_path)

SMALL = {"A.TXT": b"first", "D/B.TXT": b"second"}
MAGENTA = (255, 0, 255)
BAD_DOWNLOAD = "Internal error. Bad download?"
WAITING = "This one waits"
FIELD_TEXTS = ["Unzip To Directory:", "Overwrite Files Without Prompting"]


def cannot_create(name):
    return f"Couldn't create {name}. Click OK to continue, or Cancel to exit immediately."


def overlap(a, b):
    return a.left < b.right and b.left < a.right and a.top < b.bottom and b.top < a.bottom


def filled_share(rows):
    """How much of the progress bar has the colour of its left end. Two pixels on every side are its frame."""
    row = rows[2][2:-2]
    return row.count(row[0]) / len(row)


class StubTest(WineStubTest):
    def assert_layout(self, dialog, caption, texts, column):
        """The controls show these texts, lie side by side inside the dialog, and the buttons form its right column."""
        self.assertEqual(dialog.text, caption)
        shown = [control for control in dialog.controls if control.style & WS_VISIBLE]
        self.assertLessEqual(set(texts), {control.text for control in shown})
        for a, b in itertools.combinations(shown, 2):
            self.assertFalse(overlap(a, b), (a, b))
        for control in shown:
            self.assertTrue(dialog.left < control.left and control.right < dialog.right, control)
            self.assertTrue(dialog.top < control.top and control.bottom < dialog.bottom, control)
        buttons = [find_control(dialog, button) for button in column]
        for upper, lower in itertools.pairwise(buttons):
            self.assertTrue(upper.left == lower.left and upper.bottom < lower.top)
        text = find_control(dialog, TEXT)
        self.assertLess(text.right, buttons[0].left)
        self.wait_for_pixels(dialog, text, "the text", lambda rows: len({*itertools.chain(*rows)}) > 1)

    def assert_keeps_waiting(self):
        """The dialog that says WAITING stays up, disabled. A slow machine cannot make this fail."""
        time.sleep(1)
        self.wait_for_dialog("the waiting stub", lambda control: control.text == WAITING, enabled=False)


class CommonCases:
    """Names the stubs `full`, `full_dir`, `single` and `single_dir` of one system."""

    def installer(self, name, archive, flags=AUTO_EXTRACT, kind=DEST_PATH, **strings):
        return stub(name) + settings(flags, kind, **{"directory": windows_path(self.out), **strings}) + archive

    def setup_program(self):
        """Greets, and then writes RAN.TXT into the folder above its current directory."""
        return self.installer(self.single, make_zip({"RAN.TXT": b"ran"}), directory="..", greeting="Setup runs")

    def test_every_build_extracts_what_unzip_extracts(self):
        archive = make_real_zip(sample_files())
        for number, name in enumerate(sorted({self.full, self.full_dir, self.single, self.single_dir})):
            with self.subTest(name):
                target = self.out / str(number)
                # The long text shares the 16-bit data segment with the decoder.
                self.start(self.installer(name, archive, AUTO_EXTRACT | USE_CTL3D, directory=windows_path(target),
                                          about="long " * 1400))
                self.assert_exit_code(0)
                self.assertEqual(read_tree(target), unzip(archive))

    def test_main_dialog_and_its_messages(self):
        self.start(self.installer(self.single, make_zip(SMALL), 0, notice="Notice", greeting="Greeting", about="Who",
                                  text="Fish & chips", icon=self.icon(MAGENTA)), "/extract /pass")
        self.answer("Notice")
        self.answer("Greeting")
        dialog = self.dialog_with(START)
        self.assert_layout(dialog, self.caption, ["Fish & chips", "Install", "Cancel", "About"], [START, CANCEL, ABOUT])
        self.assertIsNone(find_control(dialog, DESTINATION))
        self.assertLess(find_control(dialog, ICON).right, find_control(dialog, TEXT).left)
        self.wait_for_icon(dialog, MAGENTA)
        self.press(dialog, ABOUT)
        self.answer("Who")
        self.press(dialog, CANCEL)
        self.assert_exit_code(0)
        self.assertFalse(self.out.exists())
        self.assertEqual(read_tree(self.temp), {})

    def test_destination_field_and_overwrite_box(self):
        write_tree(self.out, {"A.TXT": b"older and longer"})
        self.start(self.installer(self.full_dir, make_zip(SMALL), ALLOW_DIR_CHANGE | OVERWRITE, DEST_TEMP, text="Text"))
        dialog = self.dialog_with(START)
        self.assert_layout(dialog, self.dir_caption, ["Text", self.dir_button, *FIELD_TEXTS], [START, CANCEL, ABOUT])
        self.assertEqual(find_control(dialog, DESTINATION).text.rstrip("\\"), windows_path(self.temp))
        self.assertTrue(self.ask("send", find_control(dialog, OVERWRITE_BOX).handle, BM_GETCHECK, 0))
        self.type_into(dialog, DESTINATION, windows_path(self.out))
        self.press(dialog, START)
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.out), SMALL)
        self.assertEqual((self.out / "D/B.TXT").stat().st_mtime, calendar.timegm(MEMBER_TIME))

    def test_own_and_current_directory(self):
        for kind, folder in ((DEST_OWN_DIR, self.folder), (DEST_CURRENT, self.work)):
            with self.subTest(kind):
                self.start(self.installer(self.single, make_zip(SMALL), kind=kind))
                self.assert_exit_code(0)
                self.assertLessEqual(SMALL.items(), read_tree(folder).items())

    def test_questions_about_members(self):
        old = {"YES.TXT": b"older and longer", "D/NO.TXT": b"old", "STOP.TXT": b"old"}
        write_tree(self.out, old)
        names = ["YES.TXT", "D/NO.TXT", "BAD.TXT", "../UP.TXT", "NUL", "STOP.TXT", "LATE.TXT"]
        self.start(self.installer(self.full, spoil_crc(make_zip(dict.fromkeys(names, b"new")), "BAD.TXT")))
        self.answer("YES.TXT exists. Replace?", YES)
        self.answer("D/NO.TXT exists. Replace?", NO)
        self.answer("Couldn't verify BAD.TXT.")
        self.answer(cannot_create("../UP.TXT"))
        self.answer(cannot_create("NUL"))
        self.answer("STOP.TXT exists. Replace?", CANCEL)
        self.assert_exit_code(1)
        self.assertEqual(read_tree(self.out), {**old, "YES.TXT": b"new", "BAD.TXT": b"new"})
        self.assertFalse((self.folder / "UP.TXT").exists())

    def test_progress_bar_fills_by_bytes(self):
        write_tree(self.out, {"REST.BIN": b"old"})
        self.start(self.installer(self.single, make_zip({"QUARTER.BIN": bytes(100000), "REST.BIN": bytes(300000)})))
        self.ask("move_aside", self.dialog_saying("REST.BIN exists. Replace?").handle)
        dialog = self.dialog_with(START, enabled=False)
        bar = next(control for control in dialog.controls if control.kind == "PROGRESS")
        place = find_control(dialog, PROGRESS)
        self.assertEqual((bar.left, bar.top, bar.right, bar.bottom), (place.left, place.top, place.right, place.bottom))
        self.wait_for_pixels(dialog, bar, "a quarter of the bar", lambda rows: abs(filled_share(rows) - 0.25) < 0.01)

    def test_fatal_messages(self):
        program = self.installer(self.single, make_zip(sample_files()))
        cases = [(stub(self.full) + make_zip(SMALL), "", BAD_DOWNLOAD),
                 (self.installer(self.full, make_zip(SMALL)), "/passw", "Invalid option"),
                 (program[:-30000], "", "Error reading from archive.")]
        for program, arguments, message in cases:
            with self.subTest(message):
                self.start(program, arguments)
                self.answer(message)
                self.assert_exit_code(1)

    def test_password_from_the_command_line(self):
        archive = make_encrypted_zip(sample_files(), "open sesame")
        self.start(self.installer(self.full, archive, 0), '/EXTRACT /Pass="open sesame"')
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.out), unzip(archive, "open sesame"))

    def test_wrong_password_is_asked_again(self):
        archive = make_encrypted_zip(SMALL, "right")
        first, second = itertools.islice(self.refused_passwords(archive), 2)
        self.start(self.installer(self.full, archive, 0), f"/extract /pass={first}")
        self.assertEqual(self.dialog_with(PASSWORD).text, "Enter Password")
        self.enter_password(second)
        self.enter_password("right")
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.out), SMALL)

    def refused_passwords(self, archive):
        """One wrong password in 256 passes the check, and the archiver's random header decides which."""
        with zipfile.ZipFile(io.BytesIO(archive)) as reader:
            for password in map("wrong{}".format, itertools.count()):
                try:
                    reader.open("A.TXT", pwd=password.encode()).close()
                except RuntimeError:
                    yield password

    def test_parts_are_asked_for_and_then_found_by_number(self):
        archive = make_real_zip(sample_files())
        parts = self.folder / "PARTS"
        write_tree(parts, {"DATA9.ZIP": archive[10000:30000], "DATA10.ZIP": archive[30000:50000],
                           "LAST.ZIP": archive[50000:]})
        # A relative destination must not follow the file dialog into the parts' folder.
        self.start(self.installer(self.full, archive[:10000], directory="HERE"))
        self.choose_part(2, parts / "DATA9.ZIP")
        self.choose_part(4, parts / "LAST.ZIP")
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.work / "HERE"), unzip(archive))

    def test_setup_runs_in_a_temporary_folder_that_is_then_deleted(self):
        files = {"SETUP.EXE": self.setup_program(), **SMALL}
        self.start(self.installer(self.single, make_zip(files), AUTO_EXTRACT | DELETE_TEMP, DEST_NEW_TEMP,
                                  command="SETUP.EXE"), name=self.installer_name)
        greeting = self.dialog_saying("Setup runs")
        self.assertEqual(read_tree(self.temp / "TS00001"), files)
        self.dismiss(greeting)
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.temp), {"RAN.TXT": b"ran"})

    def test_only_its_own_temporary_folder_is_deleted(self):
        files = dict.fromkeys(["A.TXT", "D/B.TXT", "D/E/F.TXT", "D/G/H.TXT", "I/J.TXT", "Z.TXT"], b"new")
        program = self.installer(self.single, make_zip(files), AUTO_EXTRACT | DELETE_TEMP, DEST_NEW_TEMP)
        write_tree(self.temp, {"TS00001/KEEP.TXT": b"keep"})
        self.start(program)
        self.assert_exit_code(0)
        self.assertEqual(sorted(self.temp.rglob("*")), [self.temp / "TS00001", self.temp / "TS00001/KEEP.TXT"])

        write_tree(self.temp, {f"TS{number:05}/KEEP.TXT": b"keep" for number in range(2, 101)})
        self.start(program)
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.temp / "TS00100"), {"KEEP.TXT": b"keep", **files})


class Win32Test(CommonCases, StubTest):
    full = full_dir = "sfxw32full"
    single = single_dir = "sfxw32single"
    caption, dir_caption, dir_button = "Quorlen Installer", "Quorlen Self-Extractor", "Extract"
    icon = staticmethod(icon_image)
    # The stub must not mistake itself for its setup program.
    installer_name = "SETUP.EXE"

    def test_link_is_blue_and_underlined(self):
        self.start(self.installer(self.single, make_zip(SMALL), 0))
        dialog = self.dialog_with(START)
        self.wait_for_pixels(dialog, find_control(dialog, LINK), "the underline",
                             lambda rows: any(row[:80] == [(0, 0, 255)] * 80 for row in rows))

    def test_setup_command_that_cannot_start(self):
        # Not for the 16-bit stubs: Wine tells them that any command has started.
        self.start(self.installer(self.single, make_zip(SMALL), command="MISSING.EXE"))
        self.answer("Install Failed. Bad download?")
        self.assert_exit_code(1)
        self.assertEqual(read_tree(self.out), SMALL)

    def test_waits_until_the_wait_target_is_released(self):
        # Another program has the file open for longer than the setup command runs.
        holder = self.installer(self.single, make_zip({"HELD.TXT": b"new"}), kind=DEST_CURRENT)
        archive = make_zip({"HELD.TXT": b"old", "SETUP.EXE": self.setup_program(), "HOLDER.EXE": holder})
        self.start(self.installer(self.single, archive, command="SETUP.EXE", wait="HELD.TXT", text=WAITING))
        greeting = self.dialog_saying("Setup runs")
        self.ask("start_beside", windows_path(self.out), windows_path(self.out / "HOLDER.EXE"))
        question = self.dialog_saying("HELD.TXT exists. Replace?")
        self.dismiss(greeting)
        self.assert_keeps_waiting()
        self.dismiss(question, NO)
        self.assert_exit_code(0)


class Win16Test(CommonCases, StubTest):
    full, full_dir, single, single_dir = "sfxw16full", "sfxw16fulldir", "sfxw16single", "sfxw16singledir"
    caption, dir_caption, dir_button = "Quorlen Self-Extractor", "Quorlen Installer", "Install"
    icon = staticmethod(icon_library)
    installer_name = "SFX.EXE"

    def setup_program(self):
        # Windows takes programs of the same module name for instances of one program.
        return super().setup_program().replace(b"\2EX\0\0\0", b"\2S2\0\0\0", 1)

    def test_waits_for_the_module_that_the_setup_program_starts(self):
        archive = make_zip({"LAUNCH.EXE": (BUILD / "tests/sfx/Launcher16.exe").read_bytes(),
                            "SECOND.EXE": self.setup_program()})
        self.start(self.installer(self.single, archive, command="LAUNCH.EXE SECOND.EXE", wait="S2", text=WAITING))
        greeting = self.dialog_saying("Setup runs")
        self.assert_keeps_waiting()
        self.dismiss(greeting)
        self.assert_exit_code(0)
        self.assertTrue((self.folder / "RAN.TXT").exists())

    def test_own_directory_stands_in_for_a_missing_temporary_one(self):
        for name in ("TEMP", "TMP"):
            self.ask("unsetenv", name)
        self.start(self.installer(self.single, make_zip(SMALL), kind=DEST_TEMP))
        self.assert_exit_code(0)
        self.assertEqual((self.folder / "A.TXT").read_bytes(), SMALL["A.TXT"])

    def test_minimal_build_unzips_again_and_again(self):
        archive = make_real_zip(sample_files())
        last = zipfile.ZipFile(io.BytesIO(archive)).namelist()[-1]
        self.start(stub("sfxw16mini") + archive)
        dialog = self.dialog_with(START)
        invitation = "To unzip all files in SFX.EXE to the specified directory press the Unzip button."
        self.assert_layout(dialog, "Quorlen Self-Extractor",
                           [invitation, windows_path(self.folder), "Unzip", "Close", *FIELD_TEXTS], [START, CANCEL])
        self.type_into(dialog, DESTINATION, windows_path(self.out))
        self.ask("send", dialog.handle, WM_COMMAND, START)
        self.dialog_saying(f"Extracting {last.rpartition('/')[2]}")
        self.assertEqual(read_tree(self.out), unzip(archive))

        (self.out / "TINY.TXT").write_bytes(b"changed")
        self.ask("send", find_control(dialog, OVERWRITE_BOX).handle, BM_SETCHECK, 1)
        self.ask("send", dialog.handle, WM_COMMAND, START)
        self.press(dialog, CANCEL)
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.out), unzip(archive))


class JapaneseTest(WineStubTest):
    @classmethod
    def driver_environment(cls):
        return {**os.environ, "LC_ALL": "ja_JP.UTF-8", "LOCPATH": str(ROOT / "build/locale")}

    def test_texts_and_a_destination_whose_last_byte_looks_like_a_backslash(self):
        write_tree(self.work, {"表/A.TXT": b"old"})
        directory = "表".encode("cp932").decode("cp1252")
        self.start(stub("sfxw32full") + settings(0, DEST_PATH, directory=directory) + make_zip(SMALL))
        self.press(self.dialog_saying("インストール"), START)
        self.answer("A.TXT は既に存在します。置き換えますか?", YES)
        self.assert_exit_code(0)
        self.assertEqual(read_tree(self.work), {f"表/{name}": data for name, data in SMALL.items()})


if __name__ == "__main__":
    unittest.main()
