#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/setup.sh
if [ ! -f build/release/build.ninja ]; then
    cmake --preset release >/dev/null
fi
cmake --build --preset release >/dev/null
headless=0
for arg in "$@"; do
    case "$arg" in --headless|balance|check-content|--help|-h) headless=1 ;; esac
done
if [ "$headless" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: run with --headless (for example ./run.sh --headless --seconds 5 --screenshot shot.png)." >&2
    exit 1
fi
exec build/release/app/lumbrith "$@"
