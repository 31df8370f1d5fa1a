"""Makes self-extractors from the built stubs and real ZIP data, and looks at what they extract."""

import io
import random
import struct
import subprocess
import tempfile
import zipfile
import zlib
from pathlib import Path

import dev86
import layout
import ne

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build/win32"

AUTO_EXTRACT, USE_CTL3D, OVERWRITE, DELETE_TEMP, ALLOW_DIR_CHANGE = (
    layout.NUMBERS[f"SFX_{name}"] for name in ["AUTO_EXTRACT", "USE_CTL3D", "OVERWRITE", "DELETE_TEMP", "ALLOW_DIR_CHANGE"])
DEST_CURRENT, DEST_TEMP, DEST_OWN_DIR, DEST_NEW_TEMP, DEST_PATH = (
    layout.NUMBERS[f"SFX_DEST_{name}"] for name in ["CURRENT", "TEMP", "OWN_DIR", "NEW_TEMP", "PATH"])

MEMBER_TIME = (1997, 3, 14, 15, 9, 26)
RT_ICON, RT_GROUP_ICON = 3, 14


def sample_files():
    """Text, noise and runs beyond one window, with names that DOS can hold."""
    generator = random.Random(1)
    words = [generator.randbytes(generator.randint(1, 5)).hex().encode() for _ in range(600)]
    # Frequencies this uneven give codes long enough for the sub-tables.
    skewed = bytes(min(int(generator.expovariate(0.08)), 255) for _ in range(30000))
    return {
        "README.TXT": b" ".join(generator.choices(words, k=12000)),
        "EMPTY.DAT": b"",
        "TINY.TXT": b"tiny tiny tiny tiny tiny",
        "DOCS/NOISE.BIN": generator.randbytes(40000),
        "DOCS/DEEP/RUNS.BIN": bytes(50000) + skewed + b"ab" * 9000 + skewed[:2000],
    }


def write_tree(folder, files):
    for name, data in files.items():
        path = Path(folder) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def read_tree(folder):
    """Files by their path, with their contents."""
    return {str(path.relative_to(folder)): path.read_bytes() for path in Path(folder).rglob("*") if path.is_file()}


def make_zip(files, method=zipfile.ZIP_DEFLATED):
    """Takes any name, however hostile."""
    output = io.BytesIO()
    with zipfile.ZipFile(output, "w") as archive:
        for name, data in files.items():
            archive.writestr(zipfile.ZipInfo(name, MEMBER_TIME), data, method)
    return output.getvalue()


def _run_archiver(files, *command):
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "source"
        write_tree(source, files)
        subprocess.run([*command, "../made.zip", "."], cwd=source, check=True, stdout=subprocess.DEVNULL)
        return (Path(folder) / "made.zip").read_bytes()


def make_real_zip(files):
    return _run_archiver(files, "zip", "-r", "-9", "-X")


def make_encrypted_zip(files, password):
    return _run_archiver(files, "7z", "a", "-tzip", "-mem=ZipCrypto", f"-p{password}")


def make_descriptor_zip(files, password):
    """Info-ZIP puts a data descriptor behind what it encrypts, and checks the password against the time."""
    return _run_archiver(files, "zip", "-r", "-P", password)


def unzip(archive, password=""):
    """What Info-ZIP extracts from the same data."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "archive.zip"
        path.write_bytes(archive)
        subprocess.run(["unzip", "-q", "-P", password, path, "-d", Path(folder) / "out"], check=True)
        return read_tree(Path(folder) / "out")


def spoil_crc(archive, name):
    crc = archive.index(name.encode()) - 16
    return archive[:crc] + bytes([archive[crc] ^ 1]) + archive[crc + 1:]


def settings(flags=0, kind=DEST_CURRENT, greeting="", notice="", about="", text="", directory="", command="",
             wait="", icon=b""):
    """The header and the deflated block."""
    fields = f"<{2 + layout.STRING_COUNT + 1}I"
    fixed_size = struct.calcsize(fields)
    pool, offsets = b"", []
    for string in (greeting, notice, about, text, directory, command, wait):
        offsets.append(fixed_size + len(pool))
        pool += string.encode("cp1252") + b"\0"
    pool += bytes(-len(pool) % 8)
    block = struct.pack(fields, flags, kind, *offsets, fixed_size + len(pool) if icon else 0, 0) + pool + icon
    return layout.SETTINGS_MAGIC + struct.pack("<II", zlib.crc32(block), len(block)) + zlib.compress(block, wbits=-15)


def icon_image(color):
    """A square of one colour, in the form of an icon resource."""
    header = struct.pack("<IiiHH24x", 40, 32, 64, 1, 4)
    return header + bytes([*reversed(color), 0]) * 16 + bytes(32 * 16 + 32 * 4)


def icon_library(color):
    """The same for a 16-bit stub: a module that holds the icon, behind its length."""
    image = icon_image(color)
    group = struct.pack("<3H4B2HIH", 0, 1, 1, 32, 32, 16, 0, 1, 4, len(image), 1)
    module = ne.pack_program(ne.Module("ICON", "ICON", 0, 0), dev86.Image(b"\0", b"\0", 0, {}), [],
                             [ne.Resource(RT_ICON, 1, 0, image), ne.Resource(RT_GROUP_ICON, 1, 0, group)])
    return struct.pack("<H", len(module)) + module


def stub(name):
    return (BUILD / "sfx" / f"{name}.exe").read_bytes()
