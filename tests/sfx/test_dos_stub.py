"""The DOS stub in DOSBox."""

import tempfile
import unittest
import zipfile
from pathlib import Path

import layout
from dosbox import DosDrive
from extractors import (make_encrypted_zip, make_real_zip, make_zip, read_tree, sample_files, spoil_crc,
                        stub, unzip, write_tree)

BANNER = b"Quorlen self extractor Version 1.4 12-13-96\r\nMade with Quorlen by VORN\r\nwww.vorn.example\r\n\r\n"
LAST_HEADER_OFFSET = layout.LAST_OFFSET_16


def extracting(*names):
    return b"".join(f"Extracting: {name}\r\r\n".encode() for name in names)


def question(name):
    return f"Warning! {name} already exists. Overwrite (y/n/c)?\r\n".encode()


class DosStubTest(unittest.TestCase):
    def setUp(self):
        self.drive = DosDrive(Path(self.enterContext(tempfile.TemporaryDirectory())))
        self.out = self.drive.out

    def run_program(self, program, keys=b"", succeeds=True):
        """Returns what the program printed behind the banner."""
        succeeded, screen = self.drive.run(program, keys)
        self.assertEqual(succeeded, succeeds, screen)
        self.assertEqual(screen[:len(BANNER)], BANNER)
        return screen[len(BANNER):]

    def extract(self, archive, **options):
        return self.run_program(stub("sfxdos") + archive, **options)

    def test_extracts_what_unzip_extracts(self):
        archive = make_real_zip(sample_files())
        self.assertTrue(self.extract(archive).endswith(b"Extracted 5 files"))
        self.assertEqual(read_tree(self.out), unzip(archive))

    def test_loads_although_the_archive_exceeds_memory(self):
        files = {"BIG.BIN": bytes(range(256)) * 3000}
        self.extract(make_zip(files, zipfile.ZIP_STORED))
        self.assertEqual(read_tree(self.out), files)

    def test_asks_before_replacing(self):
        write_tree(self.out, {"A.TXT": b"old and long", "D/B.TXT": b"old", "E.TXT": b"old"})
        archive = make_zip({"A.TXT": b"new", "D/": b"", "D/B.TXT": b"new", "C.TXT": b"new", "E.TXT": b"new"})
        self.assertEqual(self.extract(archive, keys=b"xY\r\nny"),
                         extracting("A.TXT") + question("A.TXT") + extracting("", "B.TXT") + question("D/B.TXT") +
                         extracting("C.TXT", "E.TXT") + question("E.TXT") + b"Extracted 3 files")
        self.assertEqual(read_tree(self.out), {"A.TXT": b"new", "D/B.TXT": b"old", "C.TXT": b"new", "E.TXT": b"new"})

    def test_cancel_and_the_end_of_the_input_stop_at_once(self):
        write_tree(self.out, {"A.TXT": b"old"})
        for keys in (b"cy", b"x"):
            with self.subTest(keys):
                screen = self.extract(make_zip({"A.TXT": b"new", "B.TXT": b"new"}), keys=keys, succeeds=False)
                self.assertEqual(screen, extracting("A.TXT") + question("A.TXT"))
                self.assertEqual(read_tree(self.out), {"A.TXT": b"old"})

    def test_reports_bad_members_and_goes_on(self):
        archive = make_zip({"BAD.TXT": b"bad", "../UP.TXT": b"up", "NUL": b"device", "GOOD.TXT": b"good"})
        self.assertEqual(self.extract(spoil_crc(archive, "BAD.TXT")),
                         extracting("BAD.TXT") + b"Couldn't verify BAD.TXT.\r\r\n" +
                         extracting("UP.TXT") + b"Couldn't create ../UP.TXT." +
                         extracting("NUL") + b"Couldn't create NUL." + extracting("GOOD.TXT") + b"Extracted 2 files")
        self.assertEqual(read_tree(self.out), {"BAD.TXT": b"bad", "GOOD.TXT": b"good"})
        self.assertFalse((self.drive.root / "UP.TXT").exists())

    def test_cannot_decrypt(self):
        self.assertEqual(self.extract(make_encrypted_zip({"A.TXT": b"text " * 50}, "secret")),
                         extracting("A.TXT") + b"Couldn't verify A.TXT.\r\r\nExtracted 1 files")

    def test_truncated_archive(self):
        archive = make_zip({"A.BIN": sample_files()["DOCS/NOISE.BIN"]})
        self.assertEqual(self.extract(archive[:20000], succeeds=False),
                         extracting("A.BIN") + b"Error reading from archive.\r\n")

    def test_search_limit(self):
        archive = make_zip({"A.TXT": b"a"})
        self.assertEqual(self.run_program(stub("sfxdos").ljust(LAST_HEADER_OFFSET) + archive),
                         extracting("A.TXT") + b"Extracted 1 files")
        self.assertEqual(self.run_program(stub("sfxdos").ljust(LAST_HEADER_OFFSET + 1) + archive, succeeds=False),
                         b"Internal error. Bad download?\r\n")


if __name__ == "__main__":
    unittest.main()
