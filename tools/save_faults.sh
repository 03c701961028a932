#!/usr/bin/env bash
# Plays the headless game on folders the system will not let it save in, as players' machines do: a full
# disk (a small memory disk, filled) and a read-only folder (the same disk mounted read-only). For each,
# the game must play, show the notice (a screenshot of the last frame is kept for a look), leave the save
# exactly as it was, and end with status 3 and one line saying so. Needs root (mount); says so otherwise.
# Usage: tools/save_faults.sh [path/to/lumbrith] [folder for the screenshots]
#        (defaults: build/release/app/lumbrith, a new temporary folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/release/app/lumbrith"}
shots=${2:-$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-faults-shots-XXXXXX")}
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-faults-XXXXXX")
disk="$work/disk"
mkdir "$disk"
cleanup() { umount "$disk" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
if ! mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null; then
    echo "skipped: this machine does not allow mounting a small disk (run as root)"
    exit 0
fi

failures=0
# play NAME LOCALE: runs the game on the disk and checks what it left.
play() {
    local name=$1 locale=$2
    local before status
    before=$(sha256sum "$disk/R2FtZURhdGE=" | cut -d' ' -f1)
    status=0
    "$game" --headless --seconds 5 --seed 7 --locale "$locale" --data-dir "$disk" \
        --screenshot "$shots/$name.png" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    local after lines said
    after=$(sha256sum "$disk/R2FtZURhdGE=" | cut -d' ' -f1)
    said=$(grep -c 'error: the last save failed' "$work/$name.err" || true)
    lines=$(grep -c 'the data folder cannot take the save\|saving has started to fail' "$work/$name.err" || true)
    local verdict=ok
    if [ "$status" -ne 3 ] || [ "$before" != "$after" ] || [ "$said" -ne 1 ] || [ "$lines" -ne 1 ]; then
        verdict=FAILED
        failures=$((failures + 1))
        cat "$work/$name.err" >&2
    fi
    echo "$name: status $status, save untouched $([ "$before" = "$after" ] && echo yes || echo no)," \
        "failure lines $lines, final line $said, notice in $shots/$name.png: $verdict"
}

cp "$root/tests/fixtures/saves/terms-accepted.sav" "$disk/R2FtZURhdGE="
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
play full-disk en-US

rm -f "$disk/filler"
mount -o remount,ro "$disk"
play read-only-folder ja-JP

echo "screenshots in $shots"
[ "$failures" -eq 0 ]
