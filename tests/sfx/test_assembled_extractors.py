"""Self-extractors as the main program assembles them, run by the stubs that it carries."""

import subprocess
import unittest

from dosbox import DosDrive
from extractors import BUILD, make_descriptor_zip, read_tree, sample_files, write_tree
from wine_stub import ABOUT, CANCEL, DESTINATION, START, TEXT, WineStubTest, find_control, windows_path

DOS, COMPACT_16, INSTALLER_16, INSTALLER_32 = range(4)
INSTALLERS = (INSTALLER_16, INSTALLER_32)
NAMED_DIRECTORY = -1


class AssembledExtractorTest(WineStubTest):
    def setUp(self):
        super().setUp()
        self.files = sample_files()
        write_tree(self.folder / "IN", self.files)

    def assemble(self, extractor_type, source="IN", **options):
        """Makes SFX.EXE, which extracts into a folder of its type's own."""
        self.ask("stop")
        self.target = self.out / str(extractor_type)
        options = {"SEExtractorType": extractor_type, "SEDirectoryOption": NAMED_DIRECTORY,
                   "SEDirectoryString": windows_path(self.target), "SEGreetingText": "", **options}
        for old in self.folder.glob("SFX*"):
            old.unlink()
        subprocess.run(["wine", BUILD / "tests/sfx/MakeExtractor.exe", windows_path(self.folder / source),
                        windows_path(self.folder), *(f"{name}={value}" for name, value in options.items())], check=True)

    def assert_extracted(self):
        self.assert_exit_code(0)
        # The main program presents names from the disk that are all capitals in mixed case.
        self.assertEqual({name.upper(): data for name, data in read_tree(self.target).items()}, self.files)

    def test_texts_icon_and_destination_reach_the_dialog(self):
        for extractor_type in INSTALLERS:
            with self.subTest(extractor_type):
                self.assemble(extractor_type, SEAllowDirectoryChange=True, SEMainIcon=0xFF00FF, SEGreetingText="Hello",
                              SEMainText="Main text", SEHelpText="Help text")
                self.start()
                self.answer("Hello")
                dialog = self.dialog_with(START)
                self.assertEqual(find_control(dialog, TEXT).text, "Main text")
                self.assertEqual(find_control(dialog, DESTINATION).text, windows_path(self.target))
                self.wait_for_icon(dialog, (255, 0, 255))
                self.press(dialog, ABOUT)
                self.dismiss(self.wait_for_dialog("About", lambda control: control.text.startswith("Help text")))
                self.press(dialog, START)
                self.assert_extracted()

    def test_encrypted_parts(self):
        for extractor_type in INSTALLERS:
            with self.subTest(extractor_type):
                self.assemble(extractor_type, Password="secret", PartSize=30000)
                self.assertTrue((self.folder / "SFX4.EXE").exists())
                self.start(arguments="/extract /pass=secret")
                self.choose_part(2, self.folder / "SFX2.EXE")
                self.assert_extracted()

    def test_members_that_another_archiver_encrypted(self):
        (self.folder / "OTHER.ZIP").write_bytes(make_descriptor_zip(self.files, "secret"))
        self.assemble(INSTALLER_16, "OTHER.ZIP", SEAutoExtract=True)
        self.start(arguments="/pass=secret")
        self.assert_extracted()

    def test_compact_16_bit(self):
        self.assemble(COMPACT_16)
        self.start()
        dialog = self.dialog_with(START)
        self.type_into(dialog, DESTINATION, windows_path(self.target))
        self.press(dialog, START)
        self.press(dialog, CANCEL)
        self.assert_extracted()

    def test_dos(self):
        self.assemble(DOS)
        drive = DosDrive(self.work)
        succeeded, screen = drive.run((self.folder / "SFX.EXE").read_bytes())
        self.assertTrue(succeeded and screen.endswith(b"Extracted 5 files"), screen)
        self.assertEqual(read_tree(drive.out), self.files)


if __name__ == "__main__":
    unittest.main()
