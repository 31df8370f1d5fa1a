#!/usr/bin/env bash
# Builds and runs the benchmarks: scripts/bench.sh [--no-wine] [--runs N] [--only REGEX]. See bench/README.md.
# --no-wine also leaves out the 32-bit build of the benchmark.
set -euo pipefail
source "$(dirname "$0")/env.sh"

INPUTS=$BUILD/bench/inputs

"$ROOT/scripts/setup.sh"
build bench bench >&2
[ "$INPUTS" -nt "$ROOT/bench/make_inputs.py" ] || /usr/bin/python3 "$ROOT/bench/make_inputs.py" "$INPUTS"

program=()
if [ "${1:-}" = --no-wine ]; then
    shift
else
    build win32 Quorlen32 bench >&2
    start_wine_session
    program=(--program "$BUILD/win32/Quorlen32.exe")
fi

echo 'The engine for Linux:'
"$BUILD/bench/bench/bench" --inputs "$INPUTS" "${program[@]}" "$@"

if [ ${#program[@]} -gt 0 ]; then
    echo
    echo 'The product, 32-bit under Wine, with the references in its process:'
    wine "$BUILD/win32/bench/bench.exe" --inputs "$INPUTS" "$@"
fi

if [ ${#program[@]} -gt 0 ] && [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    echo
    echo 'This machine emulates i386 code, so the lines "program" mostly measure the emulator. Go by "engine".'
fi
