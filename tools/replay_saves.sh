#!/bin/sh
# Plays the same headless games from the same saves and prints the SHA-256 of each resulting save file, so
# two builds can be compared: a change that must not alter play gives the same hashes before and after.
# Each game starts from a fixture save (seed 7), switches auto swings on, taps the tree every 0.1 s and
# stops after 120 s or 600 s of game time.
# Usage: tools/replay_saves.sh [path/to/lumbrith]   (default: build/release/app/lumbrith)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/release/app/lumbrith"}
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-replay-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cat >"$work/play.txt" <<'SCRIPT'
1 press AutoButton
2 every 0.1 tap 0.5 0.6
SCRIPT
for save in terms-accepted veteran; do
    for seconds in 120 600; do
        data="$work/$save-$seconds"
        mkdir "$data"
        cp "$root/tests/fixtures/saves/$save.sav" "$data/R2FtZURhdGE="
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --seconds "$seconds" --seed 7 \
            --size 540x960 --script "$work/play.txt" --data-dir "$data" >"$work/log.txt" 2>&1 ||
            { cat "$work/log.txt" >&2; exit 1; }
        hash=$(sha256sum "$data/R2FtZURhdGE=" | cut -d' ' -f1)
        echo "$save ${seconds}s $hash"
    done
done
