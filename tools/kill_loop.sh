#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments of play and starts it again on the same folder,
# as a phone that loses power or a system that ends the app would. After every kill the save must be a
# whole record (never torn) of the same game (never a new one), and every start must remove the
# temporary files the killed run left behind. Prints the counts; fails when any of them is not 0.
# Usage: tools/kill_loop.sh [--runs N] [--max-delay SECONDS] [path/to/lumbrith]
#        (defaults: 300 runs, kills within 1.5 s of the start, build/release/app/lumbrith)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=300
maxDelay=1.5
game="$root/build/release/app/lumbrith"
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --max-delay) maxDelay=$2; shift 2 ;;
        *) game=$1; shift ;;
    esac
done
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 2; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-killloop-XXXXXX")
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir "$data"
cp "$root/tests/fixtures/saves/terms-accepted.sav" "$data/R2FtZURhdGE="
printf '1 press AutoButton\n2 every 0.1 tap 0.5 0.6\n' >"$work/play.txt"

# Prints "ok EARNED", "torn" or "new" for the save file: a whole record of the same game has its 57 fields,
# its terms accepted and at least the gold earned it had at the last look.
check_save() {
    python3 - "$data/R2FtZURhdGE=" "$1" <<'PY'
import base64, json, sys
try:
    raw = open(sys.argv[1], 'rb').read()
    record = json.loads(base64.b64decode(raw, validate=True).decode('utf-8'))
    assert isinstance(record, dict) and len(record) == 57
except Exception:
    print('torn'); sys.exit()
if record.get('termAgreement') is not True or record.get('earnedGold', 0) < int(sys.argv[2]):
    print('new'); sys.exit()
print('ok', record['earnedGold'])
PY
}

temps() { find "$data" -maxdepth 1 -type f -name '*.tmp-*' | wc -l; }

torn=0 new=0 leftByKills=0 survivedStart=0 started=0 earned=0 previousPid=
for ((i = 1; i <= runs; i++)); do
    "$game" --headless --seconds 100000 --seed "$i" --script "$work/play.txt" --data-dir "$data" \
        >"$work/run.log" 2>&1 &
    pid=$!
    delay=$(awk -v max="$maxDelay" -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.05 + (max - 0.05) * r / 32767 }')
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A run that got as far as its translations had its data folder prepared: the leftovers of the run
    # before must be gone (its own may be there: it was killed mid-save).
    if grep -q 'translations:' "$work/run.log"; then
        started=$((started + 1))
        if [ -n "$previousPid" ]; then
            survivedStart=$((survivedStart + $(find "$data" -maxdepth 1 -type f -name "*.tmp-$previousPid-*" | wc -l)))
        fi
    fi
    leftByKills=$((leftByKills + $(find "$data" -maxdepth 1 -type f -name "*.tmp-$pid-*" | wc -l)))
    previousPid=$pid
    read -r state value < <(check_save "$earned")
    case "$state" in
        ok) earned=$value ;;
        torn) torn=$((torn + 1)); echo "run $i: torn save" >&2 ;;
        new) new=$((new + 1)); echo "run $i: a new game" >&2 ;;
    esac
done

# One more start, played to its end: it must leave no temporary file and the same game.
"$game" --headless --seconds 1 --seed 1 --data-dir "$data" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
afterLastStart=$(temps)
read -r state value < <(check_save "$earned")
[ "$state" = ok ] || { [ "$state" = torn ] && torn=$((torn + 1)) || new=$((new + 1)); }
aside=$(find "$data" -maxdepth 1 -name 'R2FtZURhdGE=.unreadable-*' | wc -l)

echo "runs $runs (killed after start-up: $started), torn saves $torn, new games $new, saves set aside $aside"
echo "temporary files left by kills $leftByKills, left after the next start $((survivedStart + afterLastStart))"
echo "gold earned by the end: $value"
[ "$torn" -eq 0 ] && [ "$new" -eq 0 ] && [ "$aside" -eq 0 ] && [ $((survivedStart + afterLastStart)) -eq 0 ]
