"""The game's sound effects, each a function of its own random source returning mono samples."""

import math

from synth import (SR, TAU, add_into, as_loop, bl_saw, concat, echo, env_adsr, env_bell, env_perc, glide, highpass1,
                   lowpass1, midi_hz, mix, mul, n_of, noise, osc, partials, resonator, reverb, scale, svf,
                   zeros)

# --- building blocks ---


def whoosh(rng, dur, f_lo, f_hi, q=1.2, peak=0.45, power=1.6):
    """Air pushed by a moving blade: band-passed noise whose centre climbs and falls with its loudness."""
    n = n_of(dur)
    shape = env_bell(n, peak, power)
    centre = [f_lo + (f_hi - f_lo) * s for s in shape]
    body = lowpass1(svf(noise(n, rng), centre, q, "bp"), f_hi * 1.5)  # air, not hiss
    return mul(body, shape)


def wood_knock(rng, modes, dur=0.25, click=0.6, click_fc=2500.0, click_tau=0.006):
    """A blow on wood: a short bright splinter of noise and a few damped body modes (f, tau, amp)."""
    n = n_of(dur)
    out = zeros(n)
    for f, tau, amp in modes:
        add_into(out, resonator(n, f * rng.uniform(0.98, 1.02), tau, amp, rng.random() * TAU))
    hit = mul(svf(noise(n, rng), click_fc, 0.9, "bp"), env_perc(n, 0.0005, click_tau))
    add_into(out, hit, 0, click)
    return mul(out, env_perc(n, 0.001, dur))


def bell(f, dur, bright=1.0, tau=0.6, ratios=(1.0, 2.0, 2.76, 4.07, 5.4)):
    n = n_of(dur)
    spec = []
    for i, r in enumerate(ratios):
        spec.append((r, (0.6 ** i) * (bright if i else 1.0), tau / (1.0 + 0.8 * i)))
    tone = partials(f, n, spec)
    return mul(tone, env_perc(n, 0.002, dur))


def blip(f0, f1, dur, wave_="sin", attack=0.003, tau=None):
    n = n_of(dur)
    tone = osc(glide(n, f0, f1), n, wave_)
    return mul(tone, env_perc(n, attack, tau or dur * 0.4))


def soft_square(f, dur, tau=0.12):
    """A rounded square (odd harmonics that fall fast), friendly for menu tones."""
    n = n_of(dur)
    tone = partials(f, n, [(1, 1.0, None), (3, 0.25, None), (5, 0.08, None)])
    return mul(tone, env_perc(n, 0.003, tau))


def notes(seq, make, gap):
    """Lays out `make(freq, i)` every `gap` seconds for the midi notes in seq."""
    parts = [make(midi_hz(m), i) for i, m in enumerate(seq)]
    total = n_of(gap * (len(seq) - 1)) + max(len(p) for p in parts)
    out = zeros(total)
    for i, p in enumerate(parts):
        add_into(out, p, n_of(gap * i))
    return out


def formant_voice(rng, dur, f0, vowels, breath=0.0, voiced=None):
    """A cartoon voice: a buzzing source through three formant filters. `f0` is a per-sample list;
    `vowels` is a list of (time fraction, (F1, F2, F3)) the formants glide between."""
    n = n_of(dur)
    src = bl_saw(f0, n, 4000.0)
    if breath:
        src = [s + breath * v for s, v in zip(src, noise(n, rng))]
    tracks = [zeros(n), zeros(n), zeros(n)]
    for i in range(n):
        t = i / max(1, n - 1)
        for j in range(len(vowels) - 1):
            (t0, a), (t1, b) = vowels[j], vowels[j + 1]
            if t0 <= t <= t1:
                u = (t - t0) / max(1e-9, t1 - t0)
                for k in range(3):
                    tracks[k][i] = a[k] + (b[k] - a[k]) * u
                break
    out = zeros(n)
    for k, gain, q in ((0, 1.0, 5.0), (1, 0.6, 7.0), (2, 0.25, 9.0)):
        add_into(out, svf(src, tracks[k], q, "bp"), 0, gain)
    if voiced:
        out = mul(out, voiced)
    return out


def thump(f0, f1, dur, tau):
    n = n_of(dur)
    return mul(osc(glide(n, f0, f1), n), env_perc(n, 0.002, tau))


def crackle(rng, dur, density, fc=3000.0):
    """Sparse sharp ticks, thinning out: electric sparks or splintering fibres."""
    n = n_of(dur)
    out = zeros(n)
    i = 0
    while i < n:
        i += int(rng.expovariate(density * (1.0 - 0.8 * i / n)) * SR) + 1
        if i >= n:
            break
        amp = rng.uniform(0.3, 1.0) * (1.0 - i / n)
        length = rng.randint(20, 90)
        for k in range(length):
            if i + k < n:
                out[i + k] += amp * rng.uniform(-1, 1) * (1.0 - k / length)
    return highpass1(out, fc * 0.3)


# --- the hero ---


def swing(rng):
    return whoosh(rng, 0.28, 350.0, 2200.0, 2.2, 0.55)


def power_swing(rng):
    air = whoosh(rng, 0.42, 250.0, 1800.0, 1.0, 0.5, 1.3)
    n = len(air)
    rumble = mul(lowpass1(noise(n, rng), 180.0), env_bell(n, 0.5, 2.0))
    return mix(air, scale(rumble, 2.5))


def double_swing(rng):
    out = zeros(n_of(0.5))
    add_into(out, whoosh(rng, 0.22, 400.0, 2400.0, 1.5, 0.55))
    add_into(out, whoosh(rng, 0.24, 450.0, 2700.0, 1.5, 0.55), n_of(0.14), 1.1)
    return out


def chop(variant):
    def make(rng):
        base = (210.0, 240.0, 190.0, 260.0)[variant]
        modes = [(base, 0.07, 1.0), (base * 2.31, 0.045, 0.6), (base * 4.1, 0.025, 0.35),
                 (base * 6.7, 0.012, 0.25)]
        return wood_knock(rng, modes, 0.22, 0.9, 1800.0 + 300.0 * variant)
    return make


def critical_hit(rng):
    modes = [(300.0, 0.08, 1.0), (720.0, 0.05, 0.7), (1350.0, 0.03, 0.5), (2600.0, 0.015, 0.4)]
    knock = wood_knock(rng, modes, 0.35, 1.6, 3800.0, 0.004)
    snap = crackle(rng, 0.18, 120.0, 5000.0)
    ring = mul(partials(1560.0, n_of(0.35), [(1, 0.25, 0.09), (2.7, 0.12, 0.05)]), env_perc(n_of(0.35), 0.001, 0.1))
    return mix(knock, scale(snap, 0.8), ring)


def cry(rng):
    """"Hup!": a breathy onset, a short rising-falling vowel, and the lips closing on it."""
    dur = 0.26
    n = n_of(dur)
    f0 = zeros(n)
    for i in range(n):
        t = i / n
        f0[i] = 165.0 + 70.0 * math.sin(math.pi * min(1.0, t * 1.6)) - 30.0 * t
    h_end = 0.16
    voiced = zeros(n)
    for i in range(n):
        t = i / n
        if t < h_end:
            voiced[i] = (t / h_end) ** 2 * 0.5
        elif t < 0.78:
            voiced[i] = 0.5 + 0.5 * math.sin(math.pi * 0.5 * min(1.0, (t - h_end) / 0.12))
        else:
            voiced[i] = max(0.0, 1.0 - (t - 0.78) / 0.05)  # "p": the lips shut
    vowel = formant_voice(rng, dur, f0, [(0.0, (500, 1300, 2500)), (0.3, (640, 1190, 2390)),
                                         (0.75, (560, 1100, 2300)), (1.0, (400, 900, 2200))], 0.05, voiced)
    aspiration = mul(svf(noise(n, rng), 1500.0, 1.2, "bp"), env_adsr(n, 0.01, 0.03, 0.0, 0.0))
    voice = mix(vowel, scale(aspiration, 0.35))
    release = mul(svf(noise(n_of(0.03), rng), 900.0, 1.0, "bp"), env_perc(n_of(0.03), 0.001, 0.006))
    return concat(voice, zeros(n_of(0.02)), scale(release, 0.25))


def hurt(variant):
    def make(rng):
        dur = (0.32, 0.28, 0.36)[variant]
        n = n_of(dur)
        top = (260.0, 300.0, 230.0)[variant]
        f0 = glide(n, top, top * 0.55)
        vowels = [[(0.0, (700, 1200, 2500)), (1.0, (320, 800, 2300))],  # "ow"
                  [(0.0, (520, 1000, 2400)), (1.0, (450, 950, 2300))],  # "uh"
                  [(0.0, (350, 900, 2300)), (1.0, (300, 750, 2200))]][variant]  # "oof"
        voiced = env_adsr(n, 0.012, 0.08, 0.7, dur * 0.5)
        voice = formant_voice(rng, dur, f0, vowels, 0.08, voiced)
        body = thump(140.0, 60.0, 0.15, 0.04)
        return mix(voice, scale(body, 0.6))
    return make


def lore(rng):
    return reverb(notes([72, 76, 79, 84], lambda f, i: bell(f, 0.9, 0.6, 0.5), 0.09), 0.8, 0.7, 0.4, 0.35,
                  0.4)


# --- felling ---


def tree_cut(variant):
    """The last blow through the trunk: a heavy knock and fibres tearing."""
    def make(rng):
        base = (150.0, 175.0, 135.0)[variant]
        knock = wood_knock(rng, [(base, 0.12, 1.0), (base * 2.2, 0.07, 0.6), (base * 3.9, 0.04, 0.4)], 0.4,
                           1.0, 1500.0, 0.01)
        tear = mul(crackle(rng, 0.55, 60.0 + 15.0 * variant, 2500.0), env_bell(n_of(0.55), 0.2, 1.0))
        out = zeros(n_of(0.65))
        add_into(out, knock)
        add_into(out, tear, n_of(0.04), 0.7)
        return out
    return make


def tree_fall(variant, sparkle=None):
    """A creak as the tree leans, the rush of its crown, and the thud as it lands."""
    def make(rng):
        total = 1.5
        out = zeros(n_of(total))
        creak_len = n_of(0.45)
        creak_f = glide(creak_len, (90.0, 110.0, 80.0, 100.0)[variant % 4], 60.0)
        pulses = osc([f * 0.12 for f in creak_f], creak_len, "saw")
        grain = [max(0.0, p) ** 8 for p in pulses]  # the stick-slip of wood fibres
        creak = svf(mul(bl_saw(creak_f, creak_len, 2500.0), [0.3 + g for g in grain]), 700.0, 1.5, "bp")
        add_into(out, mul(creak, env_adsr(creak_len, 0.05, 0.2, 0.7, 0.15)), 0, 0.8)
        add_into(out, whoosh(rng, 0.5, 200.0, 900.0, 0.9, 0.8, 1.2), n_of(0.35), 0.9)
        land = n_of(0.85)
        boom = mix(thump(110.0, 45.0, 0.6, 0.18), scale(mul(lowpass1(noise(n_of(0.6), rng), 400.0),
                                                             env_perc(n_of(0.6), 0.002, 0.08)), 1.5))
        add_into(out, boom, land)
        add_into(out, mul(crackle(rng, 0.35, 40.0, 1500.0), env_perc(n_of(0.35), 0.001, 0.12)), land, 0.5)
        if sparkle:
            add_into(out, sparkle(rng), land, 0.5)
        return out
    return make


def gold_sparkle(rng):
    return notes([88, 91, 96, 100], lambda f, i: bell(f, 0.5, 0.5, 0.3), 0.05)


def crystal_sparkle(rng):
    return notes([93, 89, 96, 101, 98], lambda f, i: bell(f, 0.6, 1.0, 0.35, (1.0, 2.41, 3.83, 5.91)), 0.045)


# --- pickups and currencies ---


def pop_apple(rng):
    n = n_of(0.16)
    cork = mul(osc(glide(n, 320.0, 900.0), n), env_perc(n, 0.001, 0.035))
    puff = mul(svf(noise(n, rng), 1200.0, 1.0, "bp"), env_perc(n, 0.001, 0.01))
    return mix(cork, scale(puff, 0.5))


def pop_gold(rng):
    return mix(blip(700.0, 1400.0, 0.12, "sin", 0.001, 0.03), scale(bell(2100.0, 0.25, 0.4, 0.12), 0.5))


def coin(rng):
    out = zeros(n_of(0.45))
    add_into(out, bell(1975.0, 0.2, 0.5, 0.08))
    add_into(out, bell(2637.0, 0.4, 0.5, 0.2), n_of(0.07))
    return out


def gem(rng):
    return reverb(notes([96, 100, 103, 108, 103, 108], lambda f, i: bell(f, 0.35, 0.8, 0.15,
                                                                         (1.0, 2.41, 3.83)), 0.04),
                  0.6, 0.6, 0.3, 0.35, 0.25)


def item_in(rng):
    return concat(blip(880.0, 1320.0, 0.06, "tri", 0.002, 0.03), blip(1320.0, 1760.0, 0.09, "tri", 0.002, 0.04))


def juice(rng):
    """Two gulps and a few bubbles."""
    out = zeros(n_of(0.7))
    for k, at in enumerate((0.0, 0.22)):
        n = n_of(0.14)
        gulp = svf(mul(osc(glide(n, 140.0, 95.0), n, "tri"), env_bell(n, 0.3)), 450.0, 2.0, "bp")
        add_into(out, gulp, n_of(at), 1.5)
    at = 0.38
    for k in range(6):
        f = rng.uniform(500.0, 1100.0)
        add_into(out, blip(f, f * 1.9, 0.05, "sin", 0.002, 0.015), n_of(at), rng.uniform(0.2, 0.45))
        at += rng.uniform(0.035, 0.06)
    return out


def cookie(rng):
    """Three crunchy bites."""
    out = zeros(n_of(0.55))
    for k, at in enumerate((0.0, 0.17, 0.32)):
        n = n_of(0.12)
        bite = mul(crackle(rng, 0.12, 500.0, 3500.0), env_perc(n, 0.002, 0.04))
        body = mul(svf(noise(n, rng), 900.0, 1.2, "bp"), env_perc(n, 0.001, 0.02))
        add_into(out, mix(bite, scale(body, 0.6)), n_of(at), 1.0 - 0.15 * k)
    return out


def axe_change(rng):
    """Steel on steel: two clinks of inharmonic partials."""
    out = zeros(n_of(0.6))
    metal = [(1.0, 1.0, 0.25), (2.76, 0.6, 0.12), (5.4, 0.4, 0.07), (8.93, 0.25, 0.04)]
    for k, (at, f) in enumerate(((0.0, 1250.0), (0.12, 1580.0))):
        n = n_of(0.45)
        tone = partials(f, n, metal, rng)
        strike = mul(svf(noise(n, rng), 5000.0, 1.0, "bp"), env_perc(n, 0.0005, 0.004))
        add_into(out, mix(mul(tone, env_perc(n, 0.001, 0.3)), scale(strike, 0.8)), n_of(at), 1.0 - 0.2 * k)
    return out


def upgrade(rng):
    return echo(notes([72, 76, 79, 84, 88], lambda f, i: soft_square(f, 0.22, 0.1), 0.06), 0.12, 0.3, 0.4,
                0.3)


def success(rng):
    """A short fanfare: a pick-up triplet and a held major chord."""
    out = zeros(n_of(1.3))
    for i, m in enumerate((67, 72, 76)):
        add_into(out, brass(midi_hz(m), 0.11), n_of(0.1 * i))
    for m in (72, 76, 79, 84):
        add_into(out, brass(midi_hz(m), 0.9), n_of(0.3), 0.6)
    return reverb(out, 0.8, 0.6, 0.4, 0.25)


def brass(f, dur):
    n = n_of(dur)
    swell = env_adsr(n, 0.02, 0.08, 0.7, min(0.15, dur * 0.4))
    tone = partials(f, n, [(k, 1.0 / k ** 1.1, None) for k in range(1, 9)])
    return mul(lowpass1(tone, 3000.0), swell)


def fail(rng):
    return notes([67, 63, 60, 55], lambda f, i: soft_square(f, 0.3 if i < 3 else 0.55, 0.2 if i < 3 else 0.4),
                 0.2)


def toggle(rng):
    n = n_of(0.05)
    tick = mul(svf(noise(n, rng), 3200.0, 3.0, "bp"), env_perc(n, 0.0005, 0.004))
    return mix(tick, scale(resonator(n, 1900.0, 0.008), 0.6))


def confirm(rng):
    return concat(soft_square(midi_hz(79), 0.08, 0.05), soft_square(midi_hz(86), 0.16, 0.07))


def cancel(rng):
    return concat(soft_square(midi_hz(79), 0.08, 0.05), soft_square(midi_hz(72), 0.16, 0.07))


def open_box(rng):
    """The lid lifting (a creaky slide up) and a bright reveal."""
    out = zeros(n_of(0.9))
    n = n_of(0.25)
    lid = svf(mul(bl_saw(glide(n, 180.0, 320.0), n, 3000.0), env_bell(n, 0.5)), 900.0, 2.0, "bp")
    add_into(out, lid, 0, 0.8)
    add_into(out, wood_knock(rng, [(260.0, 0.05, 1.0), (640.0, 0.03, 0.5)], 0.15, 0.6), n_of(0.24))
    add_into(out, notes([84, 88, 91, 96], lambda f, i: bell(f, 0.5, 0.5, 0.25), 0.05), n_of(0.3), 0.6)
    return out


def error(rng):
    n = n_of(0.28)
    buzz = partials(110.0, n, [(k, 1.0 / k, None) for k in (1, 2, 3, 4, 5, 6, 7, 9, 11)])
    gate = [1.0 if (i // n_of(0.07)) % 2 == 0 else 0.15 for i in range(n)]
    return mul(lowpass1(mul(buzz, gate), 2200.0), env_adsr(n, 0.005, 0.05, 0.8, 0.04))


def buy(rng):
    """A till: the drawer's clack and a bright ding."""
    out = zeros(n_of(0.9))
    add_into(out, wood_knock(rng, [(420.0, 0.03, 1.0), (980.0, 0.02, 0.6)], 0.1, 1.0, 3000.0), 0, 0.7)
    add_into(out, bell(2093.0, 0.8, 0.7, 0.45), n_of(0.08))
    add_into(out, bell(2637.0, 0.7, 0.5, 0.4), n_of(0.08), 0.5)
    return out


def gold_tree(rng):
    """A warm shimmer rising over a soft chord."""
    out = zeros(n_of(1.6))
    for i, m in enumerate((79, 83, 86, 91, 95, 98, 103)):
        add_into(out, bell(midi_hz(m), 0.7, 0.5, 0.35), n_of(0.07 * i), 0.7)
    pad = zeros(n_of(1.4))
    for m in (67, 71, 74):
        add_into(pad, partials(midi_hz(m), len(pad), [(1, 1.0, None), (2, 0.3, None)]))
    add_into(out, mul(pad, env_bell(len(pad), 0.3)), 0, 0.25)
    return reverb(out, 0.9, 0.7, 0.4, 0.35)


def crystal_tree(rng):
    """Glassy, cooler shimmer: detuned inharmonic bells falling and rising."""
    out = zeros(n_of(1.6))
    for i, m in enumerate((96, 91, 98, 93, 100, 95, 103)):
        add_into(out, bell(midi_hz(m), 0.8, 1.0, 0.4, (1.0, 2.41, 3.83, 5.91)), n_of(0.08 * i), 0.7)
    return reverb(out, 1.0, 0.75, 0.3, 0.45)


def pop(rng):
    n = n_of(0.09)
    return mul(osc(glide(n, 500.0, 1500.0), n), env_perc(n, 0.001, 0.025))


def golem_core(red):
    """A deep thump from the golem's core: blue rings cool and glassy, red growls."""
    def make(rng):
        n = n_of(0.9)
        body = thump(90.0 if not red else 75.0, 38.0, 0.9, 0.25)
        if red:
            grit = mul(lowpass1(bl_saw(glide(n, 80.0, 42.0), n, 1200.0), 500.0), env_perc(n, 0.005, 0.2))
            colour = scale(grit, 0.8)
        else:
            colour = scale(bell(587.0, 0.9, 0.6, 0.4, (1.0, 2.41, 3.83)), 0.25)
        knock = mul(lowpass1(noise(n, rng), 600.0), env_perc(n, 0.001, 0.03))
        return reverb(mix(body, colour, scale(knock, 0.8)), 1.2, 0.6, 0.5, 0.2)
    return make


def artifact(rng):
    """Something ancient found: a low swell, a rising glissando of bells and a sparkling tail."""
    out = zeros(n_of(2.0))
    n = n_of(1.6)
    swell = partials(midi_hz(50), n, [(1, 1.0, None), (1.5, 0.5, None), (2.0, 0.4, None), (3.0, 0.2, None)])
    add_into(out, mul(swell, env_bell(n, 0.4, 1.5)), 0, 0.3)
    for i, m in enumerate((74, 78, 81, 85, 86, 90, 93, 98)):
        add_into(out, bell(midi_hz(m), 0.8, 0.7, 0.4), n_of(0.06 * i), 0.6)
    add_into(out, mul(crackle(rng, 1.0, 40.0, 6000.0), env_bell(n_of(1.0), 0.3)), n_of(0.45), 0.3)
    return reverb(out, 1.1, 0.78, 0.35, 0.45)


def ground(rng):
    n = n_of(0.4)
    body = thump(120.0, 50.0, 0.4, 0.08)
    dirt = mul(lowpass1(noise(n, rng), 900.0), env_perc(n, 0.001, 0.03))
    return mix(body, scale(dirt, 0.9))


def lightning(variant):
    """A crack of sparks, a sharp snap, then thunder rolling off."""
    def make(rng):
        total = (1.2, 1.0, 1.4)[variant]
        n = n_of(total)
        out = zeros(n)
        snap_n = n_of(0.05)
        add_into(out, mul(noise(snap_n, rng), env_perc(snap_n, 0.0003, 0.01)), 0, 1.0)
        add_into(out, crackle(rng, total * 0.6, (300.0, 220.0, 380.0)[variant], 4000.0), 0, 0.9)
        buzz = mul(partials(120.0, n_of(0.3), [(k, 1.0 / k, None) for k in range(1, 12)]),
                   env_perc(n_of(0.3), 0.001, 0.08))
        add_into(out, scale(buzz, 0.25), 0)
        rumble = mul(lowpass1(lowpass1(noise(n, rng), 220.0), 220.0), env_bell(n, 0.25, 1.0))
        add_into(out, rumble, n_of(0.05), 5.0)
        return out
    return make


def count(note, dur=0.22):
    def make(rng):
        n = n_of(dur)
        tone = partials(midi_hz(note), n, [(1, 1.0, None), (2, 0.35, 0.08), (3, 0.15, 0.05)])
        return mul(tone, env_adsr(n, 0.004, 0.05, 0.6, dur * 0.5))
    return make


def spin_loop(rng):
    """The wheel's ratchet: twelve ticks a second over a soft whirr, exactly one loop long."""
    n = n_of(1.0)
    out = zeros(n)
    ticks = 12
    for k in range(ticks):
        m = n_of(0.03)
        f = 2300.0 * rng.uniform(0.97, 1.03)
        tick = mix(mul(svf(noise(m, rng), 3500.0, 2.0, "bp"), env_perc(m, 0.0003, 0.003)),
                   scale(resonator(m, f, 0.006), 0.5))
        add_into(out, tick, k * n // ticks, 1.0 if k % 2 == 0 else 0.8, wrap=True)
    whirr = as_loop(noise(n, rng), lambda x: lowpass1(x, 500.0))
    return mix(out, scale(whirr, 0.6))


# --- the stone golems of the cave ---


def rock_hit(rng):
    modes = [(180.0, 0.04, 1.0), (430.0, 0.03, 0.7), (910.0, 0.02, 0.5), (1730.0, 0.012, 0.4)]
    clack = wood_knock(rng, modes, 0.25, 1.2, 2200.0, 0.005)
    grit = mul(crackle(rng, 0.2, 200.0, 2000.0), env_perc(n_of(0.2), 0.001, 0.05))
    return mix(clack, scale(grit, 0.5))


def golem_attack(rng):
    out = zeros(n_of(1.0))
    add_into(out, whoosh(rng, 0.4, 150.0, 700.0, 0.8, 0.7), 0, 0.7)
    slam = n_of(0.38)
    add_into(out, thump(95.0, 35.0, 0.6, 0.2), slam)
    add_into(out, rock_hit(rng), slam, 0.7)
    return out


def golem_in(rng):
    """Stones grinding up out of the ground."""
    n = n_of(1.2)
    grind = svf(noise(n, rng), glide(n, 120.0, 400.0), 1.5, "bp")
    rumble = lowpass1(noise(n, rng), 120.0)
    out = mul(mix(grind, scale(rumble, 3.0)), env_bell(n, 0.7, 1.0))
    add_into(out, mul(crackle(rng, 1.2, 30.0, 1800.0), env_bell(n, 0.6)), 0, 0.5)
    add_into(out, thump(100.0, 45.0, 0.3, 0.08), n_of(0.9), 0.8)
    return out


def golem_away(rng):
    n = n_of(1.1)
    grind = svf(noise(n, rng), glide(n, 380.0, 110.0), 1.5, "bp")
    rumble = lowpass1(noise(n, rng), 120.0)
    return mul(mix(grind, scale(rumble, 3.0)), env_bell(n, 0.25, 1.0))


def golem_dead(rng):
    """The golem crumbling: a heavy thud and stones tumbling."""
    out = zeros(n_of(1.8))
    add_into(out, thump(80.0, 30.0, 0.9, 0.3))
    at = 0.1
    while at < 1.4:
        k = rock_hit(rng)
        add_into(out, k, n_of(at), rng.uniform(0.2, 0.6) * (1.5 - at))
        at += rng.uniform(0.05, 0.16)
    return reverb(out, 1.2, 0.6, 0.5, 0.2)


def golem_core_hum(rng):
    n = n_of(1.0)
    hum = partials(65.0, n, [(1, 1.0, None), (2, 0.5, None), (3, 0.3, None), (4.02, 0.15, None)])
    wobble = [0.7 + 0.3 * math.sin(TAU * 6.0 * i / SR) for i in range(n)]
    return mul(mul(hum, wobble), env_bell(n, 0.3, 1.0))


# --- the forest imps ---


def imp_voice(rng, dur, f_a, f_b, vowels, breath=0.05):
    n = n_of(dur)
    return formant_voice(rng, dur, glide(n, f_a, f_b), vowels, breath, env_adsr(n, 0.01, 0.05, 0.8, dur * 0.4))


def imp_attack(variant):
    def make(rng):
        out = zeros(n_of(0.6))
        top = (420.0, 380.0, 470.0)[variant]
        voice = imp_voice(rng, 0.22, top, top * 1.3, [(0.0, (600, 1500, 2800)), (1.0, (800, 1300, 2600))])
        add_into(out, voice, 0, 0.8)
        add_into(out, whoosh(rng, 0.2, 600.0, 3000.0, 1.6, 0.6), n_of(0.18))
        add_into(out, wood_knock(rng, [(300.0, 0.04, 1.0), (700.0, 0.02, 0.5)], 0.15, 0.8), n_of(0.36), 0.7)
        return out
    return make


def imp_hit(variant):
    def make(rng):
        top = (600.0, 700.0, 540.0)[variant]
        voice = imp_voice(rng, 0.18, top, top * 0.7, [(0.0, (900, 1800, 2900)), (1.0, (500, 1200, 2600))])
        bonk = wood_knock(rng, [(340.0 + 40 * variant, 0.05, 1.0), (800.0, 0.03, 0.5)], 0.18, 0.7)
        out = zeros(n_of(0.3))
        add_into(out, bonk)
        add_into(out, voice, n_of(0.03), 0.8)
        return out
    return make


def imp_in(rng):
    out = zeros(n_of(0.6))
    add_into(out, pop(rng), 0, 0.7)
    voice = imp_voice(rng, 0.35, 500.0, 800.0, [(0.0, (400, 2000, 2900)), (0.5, (700, 1700, 2800)),
                                                (1.0, (400, 2100, 3000))])
    wobble = [1.0 + 0.5 * math.sin(TAU * 14.0 * i / SR) for i in range(len(voice))]
    add_into(out, mul(voice, wobble), n_of(0.08), 0.8)
    return out


def imp_away(rng):
    out = zeros(n_of(0.6))
    add_into(out, whoosh(rng, 0.4, 1800.0, 400.0, 1.4, 0.3), 0, 0.8)
    add_into(out, blip(1200.0, 500.0, 0.3, "tri", 0.005, 0.12), n_of(0.1), 0.4)
    return out


def imp_dead(variant):
    def make(rng):
        out = zeros(n_of(0.9))
        top = (650.0, 560.0)[variant]
        voice = imp_voice(rng, 0.5, top, top * 0.4, [(0.0, (800, 1600, 2800)), (1.0, (350, 800, 2400))])
        add_into(out, voice, 0, 0.8)
        n = n_of(0.5)
        poof = mul(svf(noise(n, rng), glide(n, 2000.0, 500.0), 0.8, "bp"), env_perc(n, 0.005, 0.15))
        add_into(out, poof, n_of(0.35), 0.9)
        add_into(out, gold_sparkle(rng), n_of(0.4), 0.3)
        return out
    return make
