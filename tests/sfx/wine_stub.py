"""Runs self-extractors under Wine and works their dialogs through StubDriver."""

import json
import os
import secrets
import shutil
import subprocess
import time
import unittest
from pathlib import Path
from types import SimpleNamespace

from extractors import BUILD

TIMEOUT_SECONDS = 180
POLL_SECONDS = 0.05

OK, CANCEL, YES, NO = 1, 2, 6, 7
START, ABOUT, ICON, TEXT, DESTINATION, OVERWRITE_BOX = range(1001, 1007)
PROGRESS, PASSWORD, LINK = 1008, 1010, 1011
PART_TEXT, FILE_NAME_EDIT = 10, 1152

WM_COMMAND, BM_GETCHECK, BM_SETCHECK = 0x111, 0xF0, 0xF1
WS_VISIBLE, WS_DISABLED = 0x10000000, 0x08000000

ICON_PIXELS = 32 * 32

DRIVE_C = Path(os.environ["WINEPREFIX"]) / "drive_c"


def windows_path(path):
    return "C:\\" + str(path.relative_to(DRIVE_C)).replace("/", "\\")


def find_control(dialog, control_id):
    return next((control for control in dialog.controls if control.id == control_id), None)


def is_enabled(window):
    return not window.style & WS_DISABLED


def screenshot(window):
    """The window's pixels as a list of rows of (red, green, blue)."""
    width, height = window.right - window.left, window.bottom - window.top
    crop = f"{width}x{height}+{window.left}+{window.top}"
    data = subprocess.run(["import", "-silent", "-window", "root", "-crop", crop, "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout
    pixels = list(zip(data[0::3], data[1::3], data[2::3]))
    return [pixels[start:start + width] for start in range(0, len(pixels), width)]


class WineStubTest(unittest.TestCase):
    """Gives each test a folder on drive C:, with a name that 16-bit programs can use, and a temporary folder in it."""

    @classmethod
    def setUpClass(cls):
        driver = subprocess.Popen(["wine", BUILD / "tests/sfx/StubDriver.exe"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, env=cls.driver_environment())
        cls.driver = cls.enterClassContext(driver)

    @classmethod
    def driver_environment(cls):
        return os.environ

    def setUp(self):
        self.folder = DRIVE_C / secrets.token_hex(4).upper()
        self.work, self.temp, self.out = self.folder / "WORK", self.folder / "TEMP", self.folder / "OUT"
        self.work.mkdir(parents=True)
        self.temp.mkdir()
        self.addCleanup(shutil.rmtree, self.folder)
        self.addCleanup(self.ask, "stop")
        for name in ("TEMP", "TMP"):
            self.ask("setenv", name, windows_path(self.temp))

    def ask(self, *words):
        print(*words, sep="\t", file=self.driver.stdin, flush=True)
        return json.loads(self.driver.stdout.readline(), object_hook=lambda fields: SimpleNamespace(**fields))

    def start(self, program=None, arguments="", name="SFX.EXE"):
        """Runs the file of this name in the test's folder, with `work` as its current directory."""
        self.ask("stop")
        if program:
            # A new file, because the last run may not have let go of the old one yet.
            (self.folder / name).unlink(missing_ok=True)
            (self.folder / name).write_bytes(program)
        self.assertTrue(self.ask("start", windows_path(self.work), f"{windows_path(self.folder / name)} {arguments}"))

    def wait_for(self, what, condition):
        """Polls until the condition, given the state of the stub, has a result."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while True:
            state = self.ask("state")
            result = condition(state)
            if result:
                return result
            if state.exit_code is not None or time.monotonic() > deadline:
                shown = [[dialog.text, *(control.text for control in dialog.controls)] for dialog in state.dialogs]
                self.fail(f"waiting for {what}: exit code {state.exit_code}, windows {shown}")
            time.sleep(POLL_SECONDS)

    def wait_for_dialog(self, what, has_control, enabled=True):
        return self.wait_for(what, lambda state: next(
            (dialog for dialog in state.dialogs
             if is_enabled(dialog) == enabled and any(map(has_control, dialog.controls))), None))

    def dialog_with(self, control_id, enabled=True):
        return self.wait_for_dialog(f"control {control_id}", lambda control: control.id == control_id, enabled)

    def dialog_saying(self, text):
        return self.wait_for_dialog(repr(text), lambda control: control.text == text)

    def press(self, dialog, button):
        self.ask("post", dialog.handle, WM_COMMAND, button)

    def dismiss(self, dialog, button=OK):
        self.press(dialog, button)
        self.wait_for("the dialog to close", lambda state: all(d.handle != dialog.handle for d in state.dialogs))

    def answer(self, text, button=OK):
        self.dismiss(self.dialog_saying(text), button)

    def type_into(self, dialog, control_id, text):
        self.ask("type", find_control(dialog, control_id).handle, text)

    def enter_password(self, password):
        dialog = self.dialog_with(PASSWORD)
        self.type_into(dialog, PASSWORD, password)
        self.dismiss(dialog)

    def choose_part(self, number, path):
        dialog = self.dialog_saying(f"Please open part {number} of archive.")
        self.type_into(dialog, FILE_NAME_EDIT, windows_path(path))
        self.dismiss(dialog)

    def wait_for_pixels(self, dialog, window, what, condition):
        """Polls until the screen shows the window, a part of the dialog, as the condition wants it."""
        self.ask("raise", dialog.handle)
        self.wait_for(what, lambda _: condition(screenshot(window)))

    def wait_for_icon(self, dialog, color):
        self.wait_for_pixels(dialog, find_control(dialog, ICON), "the icon",
                             lambda rows: sum(row.count(color) for row in rows) >= ICON_PIXELS)

    def assert_exit_code(self, expected):
        self.assertEqual(self.wait_for("the end", lambda state: state.exit_code is not None and state).exit_code,
                         expected)
