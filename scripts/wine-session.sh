#!/usr/bin/env bash
# Runs a command with the tests' X display and warm wineserver, for example one test under Wine:
#   scripts/wine-session.sh wine build/win32/tests/framework_tests.exe --gtest_filter='Paths.*'
set -euo pipefail
source "$(dirname "$0")/env.sh"

start_wine_session
"$@"
