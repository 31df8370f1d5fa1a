"""Lists every include of the program's code that runs against the order of its layers.

Usage: check_layers.py [ROOT]

Exits with 1 when there is one. Each layer includes only itself and those below it: platform, framework, codecs
and archive are the engine; ui, dialogs and app the window side, whose system layer in platform/ only the window
side includes.

Tests, benchmarks and the self-extractor stubs are no layers of the program and are not looked at.
"""

import re
import sys
from pathlib import Path

# Each layer with the layers it may include besides itself. resources/ holds the ids of strings, icons and
# windows, which every layer may name.
ENGINE_LAYERS = {
    "platform": {"resources"},
    "framework": {"platform", "resources"},
    "codecs": {"framework", "platform", "resources"},
    "archive": {"codecs", "framework", "platform", "resources"},
}
WINDOW_LAYERS = {
    "ui": {"framework", "platform", "resources"},
    "dialogs": {"ui", "archive", "codecs", "framework", "platform", "resources"},
    "app": {"dialogs", "ui", "archive", "codecs", "framework", "platform", "resources"},
}
LAYERS = ENGINE_LAYERS | WINDOW_LAYERS

# The system layer of the window side lies in platform/, but only the window side may include it.
WINDOW_SYSTEM = ("platform/window/", "platform/app/", "platform/com/")

# Single headers outside the layers that a layer may include.
ALLOWED_FILES = {
    # The plain-C layout of what lies between a stub and its archive, which the writer of extractors shares.
    "archive": {"sfx/engine/SfxLayout.h"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".cpp", ".c", ".inl"}


def layer_of(path):
    """The layer of a path from the root, or None for what lies in none."""
    top = path.split("/", 1)[0]
    return top if top in LAYERS else None


def is_allowed(source, included):
    """Whether the file source may include the file included; both are paths from the root."""
    own = layer_of(source)
    target = layer_of(included)
    if included in ALLOWED_FILES.get(own, set()):
        return True
    if target is None:
        # Third-party headers and the files of a folder that no layer includes.
        return included.split("/", 1)[0] not in {"tests", "bench", "sfx", "tools"}
    if own in ENGINE_LAYERS and included.startswith(WINDOW_SYSTEM):
        return source.startswith(WINDOW_SYSTEM)
    return target == own or target in LAYERS[own]


def find_includes(root):
    """Yields (path from the root, line number, included path) for every quoted include of the layers."""
    for layer in LAYERS:
        folder = root / layer
        if not folder.is_dir():
            continue
        for file in sorted(folder.rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            relative = file.relative_to(root).as_posix()
            text = file.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                if match := INCLUDE.match(line):
                    yield relative, number, match.group(1)


def check(root):
    """Answers the upward includes as lines of text."""
    upward = []
    for source, number, included in find_includes(root):
        if not is_allowed(source, included):
            upward.append(f"{source}:{number}: {layer_of(source)} includes {included}")
    return sorted(upward)


def main(arguments):
    root = Path(arguments[1] if len(arguments) > 1 else Path(__file__).resolve().parent.parent)
    upward = check(root)
    for line in upward:
        print(line)
    if upward:
        print(f"{len(upward)} includes run against the order of the layers (see docs/architecture.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
