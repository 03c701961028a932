#!/bin/sh
# Peak memory of a 60-second headless run at 540x960: the terms accepted by the script, then a tap on the
# tree every 0.1 s. Prints the whole process's maximum resident set size in MB (goal: at most 120 MB).
# Usage: tools/measure_memory.sh [path/to/lumbrith]   (default: build/release/app/lumbrith)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/release/app/lumbrith"}
if [ ! -x /usr/bin/time ]; then
    echo "error: /usr/bin/time is missing; install the Debian package 'time'" >&2
    exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/data"
cat >"$work/play.txt" <<'SCRIPT'
0.1 press TermServiceToggle
0.2 press TermPrivacyToggle
0.3 press TermAgreeButton
3 every 0.1 tap 0.5 0.6
SCRIPT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/time.txt" "$game" --headless \
    --seconds 60 --seed 7 --size 540x960 --script "$work/play.txt" --data-dir "$work/data" \
    --screenshot "$work/last.png"
kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")
echo "peak resident set size: $kb kB ($((kb / 1024)) MB)"
