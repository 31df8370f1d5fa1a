#!/usr/bin/env bash
# Adds a fuzzer's input to the regression corpus: scripts/keep-input.sh TARGET FILE NAME DESCRIPTION [ERROR]
set -euo pipefail
source "$(dirname "$0")/env.sh"

: "${4:?usage: scripts/keep-input.sh TARGET FILE NAME DESCRIPTION [ERROR]}"
{
    printf '# %s\ntarget: %s\nerror:%s\n\n' "$4" "$1" "${5:+ $5}"
    gzip -9n <"$2" | base64
} >"$ROOT/tests/hostile/corpus/$3.txt"
