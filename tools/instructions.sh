#!/bin/sh
# Counts the instructions a headless game costs, with valgrind's callgrind: the figure to compare across
# commits, because instruction counts do not move with the load of a shared machine as wall times do.
# The scenario: tests/fixtures/saves/terms-accepted.sav, seed 7, a tap on the tree every 0.1 s, played for
# SECONDS of game time (default 300). Start-up is a run of 0 s (start, first frame, end); the cost per
# simulated second is what the long run costs beyond that, divided by its seconds.
# Prints start-up, the total, the cost per simulated second, and the ten functions of the frame loop with the
# most instructions (themselves and their callees; the loop's own frames left out), then the ten with the
# most instructions of their own.
# Usage: tools/instructions.sh [path/to/lumbrith] [SECONDS]   (default: build/release/app/lumbrith 300)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/release/app/lumbrith"}
seconds=${2:-300}
command -v valgrind >/dev/null || { echo "instructions.sh: valgrind is missing (tools/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-instructions-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
echo "0.5 every 0.1 tap 0.5 0.6" >"$work/play.txt"

# Runs the scenario for $1 seconds under callgrind, with any further callgrind options; the profile goes to
# $work/$1$2.out.
profile() {
    run_for=$1
    tag=${2:-}
    [ $# -ge 2 ] && shift 2 || shift 1
    data="$work/data-$run_for$tag"
    mkdir "$data"
    cp "$root/tests/fixtures/saves/terms-accepted.sav" "$data/R2FtZURhdGE="
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=callgrind \
        --callgrind-out-file="$work/$run_for$tag.out" "$@" \
        "$game" --headless --seconds "$run_for" --seed 7 --size 540x960 --script "$work/play.txt" \
        --data-dir "$data" >"$work/log-$run_for$tag.txt" 2>&1 || { cat "$work/log-$run_for$tag.txt" >&2; exit 1; }
}

# The ten most costly functions of a profile, as "instructions  name".
top() {
    callgrind_annotate "$@" 2>/dev/null | grep -E '^ *[0-9,]+ +\(' | grep -v 'PROGRAM TOTALS' |
        sed -E 's/^ *([0-9,]+) +\([^)]*\) +/\1  /; s/ \[[^]]*\]$//; s/^([0-9,]+  )(\?\?\?|\.?\/[^:]*):/\1/' |
        grep -vE '  (0x[0-9a-f]+|main|\(below main\)|__libc_start_main.*|RunGame\(.*|engine::Engine::Run\(\)|engine::Engine::Step\(float\)|engine::FrameStepper::Run\(.*)$' |
        cut -c1-140 | head -10
}

# The run's total from the profile's summary line.
total() {
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/$1.out"
}

profile 0
profile "$seconds"
profile "$seconds" -loop --toggle-collect='engine::Engine::Run()'
startup=$(total 0)
whole=$(total "$seconds")
echo "start-up: $startup instructions"
echo "${seconds} s run: $whole instructions"
awk -v w="$whole" -v s="$startup" -v n="$seconds" \
    'BEGIN { printf "per simulated second: %.3f M instructions\n", (w - s) / n / 1e6 }'
echo "top ten of the frame loop, callees included:"
top --inclusive=yes "$work/$seconds-loop.out"
echo "top ten of the frame loop, own instructions:"
top "$work/$seconds-loop.out"
