"""The music loops: small arrangements written out note by note and rendered as seamless loops."""

import math

from synth import (SR, TAU, add_into, as_loop, echo, env_adsr, env_perc, glide, highpass1, lowpass1, midi_hz,
                   mul, n_of, noise, osc, partials, resonator, reverb, svf, taper, zeros)

# --- instruments: (frequency, seconds held) -> samples, tails included ---

_cache = {}


def _cached(kind, make):
    def inst(f, dur):
        key = (kind, round(f, 3), round(dur, 4))
        if key not in _cache:
            _cache[key] = taper(make(f, dur))
        return _cache[key]
    return inst


def _marimba(f, dur):
    n = n_of(min(dur, 0.6) + 0.6)
    tone = partials(f, n, [(1, 1.0, 0.3), (3.93, 0.3, 0.04), (9.2, 0.08, 0.015)])
    return mul(tone, env_perc(n, 0.002, 0.35))


def _pluck(f, dur):
    n = n_of(min(dur, 0.5) + 0.3)
    spec = [(k, 1.0 / k ** 1.4, 0.45 / (1.0 + 0.7 * (k - 1))) for k in range(1, 11)]
    tone = partials(f, n, spec)
    return mul(tone, env_adsr(n, 0.002, 0.05, 1.0, 0.08))


def _flute(f, dur):
    n = n_of(dur + 0.1)
    out = zeros(n)
    ph = 0.0
    for i in range(n):
        t = i / SR
        vib = 1.0 + 0.006 * math.sin(TAU * 5.2 * t) * min(1.0, t / 0.25)
        out[i] = math.sin(ph) + 0.22 * math.sin(2 * ph) + 0.08 * math.sin(3 * ph)
        ph += TAU * f * vib / SR
    return mul(out, env_adsr(n, 0.04, 0.1, 0.8, 0.1))


def _bass(f, dur):
    n = n_of(dur + 0.04)
    tone = partials(f, n, [(1, 1.0, None), (2, 0.35, 0.2), (3, 0.12, 0.1)])
    return mul(tone, env_adsr(n, 0.005, 0.15, 0.6, 0.05))


def _pad(f, dur):
    n = n_of(dur + 1.0)
    spec = [(1, 1.0, None), (2, 0.35, None), (3, 0.15, None), (4, 0.07, None)]
    tone = [a + b for a, b in zip(partials(f * 1.003, n, spec), partials(f * 0.997, n, spec))]
    return mul(tone, env_adsr(n, 0.9, 0.4, 0.85, 1.0))


def _square(f, dur):
    n = n_of(dur + 0.05)
    tone = partials(f, n, [(k, 1.0 / k, None) for k in (1, 3, 5, 7, 9)])
    return mul(lowpass1(tone, 3500.0), env_adsr(n, 0.004, 0.08, 0.6, 0.05))


def _horn(f, dur):
    n = n_of(dur + 0.12)
    tone = partials(f, n, [(k, 1.0 / k ** 1.2, None) for k in range(1, 9)])
    return mul(lowpass1(tone, 2200.0), env_adsr(n, 0.05, 0.1, 0.75, 0.12))


def _bell(f, dur):
    n = n_of(2.5)
    tone = partials(f, n, [(1.0, 1.0, 1.2), (2.0, 0.4, 0.6), (2.76, 0.3, 0.4), (5.4, 0.15, 0.15)])
    return mul(tone, env_perc(n, 0.002, 1.5))


marimba = _cached("marimba", _marimba)
pluck = _cached("pluck", _pluck)
flute = _cached("flute", _flute)
bass = _cached("bass", _bass)
pad = _cached("pad", _pad)
square = _cached("square", _square)
horn = _cached("horn", _horn)
bellt = _cached("bell", _bell)


# --- drums (each drawn once from its own noise) ---


def kick(rng, punch=1.0):
    n = n_of(0.35)
    body = mul(osc(glide(n, 150.0, 45.0), n), env_perc(n, 0.001, 0.1))
    click = mul(lowpass1(noise(n, rng), 3000.0), env_perc(n, 0.0005, 0.004))
    return [a + punch * 0.3 * b for a, b in zip(body, click)]


def snare(rng):
    n = n_of(0.25)
    rattle = mul(svf(noise(n, rng), 2200.0, 0.6, "bp"), env_perc(n, 0.001, 0.06))
    tone = resonator(n, 190.0, 0.03, 0.6)
    return [a + b for a, b in zip(rattle, tone)]


def hat(rng):
    n = n_of(0.06)
    return mul(highpass1(noise(n, rng), 6000.0), env_perc(n, 0.0005, 0.012))


def shaker(rng):
    n = n_of(0.09)
    return mul(svf(noise(n, rng), 5500.0, 1.0, "bp"), env_perc(n, 0.012, 0.025))


def woodblock(rng):
    n = n_of(0.12)
    return [a + b for a, b in zip(resonator(n, 1150.0, 0.03), resonator(n, 1720.0, 0.015, 0.5))]


def tom(rng, f):
    n = n_of(0.4)
    body = mul(osc(glide(n, f * 1.5, f), n), env_perc(n, 0.001, 0.13))
    skin = mul(lowpass1(noise(n, rng), 1500.0), env_perc(n, 0.001, 0.02))
    return [a + 0.4 * b for a, b in zip(body, skin)]


def drip(rng):
    n = n_of(0.08)
    f = rng.uniform(900.0, 1400.0)
    return mul(osc(glide(n, f, f * 2.2), n), env_perc(n, 0.002, 0.02))


# --- arranging ---

CHORDS = {  # intervals above the root
    "": (0, 4, 7), "m": (0, 3, 7),
}


def chord(name):
    """'F', 'Dm', 'Bb', 'C#m' -> (root midi note in octave 4, intervals)."""
    names = {"C": 60, "D": 62, "E": 64, "F": 65, "G": 67, "A": 69, "B": 71}
    root = names[name[0]]
    rest = name[1:]
    if rest.startswith("b"):
        root -= 1
        rest = rest[1:]
    elif rest.startswith("#"):
        root += 1
        rest = rest[1:]
    return root, CHORDS[rest]


class Song:
    def __init__(self, bpm, bars, beats_per_bar=4):
        self.beat = 60.0 / bpm
        self.beats = bars * beats_per_bar
        self.n = n_of(self.beats * self.beat)
        self.parts = {}

    def part(self, name):
        return self.parts.setdefault(name, zeros(self.n))

    def put(self, name, at_beat, samples, gain=1.0):
        add_into(self.part(name), samples, n_of(at_beat * self.beat), gain, wrap=True)

    def play(self, name, inst, seq, gain=1.0, transpose=0):
        """seq: (beat, beats held, midi note)."""
        for at, held, note in seq:
            self.put(name, at, inst(midi_hz(note + transpose), held * self.beat), gain)

    def arpeggio(self, name, inst, chords, pattern, step, gain=1.0, octave=0, held=None):
        """Chord tones by index into (root, third, fifth, +octave...) every `step` beats, one chord a bar."""
        per_bar = int(round(4 / step))
        for bar, ch in enumerate(chords):
            root, iv = chord(ch)
            tones = [root + 12 * octave + iv[k % 3] + 12 * (k // 3) for k in range(9)]
            for s in range(per_bar):
                k = pattern[s % len(pattern)]
                self.put(name, bar * 4 + s * step, inst(midi_hz(tones[k]), (held or step) * self.beat), gain)

    def mixdown(self, gains):
        out = zeros(self.n)
        for name, samples in self.parts.items():
            add_into(out, samples, 0, gains.get(name, 1.0))
        return out


def loop_echo(x, delay, feedback, wet):
    return as_loop(x, lambda y: echo(y, delay, feedback, wet))


def loop_reverb(x, size, feedback, damp, wet):
    return as_loop(x, lambda y: reverb(y, size, feedback, damp, wet))


# --- the five loops ---


def normal(rng):
    """Sunny meadow: marimba arpeggios, a flute tune, bass and a light shaker, F major at 116."""
    s = Song(116, 8)
    chords = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C"]
    s.arpeggio("marimba", marimba, chords, [0, 1, 2, 3, 2, 1, 2, 1], 0.5)
    for bar, ch in enumerate(chords):
        root, iv = chord(ch)
        r = root - 24
        s.play("bass", bass, [(bar * 4, 1.5, r), (bar * 4 + 2, 1.0, r + iv[2] - 12 if iv[2] > 5 else r + 7),
                              (bar * 4 + 3, 0.5, r)])
    tune = [(0, 1, 72), (1, .5, 77), (1.5, .5, 79), (2, 1.5, 81), (3.5, .5, 79),
            (4, 1.5, 77), (5.5, .5, 76), (6, 1, 74), (7, 1, 72),
            (8, 1, 70), (9, .5, 74), (9.5, .5, 77), (10, 1.5, 79), (11.5, .5, 77),
            (12, 1, 76), (13, 1, 79), (14, 2, 72),
            (16, 1, 72), (17, .5, 77), (17.5, .5, 79), (18, 1, 81), (19, 1, 84),
            (20, 1.5, 84), (21.5, .5, 81), (22, 1, 76), (23, 1, 81),
            (24, 1, 82), (25, 1, 81), (26, 1, 79), (27, 1, 77),
            (28, 1.5, 79), (29.5, .5, 76), (30, 2, 79)]
    s.play("flute", flute, tune)
    shk = shaker(rng)
    blk = woodblock(rng)
    kk = kick(rng, 0.3)
    for b in range(s.beats):
        s.put("perc", b + 0.5, shk, 0.5)
        if b % 2 == 1:
            s.put("perc", b, blk, 0.25)
        else:
            s.put("perc", b, kk, 0.5)
    s.parts["flute"] = loop_echo(s.parts["flute"], s.beat * 0.75, 0.3, 0.25)
    out = s.mixdown({"marimba": 0.5, "bass": 0.5, "flute": 0.45, "perc": 0.6})
    return loop_reverb(out, 0.9, 0.7, 0.4, 0.25)


def challenge(rng):
    """Against the clock: a pulsing bass, a plucked ostinato and a tense square tune, D minor at 152."""
    s = Song(152, 8)
    chords = ["Dm", "Dm", "Bb", "C", "Dm", "Dm", "Bb", "A"]
    s.arpeggio("pluck", pluck, chords, [0, 2, 3, 2], 0.25, held=0.2)
    for bar, ch in enumerate(chords):
        root, _ = chord(ch)
        r = root - 24 if root < 66 else root - 36
        s.play("bass", bass, [(bar * 4 + h * 0.5, 0.35, r + (12 if h % 4 == 3 else 0)) for h in range(8)])
    tune = [(0, .75, 74), (.75, .75, 77), (1.5, .5, 81), (2, 1, 80), (3, 1, 81),
            (4, .75, 81), (4.75, .75, 79), (5.5, .5, 77), (6, 2, 76),
            (8, .75, 77), (8.75, .75, 74), (9.5, .5, 70), (10, 1, 74), (11, 1, 77),
            (12, .75, 79), (12.75, .75, 76), (13.5, .5, 72), (14, 2, 76)]
    s.play("lead", square, tune)
    s.play("lead", square, [(16 + a, h, m) for a, h, m in tune[:9]])
    s.play("lead", square, [(24, 1, 82), (25, 1, 81), (26, 1, 79), (27, 1, 77),
                            (28, 1, 76), (29, 1, 73), (30, 1, 76), (31, 1, 81)])
    kk, sn, hh = kick(rng), snare(rng), hat(rng)
    for b in range(s.beats):
        s.put("drums", b, kk, 0.9)
        if b % 2 == 1:
            s.put("drums", b, sn, 0.5)
        s.put("drums", b + 0.5, hh, 0.5)
        s.put("drums", b + 0.25, hh, 0.2)
        s.put("drums", b + 0.75, hh, 0.2)
    s.parts["lead"] = loop_echo(s.parts["lead"], s.beat * 0.5, 0.25, 0.2)
    out = s.mixdown({"pluck": 0.35, "bass": 0.55, "lead": 0.3, "drums": 0.6})
    return loop_reverb(out, 0.8, 0.6, 0.4, 0.15)


def forest(rng):
    """Into the deep forest: galloping toms, plucked arpeggios and a horn call, E minor at 132."""
    s = Song(132, 8)
    chords = ["Em", "C", "G", "D", "Em", "C", "Am", "B"]
    s.arpeggio("pluck", pluck, chords, [0, 1, 2, 4, 3, 2, 1, 2], 0.5)
    for bar, ch in enumerate(chords):
        root, _ = chord(ch)
        r = root - 24 if root < 67 else root - 36
        s.play("bass", bass, [(bar * 4 + a, h, r) for a, h in ((0, .6), (.75, .25), (1, .5), (2, .6), (2.75, .25),
                                                             (3, .5))])
    s.play("horn", horn, [(0, 1.5, 64), (1.5, .5, 67), (2, 2, 71),
                          (4, 1, 72), (5, 1, 71), (6, 1, 67), (7, 1, 64),
                          (8, 1.5, 67), (9.5, .5, 71), (10, 2, 74),
                          (12, 1, 74), (13, 1, 76), (14, 2, 78),
                          (16, 1.5, 76), (17.5, .5, 74), (18, 2, 71),
                          (20, 1, 72), (21, 1, 76), (22, 2, 79),
                          (24, 1, 76), (25, 1, 72), (26, 2, 69),
                          (28, 1, 71), (29, 1, 75), (30, 2, 78)])
    low, mid, high = tom(rng, 90.0), tom(rng, 130.0), tom(rng, 180.0)
    kk, sn = kick(rng, 0.5), snare(rng)
    for bar in range(8):
        b = bar * 4
        for at, t, g in ((0, low, 0.8), (0.75, low, 0.5), (1, mid, 0.6), (2, low, 0.8), (2.75, low, 0.5),
                         (3, mid, 0.6), (3.5, high, 0.5)):
            s.put("drums", b + at, t, g)
        s.put("drums", b, kk, 0.6)
        s.put("drums", b + 2, kk, 0.5)
        s.put("drums", b + 1, sn, 0.25)
        s.put("drums", b + 3, sn, 0.25)
    s.parts["horn"] = loop_echo(s.parts["horn"], s.beat * 0.75, 0.2, 0.15)
    out = s.mixdown({"pluck": 0.4, "bass": 0.5, "horn": 0.4, "drums": 0.55})
    return loop_reverb(out, 1.0, 0.72, 0.35, 0.3)


def cave(rng):
    """Deep under the stone: a slow drone, far bells and dripping water in a long echo, A minor at 72."""
    s = Song(72, 4)
    for at, notes in ((0, (45, 52, 57, 60)), (8, (41, 53, 57, 60)), (12, (40, 52, 56, 59))):
        held = 8 if at == 0 else 4
        for m in notes:
            s.put("pad", at, pad(midi_hz(m), held * s.beat), 0.5)
    s.play("drone", pad, [(0, 8, 33), (8, 8, 33)])
    s.play("bells", bellt, [(0, 1, 69), (1.5, 1, 72), (3, 1, 76), (5, 1, 74), (6.5, 1, 72),
                            (8, 1, 77), (10, 1, 76), (12, 1, 71), (13.5, 1, 68), (15, 1, 64)])
    at = 0.3
    while at < s.beats - 0.3:
        s.put("drips", at, drip(rng), rng.uniform(0.2, 0.6))
        at += rng.uniform(0.7, 2.2)
    beat = tom(rng, 55.0)
    for b in range(0, s.beats, 2):
        s.put("drums", b, beat, 0.6)
        s.put("drums", b + 0.4, beat, 0.35)
    s.parts["bells"] = loop_echo(s.parts["bells"], s.beat * 1.5, 0.45, 0.5)
    s.parts["drips"] = loop_echo(s.parts["drips"], s.beat * 0.75, 0.5, 0.6)
    out = s.mixdown({"pad": 0.25, "drone": 0.45, "bells": 0.35, "drips": 0.3, "drums": 0.5})
    out = as_loop(out, lambda y: lowpass1(y, 5000.0))
    return loop_reverb(out, 1.5, 0.84, 0.45, 0.7)


def infinity(rng):
    """The endless tower: four-on-the-floor, a pumping bass and square arpeggios, C minor at 140."""
    s = Song(140, 8)
    chords = ["Cm", "Ab", "Eb", "Bb", "Cm", "Ab", "Fm", "G"]
    s.arpeggio("arp", square, chords, [0, 1, 2, 3, 4, 3, 2, 1], 0.25, octave=1, held=0.2)
    for bar, ch in enumerate(chords):
        root, _ = chord(ch)
        r = root - 24 if root < 66 else root - 36
        s.play("bass", bass, [(bar * 4 + q * 0.25, 0.2, r + (12 if q % 2 else 0)) for q in range(16)])
    s.play("lead", horn, [(0, 2, 72), (2, 1, 75), (3, 1, 79), (4, 3, 80), (7, 1, 79),
                          (8, 2, 79), (10, 2, 75), (12, 2, 74), (14, 1, 77), (15, 1, 74),
                          (16, 2, 72), (18, 1, 75), (19, 1, 79), (20, 2, 84), (22, 2, 80),
                          (24, 2, 77), (26, 2, 80), (28, 2, 79), (30, 1, 74), (31, 1, 71)])
    kk, sn, hh = kick(rng, 1.0), snare(rng), hat(rng)
    for b in range(s.beats):
        s.put("drums", b, kk, 1.0)
        if b % 2 == 1:
            s.put("drums", b, sn, 0.6)
        for q in range(4):
            s.put("drums", b + q * 0.25, hh, 0.55 if q == 2 else 0.2)
    s.parts["arp"] = loop_echo(s.parts["arp"], s.beat * 0.75, 0.3, 0.3)
    out = s.mixdown({"arp": 0.18, "bass": 0.5, "lead": 0.35, "drums": 0.6})
    return loop_reverb(out, 0.8, 0.65, 0.4, 0.15)
