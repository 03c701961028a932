#!/usr/bin/env python3
"""Prints a table of every WAV under content/sounds: length, peak and RMS level, DC offset, clipped samples,
and for loops the jump across the seam compared with the loudest step inside the loop.

    python3 tools/sounds/measure.py [DIR]
"""

import math
import sys
import wave
from array import array
from pathlib import Path


def read(path):
    with wave.open(str(path), "rb") as w:
        frames = array("h", w.readframes(w.getnframes()))
        if sys.byteorder == "big":
            frames.byteswap()
        return w.getframerate(), w.getnchannels(), frames


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -120.0


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "content" / "sounds"
    loops = {"bgmAudioClip", "challengeBgmAudioClip", "forestBgmAudioClip", "caveBgmAudioClip",
             "infinityBgmAudioClip", "spinSound"}
    total = 0
    print("| file | s | peak dBFS | RMS dBFS | DC | clipped | seam/max step |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for path in sorted(root.rglob("*.wav")):
        rate, ch, x = read(path)
        total += path.stat().st_size
        n = len(x)
        peak = max(abs(v) for v in x) / 32768.0
        rms = math.sqrt(sum(v * v for v in x) / n) / 32768.0
        dc = sum(x) / n / 32768.0
        clipped = sum(1 for v in x if v >= 32767 or v <= -32767)
        seam = ""
        if path.stem in loops:
            steps = max(abs(x[i + 1] - x[i]) for i in range(n - 1))
            seam = "%.3f" % (abs(x[0] - x[-1]) / max(1, steps))
        print("| %s | %.2f | %.1f | %.1f | %.5f | %d | %s |" % (path.relative_to(root), n / ch / rate, db(peak),
                                                             db(rms), dc, clipped, seam))
    print("\ntotal %.2f MB" % (total / 1e6))


if __name__ == "__main__":
    main()
