"""Runs a DOS program in DOSBox, without screen or sound."""

import os
import subprocess

from extractors import write_tree

CONFIGURATION = b"[cpu]\ncycles=fixed 200000\n[mixer]\nnosound=true\n[midi]\nmididevice=none\n"
BATCH_FILE = b"\r\n".join([b"cd out", rb"..\sfx <..\keys >..\screen", b"if errorlevel 1 goto failed",
                           rb"echo >..\passed", b":failed", b"exit", b""])


class DosDrive:
    """A folder as drive C:, with the directory `out` in which programs run."""

    def __init__(self, root):
        self.root = root
        self.out = root / "OUT"
        self.out.mkdir()

    def run(self, program, keys=b""):
        """Returns whether the exit code was 0, and what the program printed."""
        write_tree(self.root, {"SFX.EXE": program, "KEYS": keys, "RUN.BAT": BATCH_FILE, "dosbox.conf": CONFIGURATION})
        (self.root / "PASSED").unlink(missing_ok=True)
        subprocess.run(["dosbox", "-conf", "dosbox.conf", "-c", "mount c .", "-c", "c:", "-c", "run.bat"],
                       cwd=self.root, check=True, capture_output=True, timeout=300,
                       env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy",
                            "HOME": str(self.root)})
        return (self.root / "PASSED").exists(), (self.root / "SCREEN").read_bytes()
