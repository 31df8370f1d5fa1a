"""Fails the build when a stub could not find the archive behind it."""

import argparse
from pathlib import Path

import layout

# A stub searches its own file from the first byte for these.
SIGNATURES = [layout.SETTINGS_MAGIC, layout.LOCAL_HEADER]


def find_faults(stub, last_offset, reserve):
    faults = [f"it contains the signature {signature!r}" for signature in SIGNATURES if signature in stub]
    if len(stub) + reserve > last_offset:
        faults.append(f"its {len(stub)} bytes leave less than {reserve} in front of offset {last_offset}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("stub", type=Path)
    parser.add_argument("last_offset", type=int, help="the last offset at which the stub finds a local header")
    parser.add_argument("reserve", type=int, help="the room to leave for the settings")
    arguments = parser.parse_args()

    faults = find_faults(arguments.stub.read_bytes(), arguments.last_offset, arguments.reserve)
    if faults:
        # Left in place, it would pass for up to date in the next build.
        arguments.stub.unlink()
        raise SystemExit(f"{arguments.stub}: {'; '.join(faults)}")


if __name__ == "__main__":
    main()
