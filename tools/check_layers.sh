#!/usr/bin/env bash
# Fails when an include runs against the layers: the engine includes nothing of the game or the app, and
# the game reaches SDL, Box2D, libcurl and ICU only through the engine's headers.
# Checks every C++ file under engine/ and game/, committed or not.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The game's own folders are on the include path, so a game header may be named without "game/".
gameRoots=$(find game -mindepth 1 -maxdepth 1 \( -type d -o -name '*.h' \) -printf '%f\n' | paste -sd'|')
engineBad="^\s*#\s*include\s*[\"<](game/|app/|(${gameRoots})([/\">]))"
gameBad='^\s*#\s*include\s*[<"](SDL[^/]*\.h|SDL2/|box2d/|curl/|unicode/)'

mapfile -t engineFiles < <(git ls-files --cached --others --exclude-standard -- 'engine/*.h' 'engine/*.cpp')
mapfile -t gameFiles < <(git ls-files --cached --others --exclude-standard -- 'game/*.h' 'game/*.cpp')

status=0
if found=$(grep -HnE "$engineBad" "${engineFiles[@]}"); then
    echo "The engine includes the game or the app:" >&2
    echo "$found" >&2
    status=1
fi
if found=$(grep -HnE "$gameBad" "${gameFiles[@]}"); then
    echo "The game includes a platform library directly (use the engine's headers):" >&2
    echo "$found" >&2
    status=1
fi
exit "$status"
