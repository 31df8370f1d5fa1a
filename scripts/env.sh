# shellcheck shell=bash
# Sourced by the other scripts: where things live, and the Wine and X sessions.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build

export WINEPREFIX=$BUILD/wine WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
# No .NET or browser download prompts, and no menu entries in the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export LC_ALL=${QUORLEN_LOCALE:-C.UTF-8}

# Builds a configuration of CMakePresets.json: build CONFIG [TARGET...]
build() {
    local config=$1
    shift
    [ -f "$BUILD/$config/build.ninja" ] || cmake -S "$ROOT" --preset "$config" --log-level=WARNING
    cmake --build "$BUILD/$config" ${1:+--target "$@"}
}

# Gives the rest of the calling script a private X display and a warm wineserver.
start_wine_session() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    trap stop_wine_session EXIT
    until [ -s "$display_file" ]; do
        kill -0 "$XVFB_PID"
        sleep 0.1
    done
    DISPLAY=:$(cat "$display_file")
    export DISPLAY
    rm -f "$display_file"

    # A server left from another session would still point at that session's display.
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    # Wine's services inherit the first client's output; keep them off the tests' pipes.
    wine wineboot </dev/null >/dev/null 2>&1
}

stop_wine_session() {
    wineserver -k 2>/dev/null || true
    kill "$XVFB_PID" 2>/dev/null || true
}
