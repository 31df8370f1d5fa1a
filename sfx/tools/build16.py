"""Builds a program for MS-DOS or 16-bit Windows from C, assembler and resource sources."""

import argparse
import contextlib
import os
import tempfile
from pathlib import Path

import dev86
import mz
import ne
import thunks

ROOT = Path(__file__).resolve().parents[2]
API_HEADER = ROOT / "sfx/win16/Api.h"

DESCRIPTION = "DRAMLET.exe"
HEAP_SIZE = 1024
STACK_SIZE = 10240


def compile_resources(script, folder, options):
    output = folder / "resources.res"
    dev86.run("wrc", "-m16", "--nostdinc", *options, "-o", output, script)
    return ne.read_resources(output.read_bytes())


def build_dos(sources, folder, options):
    objects = [dev86.compile_source(source, folder, options) for source in sources]
    return mz.pack_program(dev86.link(objects, folder))


def build_win16(sources, folder, options, module_name):
    scripts = [source for source in sources if source.suffix == ".rc"]
    resources = [resource for script in scripts for resource in compile_resources(script, folder, options)]
    known_imports = thunks.read_imports(API_HEADER.read_text())
    callee_pops = {f"_{entry.name}": entry.argument_size for entry in known_imports}
    # Windows 3.1 needs a 286, so the shorter instructions of the 186 are there.
    objects = [dev86.compile_source(source, folder, options, for_186=True, callee_pops=callee_pops)
               for source in sources if source not in scripts]

    undefined = dev86.undefined_symbols(objects)
    imports = thunks.used_imports(known_imports, undefined)
    thunk_source = folder / "thunks.s"
    thunk_source.write_text(thunks.make_thunks(imports, undefined))
    image = dev86.link([*objects, dev86.compile_source(thunk_source, folder, options)], folder)

    relocations = [ne.Relocation(image.symbols[entry.address_label], entry.module, entry.ordinal)
                   for entry in imports if entry.by_loader]
    # The loader loads every module named, also those that it patches nothing for.
    modules = sorted({entry.module for entry in imports})
    return ne.pack_program(ne.Module(module_name, DESCRIPTION, HEAP_SIZE, STACK_SIZE), image, relocations, resources,
                           modules)


@contextlib.contextmanager
def short_names(sources):
    """as86 refuses a source name longer than some 64 characters, so the tools run in a temporary folder where the
    checkout is the link "r". Yields the sources as the tools are to see them."""
    with tempfile.TemporaryDirectory() as folder:
        (Path(folder) / "r").symlink_to(ROOT, target_is_directory=True)
        here = Path.cwd()
        os.chdir(folder)
        try:
            yield [relative_to_link(Path(here, source).resolve()) for source in sources]
        finally:
            os.chdir(here)


def relative_to_link(source):
    try:
        return Path("r") / source.relative_to(ROOT)
    except ValueError:
        return source


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("system", choices=["dos", "win16"])
    parser.add_argument("output", type=Path)
    parser.add_argument("sources", type=Path, nargs="+", help="the start-up code first")
    parser.add_argument("-D", dest="defines", action="append", default=[])
    parser.add_argument("--module-name", default="EX")
    arguments = parser.parse_args()

    options = ["-Ir", *(f"-D{name}" for name in [f"SFX_{arguments.system.upper()}", *arguments.defines])]
    output = arguments.output.resolve()
    with short_names(arguments.sources) as sources:
        if arguments.system == "dos":
            program = build_dos(sources, Path(), options)
        else:
            program = build_win16(sources, Path(), options, arguments.module_name)
    output.write_bytes(program)


if __name__ == "__main__":
    main()
