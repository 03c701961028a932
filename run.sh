#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
mkdir -p build
log=build/run-build.log
if [ ! -f build/release/build.ninja ]; then
    echo "Configuring and building the release game (the first build takes a few minutes)..." >&2
    cmake --preset release >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
fi
cmake --build --preset release --target lumbrith >"$log" 2>&1 || { cat "$log" >&2; echo "The build failed (log: $log)." >&2; exit 1; }
headless=0
for arg in "$@"; do
    case "$arg" in --headless|balance|check-content|--help|-h) headless=1 ;; esac
done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "No display found: run with --headless (for example ./run.sh --headless --seconds 5 --screenshot shot.png)." >&2
    exit 1
fi
exec build/release/app/lumbrith "$@"
