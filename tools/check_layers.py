"""Lists every include of the program's code that runs against the order of its layers.

Usage: check_layers.py [ROOT]

Exits with 1 when there is one. The engine's layers are held strictly: platform, framework, codecs and archive
each include only themselves and those below. The window side (ui, dialogs, app) is held to its order as well,
except for the includes of KNOWN_UPWARD, which are left from before and go as that side is put in order; any
other upward include fails. An entry of the list that no longer occurs is reported, so that it can go too.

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

# The upward includes of the window side that are still there, as (including file, included file).
KNOWN_UPWARD = {
    ("dialogs/add/AddToArchiveDlg.cpp", "app/documents/ArchiverDocument.h"),
    ("dialogs/add/AddToArchiveDlg.cpp", "app/templates/ArcDocTemplate.h"),
    ("dialogs/add/ConvertDialog.cpp", "app/templates/ArcDocTemplate.h"),
    ("dialogs/add/ConvertDialog.h", "app/controls/DocTemplateListBox.h"),
    ("dialogs/preferences/PreferencesAssociatePage.cpp", "app/QuorlenApplication.h"),
    ("dialogs/preferences/PreferencesAssociatePage.cpp", "app/manager/KelDocManager.h"),
    ("dialogs/preferences/PreferencesAssociatePage.cpp", "app/templates/ArcDocTemplate.h"),
    ("dialogs/preferences/PreferencesDocTemplateView.cpp", "app/documents/UpdateHints.h"),
    ("dialogs/preferences/PreferencesDocTemplateView.cpp", "app/templates/ArcDocTemplate.h"),
    ("dialogs/preferences/PreferencesDocTemplateView.cpp", "app/views/BiView.h"),
    ("dialogs/preferences/PreferencesDocTemplateView.cpp", "app/views/DirectoryView.h"),
    ("dialogs/preferences/PreferencesGeneralPage.cpp", "app/QuorlenApplication.h"),
    ("dialogs/preferences/PreferencesGeneralPage.cpp", "app/frames/MainFrame.h"),
    ("dialogs/preferences/PreferencesGeneralPage.cpp", "app/manager/KelDocManager.h"),
    ("dialogs/preferences/PreferencesNewDocumentPage.cpp", "app/QuorlenApplication.h"),
    ("dialogs/preferences/PreferencesNewDocumentPage.cpp", "app/views/BiView.h"),
    ("dialogs/preferences/PreferencesNewDocumentPage.cpp", "app/views/DirectoryView.h"),
    ("dialogs/preferences/PreferencesNewDocumentPage.h", "app/views/FileView.h"),
    ("dialogs/wizard/ArchiveWizard.cpp", "app/progress/GUIProgressManager.h"),
    ("dialogs/wizard/WizardArchive.cpp", "app/documents/ArchiverDocument.h"),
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


def check(root, known=KNOWN_UPWARD):
    """Answers the upward includes as lines of text, and the entries of known that no longer occur."""
    upward = []
    seen = set()
    for source, number, included in find_includes(root):
        if is_allowed(source, included):
            continue
        # The engine is held strictly, whatever the list says.
        if (source, included) in known and layer_of(source) in WINDOW_LAYERS:
            seen.add((source, included))
            continue
        upward.append(f"{source}:{number}: {layer_of(source)} includes {included}")
    return sorted(upward), sorted(known - seen)


def main(arguments):
    root = Path(arguments[1] if len(arguments) > 1 else Path(__file__).resolve().parent.parent)
    upward, gone = check(root)
    for source, included in gone:
        print(f"note: {source} no longer includes {included}: take it off KNOWN_UPWARD in {Path(__file__).name}")
    for line in upward:
        print(line)
    if upward:
        print(f"{len(upward)} includes run against the order of the layers (see docs/architecture.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
