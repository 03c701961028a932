#!/bin/sh
# What a real window costs the machine: starts the game in a window on a virtual X display (Xvfb), plays
# SECS seconds with auto swings from a fixture save and reports the game process's CPU time (utime + stime
# of all its threads, from /proc/PID/stat) as a share of one core, its peak resident memory (VmHWM) and the
# display server's CPU share over the same seconds. Each binary is measured with the renderer it chooses,
# with the other renderer (LUMBRITH_RENDERER=accelerated or =software) and with its window hidden (unmapped,
# as a minimised window is). A second binary (e.g. main's release build) is measured in the same run; a
# build that knows no LUMBRITH_RENDERER just runs its one renderer again (a measure of the noise).
# Usage: tools/window_cost.sh [GAME] [OTHER_GAME] [SECS]   (default: build/release/app/lumbrith, none, 60)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$root/build/release/app/lumbrith"}
other=${2:-}
secs=${3:-60}
warmup=3
for tool in Xvfb python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "error: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/lumbrith-window-XXXXXX")
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "error: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

printf '1 press AutoButton\n' >"$work/play.txt"

# Unmaps the game's top-level window (named Lumbrith): the window is hidden, as when minimised.
cat >"$work/hide.py" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("no display")
root, parent = ctypes.c_ulong(), ctypes.c_ulong()
children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
x.XQueryTree(d, x.XDefaultRootWindow(d), ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
             ctypes.byref(count))
hidden = 0
for i in range(count.value):
    name = ctypes.c_char_p()
    if x.XFetchName(d, children[i], ctypes.byref(name)) and name.value == b"Lumbrith":
        x.XUnmapWindow(d, children[i])
        hidden += 1
x.XSync(d, 0)
sys.exit(0 if hidden else "no Lumbrith window")
PY

ticks=$(getconf CLK_TCK)
# utime + stime of the whole process (all its threads, live and ended), in clock ticks.
cpu() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# measure LABEL GAME RENDERER HIDE
measure() {
    data="$work/data-$$-$(date +%s%N)"
    mkdir "$data"
    cp "$root/tests/fixtures/saves/terms-accepted.sav" "$data/R2FtZURhdGE="
    LUMBRITH_RENDERER="$3" SDL_AUDIODRIVER=dummy "$2" --seed 7 --size 540x960 --script "$work/play.txt" \
        --data-dir "$data" >"$work/game.log" 2>&1 &
    gpid=$!
    sleep "$warmup"
    if [ "$4" = hide ]; then
        python3 "$work/hide.py" || echo "warning: the window could not be hidden" >&2
    fi
    g0=$(cpu "$gpid")
    x0=$(cpu "$xpid")
    sleep "$secs"
    g1=$(cpu "$gpid")
    x1=$(cpu "$xpid")
    hwm=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$gpid/status")
    # Where the resident memory is at the end: the heap and other private pages, mapped files (code and
    # libraries), shared memory (the window's pixels).
    kinds=$(awk '/^Rss(Anon|File|Shmem):/ { printf "%s %d MB ", substr($1, 4, length($1) - 4), $2 / 1024 }' \
        "/proc/$gpid/status")
    kill "$gpid"
    wait "$gpid" 2>/dev/null || true
    gpid=""
    drawn=$(sed -n 's/.*window drawn by \(.*\)$/\1/p' "$work/game.log" | head -n1)
    first=$(sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p' "$work/game.log" | head -n1)
    awk -v l="$1" -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v t="$ticks" -v s="$secs" -v m="$hwm" \
        -v d="${drawn:-renderer not logged}" -v f="${first:--}" -v k="$kinds" 'BEGIN {
        printf "%-38s cpu %5.1f %% of a core, peak rss %3d MB (%s), display server %4.1f %%, first frame %s ms, %s\n",
            l, 100 * g / t / s, m / 1024, k, 100 * x / t / s, f, d }'
}

run_all() {
    name=$1
    bin=$2
    measure "$name: chosen renderer" "$bin" "" show
    chosen=$(sed -n 's/.*window drawn by \(.*\)$/\1/p' "$work/game.log" | head -n1)
    case "$chosen" in
        software*) flip=accelerated ;;
        *) flip=software ;;
    esac
    measure "$name: LUMBRITH_RENDERER=$flip" "$bin" "$flip" show
    measure "$name: hidden window" "$bin" "" hide
}

echo "$secs s of auto swings in a 540x960 window on Xvfb $DISPLAY"
[ -n "$other" ] && run_all "other" "$other"
run_all "this" "$game"
