"""Small synthesis kit for the game's sounds: oscillators, envelopes, filters, delays and a WAV writer.

Everything works on plain lists of floats at one sample rate, so the generator needs nothing beyond the
standard library and gives the same bytes on every run.
"""

import math
import random
import sys
import wave
from array import array

SR = 22050
TAU = 2.0 * math.pi


def n_of(seconds):
    return int(round(seconds * SR))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def zeros(n):
    return [0.0] * n


def rng_for(name):
    """A random source seeded by the sound's name, so each sound is the same whatever else changes."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


# --- mixing ---


def add_into(dst, src, start=0, gain=1.0, wrap=False):
    """Adds src into dst at sample `start`; with wrap, what runs past the end comes round to the start."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain
    return dst


def mul(x, y):
    return [a * b for a, b in zip(x, y)]


def scale(x, g):
    return [a * g for a in x]


def mix(*parts):
    n = max(len(p) for p in parts)
    out = zeros(n)
    for p in parts:
        add_into(out, p)
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


# --- envelopes ---


def taper(x, seconds=0.01):
    """Brings the last samples smoothly to zero, so a sound cut short does not click."""
    m = min(len(x) // 4, n_of(seconds))
    n = len(x)
    for i in range(m):
        x[n - 1 - i] *= i / m
    return x


def env_perc(n, attack, tau):
    """A linear rise over `attack` seconds, then an exponential fall with time constant `tau`, tapered
    to zero at the end."""
    a = max(1, n_of(attack))
    out = zeros(n)
    k = math.exp(-1.0 / (tau * SR))
    level = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = level
            level *= k
    return taper(out)


def env_adsr(n, attack, decay, sustain, release):
    a = max(1, n_of(attack))
    d = max(1, n_of(decay))
    r = max(1, n_of(release))
    hold_end = max(a + d, n - r)
    out = zeros(n)
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        if i >= hold_end:
            v *= max(0.0, 1.0 - (i - hold_end) / r)
        out[i] = v
    return out


def env_bell(n, peak=0.5, power=2.0):
    """A smooth hump from 0 to 1 and back, its top at `peak` (fraction of the length)."""
    out = zeros(n)
    p = max(1, int(n * peak))
    for i in range(n):
        if i < p:
            t = i / p
        else:
            t = 1.0 - (i - p) / max(1, n - p)
        out[i] = math.sin(0.5 * math.pi * t) ** power
    return out


def glide(n, f0, f1, curve="exp"):
    """A list of per-sample frequencies from f0 to f1."""
    out = zeros(n)
    for i in range(n):
        t = i / max(1, n - 1)
        out[i] = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
    return out


# --- oscillators ---


def osc(freq, n, wave_="sin", phase=0.0):
    """An oscillator; `freq` is a number or a per-sample list. Waves: sin, tri, saw, square (naive)."""
    out = zeros(n)
    ph = phase
    const = not isinstance(freq, list)
    for i in range(n):
        f = freq if const else freq[i]
        if wave_ == "sin":
            out[i] = math.sin(ph)
        else:
            t = (ph / TAU) % 1.0
            if wave_ == "tri":
                out[i] = 4.0 * abs(t - 0.5) - 1.0
            elif wave_ == "saw":
                out[i] = 2.0 * t - 1.0
            else:
                out[i] = 1.0 if t < 0.5 else -1.0
        ph += TAU * f / SR
    return out


def partials(f, n, spec, phase_rng=None):
    """Additive tone: spec is a list of (frequency ratio, amplitude, decay time constant or None)."""
    out = zeros(n)
    for ratio, amp, tau in spec:
        fr = f * ratio
        if fr >= SR * 0.45:
            continue
        w = TAU * fr / SR
        ph = phase_rng.random() * TAU if phase_rng else 0.0
        k = math.exp(-1.0 / (tau * SR)) if tau else 1.0
        level = amp
        for i in range(n):
            out[i] += level * math.sin(ph + w * i)
            level *= k
    return out


def bl_saw(freq, n, top=6000.0):
    """A band-limited sawtooth by summed harmonics; `freq` is a number or a per-sample list."""
    out = zeros(n)
    ph = 0.0
    const = not isinstance(freq, list)
    for i in range(n):
        f = freq if const else freq[i]
        k_max = max(1, int(top / max(f, 1.0)))
        s = 0.0
        for k in range(1, k_max + 1):
            s += math.sin(k * ph) / k
        out[i] = s * 0.6
        ph += TAU * f / SR
        if ph > TAU * 1000:
            ph -= TAU * 1000
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# --- filters ---


def lowpass1(x, fc):
    a = 1.0 - math.exp(-TAU * fc / SR)
    y = 0.0
    out = zeros(len(x))
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass1(x, fc):
    a = math.exp(-TAU * fc / SR)
    out = zeros(len(x))
    px = 0.0
    py = 0.0
    for i, v in enumerate(x):
        py = a * (py + v - px)
        px = v
        out[i] = py
    return out


def svf(x, fc, q=0.7, mode="bp"):
    """A state-variable filter (trapezoidal, stable when swept); `fc` is a number or a per-sample list."""
    out = zeros(len(x))
    ic1 = 0.0
    ic2 = 0.0
    k = 1.0 / q
    const = not isinstance(fc, list)
    if const:
        g = math.tan(math.pi * min(fc, SR * 0.49) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
    for i, v in enumerate(x):
        if not const:
            g = math.tan(math.pi * min(fc[i], SR * 0.49) / SR)
            a1 = 1.0 / (1.0 + g * (g + k))
        v1 = a1 * (ic1 + g * (v - ic2))
        v2 = ic2 + g * v1
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "bp":
            out[i] = v1 * k  # unity gain at the centre
        elif mode == "lp":
            out[i] = v2
        else:
            out[i] = v - k * v1 - v2
    return out


def resonator(n, f, tau, amp=1.0, phase=0.0):
    """A decaying sine: the ring of one body mode."""
    out = zeros(n)
    w = TAU * f / SR
    k = math.exp(-1.0 / (tau * SR))
    level = amp
    for i in range(n):
        out[i] = level * math.sin(phase + w * i)
        level *= k
    return taper(out)


# --- delays ---


def echo(x, delay, feedback, wet, tail=0.0):
    d = max(1, n_of(delay))
    out = x + zeros(n_of(tail))
    buf = list(out)
    for i in range(d, len(buf)):
        buf[i] += feedback * buf[i - d]
    return [a + wet * (b - a) for a, b in zip(out, buf)]


def reverb(x, size=1.0, feedback=0.78, damp=0.3, wet=0.3, tail=0.0):
    """A small Schroeder reverb: four damped combs in parallel, then two all-passes."""
    src = x + zeros(n_of(tail))
    n = len(src)
    acc = zeros(n)
    for d0 in (558, 594, 638, 678):
        d = int(d0 * size)
        buf = zeros(d)
        idx = 0
        store = 0.0
        for i in range(n):
            o = buf[idx]
            store = o * (1.0 - damp) + store * damp
            buf[idx] = src[i] + store * feedback
            idx = idx + 1 if idx + 1 < d else 0
            acc[i] += o
    for d0 in (278, 220):
        d = int(d0 * size)
        buf = zeros(d)
        idx = 0
        for i in range(n):
            b = buf[idx]
            v = acc[i]
            buf[idx] = v + b * 0.5
            acc[i] = b - v
            idx = idx + 1 if idx + 1 < d else 0
    return [a + wet * 0.25 * b for a, b in zip(src, acc)]


def as_loop(x, process):
    """Runs `process` over the loop played twice and keeps the second pass: tails of delays and filters
    from the end of the loop then sound over its start, as they do when the loop repeats."""
    n = len(x)
    y = process(x + x)
    return y[n:2 * n]


# --- finishing ---


def fade(x, fade_in=0.002, fade_out=0.02):
    n = len(x)
    a = min(n // 2, n_of(fade_in))
    b = min(n // 2, n_of(fade_out))
    out = list(x)
    for i in range(a):
        out[i] *= i / a
    for i in range(b):
        out[n - 1 - i] *= i / b
    return out


def remove_dc(x):
    m = sum(x) / max(1, len(x))
    return [v - m for v in x]


def normalise(x, dbfs):
    peak = max(abs(v) for v in x) or 1.0
    g = 10.0 ** (dbfs / 20.0) / peak
    return [v * g for v in x]


def finish_effect(x, dbfs=-1.0):
    """Effects: low cut against DC and rumble, soft edges, peak at `dbfs`."""
    return normalise(fade(highpass1(x, 25.0)), dbfs)


def finish_loop(x, dbfs=-6.0):
    """Loops: the mean taken out (a filter would break the seam), peak at `dbfs`."""
    return normalise(remove_dc(x), dbfs)


def write_wav(path, channels):
    """Writes 16-bit PCM; `channels` is one list (mono) or two lists of the same length (stereo)."""
    if isinstance(channels[0], float):
        channels = [channels]
    frames = array("h")
    for i in range(len(channels[0])):
        for ch in channels:
            v = int(round(max(-1.0, min(1.0, ch[i])) * 32767.0))
            frames.append(v)
    if sys.byteorder == "big":
        frames.byteswap()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames.tobytes())

