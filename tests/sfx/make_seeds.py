"""Fills a folder with the first inputs of a stub fuzzer: make_seeds.py inflate|extraction FOLDER"""

import sys
import zipfile
import zlib

from extractors import make_encrypted_zip, make_zip, sample_files, settings, write_tree


def inflate_seeds():
    samples = [data[-3000:] for data in sample_files().values()]
    return [zlib.compress(sample, level, wbits=-15) for sample in samples for level in (0, 9)]


def extraction_seeds():
    files = {"a.txt": b"text " * 20, "d/": b"", "d/e/b.txt": b"b", "d/../c": b"c"}
    header = settings(greeting="Hello", command="setup", icon=b"icon")
    return [header + make_zip(files), make_zip(files, zipfile.ZIP_STORED),
            make_encrypted_zip({"a.txt": files["a.txt"]}, "secret")]


if __name__ == "__main__":
    target, folder = sys.argv[1:]
    seeds = {"inflate": inflate_seeds, "extraction": extraction_seeds}[target]()
    write_tree(folder, {str(number): seed for number, seed in enumerate(seeds)})
