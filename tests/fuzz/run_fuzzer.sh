#!/usr/bin/env bash
# What a test of add_fuzzer runs: run_fuzzer.sh PROGRAM WORK-FOLDER DICTIONARY MAX-LENGTH SEED-COMMAND...
# scripts/fuzz.sh sets FUZZ_SECONDS, for a run that goes on from the corpus of the earlier ones.
set -euo pipefail

program=$1 work=$2 dictionary=$3 max_length=$4
shift 4

if [ -n "${FUZZ_SECONDS:-}" ]; then
    corpus=$work/corpus
    options=(-max_total_time="$FUZZ_SECONDS")
else
    corpus=$work/test-corpus
    options=(-max_total_time=60 -seed=1 -verbosity=0)
    rm -rf "$corpus"
fi

rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/failures" "$corpus"
"$@" "$work/seeds"

# Freed memory that ASan holds back counts as in use. The time-out is wall-clock time, hence generous.
export ASAN_OPTIONS=quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1
exec "$program" "${options[@]}" -dict="$dictionary" -max_len="$max_length" -timeout=60 -rss_limit_mb=1024 \
    -malloc_limit_mb=64 -entropic_scale_per_exec_time=1 -print_final_stats=1 \
    -artifact_prefix="$work/failures/" "$corpus" "$work/seeds"
