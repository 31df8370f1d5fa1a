#!/usr/bin/env bash
# Builds one configuration: scripts/build.sh native|win32|fuzz|bench [TARGET...]
set -euo pipefail
source "$(dirname "$0")/env.sh"

"$ROOT/scripts/setup.sh"
build "$@"
