"""Builds the benchmark's inputs, which README.md describes: make_inputs.py FOLDER [--quick]"""

import bz2
import glob
import random
import shutil
import sys
from pathlib import Path

MB = 1000 * 1000
QUICK_SIZE = 100 * 1000
QUICK_TREE_FILES = 10
# The many small files of a user's folder: slices of `large` in folders of a hundred.
FILES_COUNT = 6500
FILES_SIZE = 100 * MB

HEADERS = '/usr/include/c++/12'


def concatenate(*patterns):
    names = [name for pattern in patterns for name in sorted(glob.glob(pattern, recursive=True))]
    return b''.join(Path(name).read_bytes() for name in names if Path(name).is_file())


def text():
    return concatenate('/usr/share/common-licenses/*', '/usr/lib/python3.11/*.py')


def binary():
    return concatenate('/bin/bash', '/usr/bin/perl', '/usr/lib/x86_64-linux-gnu/libc.so.6')


def packed():
    return bz2.compress(text() + binary())


def noise():
    return random.Random(1).randbytes(5 * MB)


def repetitive():
    return b''.join(b'abcdefg'[:1 + run % 7] * 1000 for run in range(2500))


def large():
    return concatenate(f'{HEADERS}/**', *(f'/usr/lib/gcc/x86_64-linux-gnu/12/{name}'
                                          for name in ('cc1', 'cc1plus', 'lto1')))


def main():
    folder = Path(sys.argv[1])
    quick = sys.argv[2:] == ['--quick']
    shutil.rmtree(folder, ignore_errors=True)
    tree = folder / 'tree'
    tree.mkdir(parents=True)

    for make in (text, binary, packed, noise, repetitive, large):
        data = make()
        if not data:
            sys.exit(f'The files for the input "{make.__name__}" are missing')
        (folder / make.__name__).write_bytes(data[:QUICK_SIZE] if quick else data)

    shutil.copy(folder / 'large', tree)
    whole = (folder / "large").read_bytes()
    count = QUICK_TREE_FILES if quick else FILES_COUNT
    size = len(whole) // count if quick else FILES_SIZE // count
    for index in range(count):
        file = folder / 'files' / f'{index // 100:02}' / f'{index:04}.dat'
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(whole[index * size:(index + 1) * size])
    if quick:
        for name in sorted(glob.glob(f'{HEADERS}/*.h'))[:QUICK_TREE_FILES]:
            shutil.copy(name, tree)
    else:
        shutil.copytree(HEADERS, tree / 'headers')


main()
