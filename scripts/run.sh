#!/usr/bin/env bash
# Runs Quorlen32.exe under Wine with the given arguments, building it first when needed.
set -euo pipefail
source "$(dirname "$0")/env.sh"

mkdir -p "$BUILD"
if ! "$ROOT/scripts/build.sh" win32 Quorlen32 >"$BUILD/run.log" 2>&1; then
    cat "$BUILD/run.log" >&2
    exit 125
fi
exec wine "$BUILD/win32/Quorlen32.exe" "$@"
