#!/usr/bin/env bash
# Sets up, builds and runs every test: scripts/test.sh [CONFIG...] [-- CTEST-OPTION...]
set -euo pipefail
source "$(dirname "$0")/env.sh"

configs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    configs+=("$1")
    shift
done
[ $# -eq 0 ] || shift
[ ${#configs[@]} -gt 0 ] || configs=(native win32 fuzz bench)

"$ROOT/scripts/setup.sh"
for config in "${configs[@]}"; do
    build "$config"
done
[[ " ${configs[*]} " != *" win32 "* ]] || start_wine_session

failed=()
for config in "${configs[@]}"; do
    echo "== Tests of the $config build"
    ctest --test-dir "$BUILD/$config" --output-on-failure --no-tests=error --timeout 1200 \
        --parallel "$(nproc)" "$@" || failed+=("$config")
done
# The window tests keep bitmaps of what they showed; pictures that any viewer opens sit beside them.
if compgen -G "$BUILD/win32/screenshots/*.bmp" >/dev/null; then
    mogrify -format png "$BUILD"/win32/screenshots/*.bmp
fi
if [ ${#failed[@]} -gt 0 ]; then
    echo "Failed: ${failed[*]}"
    exit 1
fi
