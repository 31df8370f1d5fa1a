#!/usr/bin/env bash
# Runs one fuzzer for longer than the tests do: scripts/fuzz.sh TARGET SECONDS
set -euo pipefail
source "$(dirname "$0")/env.sh"

usage="usage: scripts/fuzz.sh TARGET SECONDS"
target=${1:?$usage}
export FUZZ_SECONDS=${2:?$usage}

"$ROOT/scripts/build.sh" fuzz
ctest --test-dir "$BUILD/fuzz" --verbose --no-tests=error --timeout 0 -R "^fuzz_$target\$"
