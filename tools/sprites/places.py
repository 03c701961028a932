"""Draws the scenery behind the stage: a day and a night picture for every place and mode place.

Run `python3 tools/sprites/places.py` from anywhere; it rewrites content/sprites/places/*.svg. Python 3 standard library only.

Every picture is 900 x 1300 (100 per world unit): the backdrop stands it centred on the stage with its
ground line (y = 850) on the stage's ground, where the hero and the tree stand. The widest screen shows
x 60..840, the narrowest 178..722; the view's top is at y 60..130. Suns and moons stay on the left
(x < 330): floating numbers rise above the tree at x 540. Opaque, flat colours and gradients only, no
filters: the pictures are rasterised whenever the screen size or the place changes.
"""

import math
import os
import random

W, H, GROUND = 900, 1300, 850
INK = "#3b2a20"
NIGHT_TINT = "#1c2452"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "places")


def rgb(c):
    return int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)


def mix(a, b, t):
    (r1, g1, b1), (r2, g2, b2) = rgb(a), rgb(b)
    return "#%02x%02x%02x" % (round(r1 + (r2 - r1) * t), round(g1 + (g2 - g1) * t), round(b1 + (b2 - b1) * t))


class Painter:
    """Collects shapes; at night every colour is pulled toward a deep blue unless it glows."""

    def __init__(self, night, name):
        self.night = night
        self.rnd = random.Random(name)  # the same scenery every run, day and night alike
        self.parts = []
        self.defs = []

    def c(self, col, glow=False):
        if not self.night or glow or col == "none":
            return col
        return mix(col, NIGHT_TINT, 0.58)

    def stroke(self, width=4, glow=False):
        return f'stroke="{self.c(INK, glow)}" stroke-width="{width}" stroke-linejoin="round"'

    def add(self, text):
        self.parts.append(text)

    def gradient(self, gid, stops):
        s = "".join(f'<stop offset="{o}" stop-color="{col}"/>' for o, col in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>')

    def rect(self, x, y, w, h, col, extra="", glow=False):
        self.add(f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" fill="{self.c(col, glow)}" {extra}/>')

    def circle(self, x, y, r, col, extra="", glow=False):
        self.add(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="{self.c(col, glow)}" {extra}/>')

    def ellipse(self, x, y, rx, ry, col, extra="", glow=False):
        self.add(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{self.c(col, glow)}" {extra}/>')

    def path(self, d, col, extra="", glow=False):
        self.add(f'<path d="{d}" fill="{self.c(col, glow)}" {extra}/>')

    def svg(self):
        defs = f'<defs>{"".join(self.defs)}</defs>' if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
                + defs + "".join(self.parts) + "</svg>\n")


# ---- shared pieces -------------------------------------------------------------------------------------

def sky(p, day_stops, night_stops, gid="sky"):
    p.gradient(gid, night_stops if p.night else day_stops)
    p.rect(0, 0, W, GROUND + 2, f"url(#{gid})", glow=True)


def sun_or_moon(p, x=320, y=330, sun="#ffd86b", rim="#ffb43c", moon="#fff4c8"):
    if p.night:
        p.circle(x, y, 62, "#fff4c8", 'opacity=".18"', glow=True)
        p.circle(x, y, 46, moon, p.stroke(4, glow=True), glow=True)
        # A crescent: the sky's colour bites the moon's right side.
        p.circle(x + 20, y - 12, 38, NIGHT_TINT, 'opacity=".55"', glow=True)
    else:
        p.circle(x, y, 70, sun, 'opacity=".35"', glow=True)
        p.circle(x, y, 50, sun, f'stroke="{rim}" stroke-width="6"', glow=True)


def stars(p, n, top=80, bottom=560, left=40, right=860, always=False):
    if not (p.night or always):
        return
    # Their own draws: the day and night pictures keep every other shape in the same place.
    rnd = random.Random(f"stars {top} {bottom}")
    for _ in range(n):
        x, y = rnd.uniform(left, right), rnd.uniform(top, bottom)
        r = rnd.choice((2.0, 2.5, 3.0, 4.0))
        p.circle(x, y, r, "#fff7d6", 'opacity=".9"', glow=True)
    # Two bright twinkles, clear of the moon.
    for x, y in ((720, 180), (620, 300)):
        p.path(f"M{x} {y - 14}L{x + 4} {y - 4}L{x + 14} {y}L{x + 4} {y + 4}L{x} {y + 14}L{x - 4} {y + 4}"
               f"L{x - 14} {y}L{x - 4} {y - 4}Z", "#fff7d6", glow=True)


def cloud(p, x, y, s=1.0, col="#ffffff"):
    d = (f"M{x - 70 * s:.0f} {y:.0f}q0 -30 34 -30q10 -34 50 -28q26 -26 56 4q36 -6 40 28q24 4 20 26z")
    p.path(d, col, f'opacity="{".35" if p.night else ".92"}"')


def ridge(p, base, amp, col, n=6, outline=True, seed_shift=0.0, peaks=False):
    """A hill or mountain line across the picture, closed down to the ground."""
    xs = [i * W / n for i in range(n + 1)]
    ys = [base - amp * (0.55 + 0.45 * math.sin(i * 1.7 + seed_shift)) * p.rnd.uniform(0.7, 1.0) for i in range(n + 1)]
    d = f"M-20 {GROUND + 10}L-20 {ys[0]:.0f}"
    for i in range(1, n + 1):
        if peaks:
            d += f"L{(xs[i - 1] + xs[i]) / 2:.0f} {ys[i] - amp * 0.5:.0f}L{xs[i]:.0f} {ys[i]:.0f}"
        else:
            d += f"Q{(xs[i - 1] + xs[i]) / 2:.0f} {min(ys[i - 1], ys[i]) - amp * 0.5:.0f} {xs[i]:.0f} {ys[i]:.0f}"
    d += f"L{W + 20} {ys[-1]:.0f}L{W + 20} {GROUND + 10}Z"
    p.path(d, col, p.stroke(4) if outline else "")


def ground(p, top, soil, lip=None, pebbles="#00000000"):
    """The floor from the ground line down; its top edge is exactly the stage's ground line."""
    p.rect(-10, GROUND, W + 20, H - GROUND + 10, soil)
    if lip:
        # A grassy lip hanging below the line, so nothing pokes above where the hero stands.
        d = f"M-10 {GROUND}H{W + 10}V{GROUND + 26}"
        for i in range(18, -1, -1):
            x = i * 50
            d += f"Q{x + 25} {GROUND + 44} {x} {GROUND + 26}"
        d += "Z"
        p.path(d, lip)
    p.rect(-10, GROUND - 2, W + 20, 6, top)
    p.add(f'<path d="M-10 {GROUND}H{W + 10}" stroke="{p.c(INK)}" stroke-width="5"/>')
    for _ in range(10):
        x, y = p.rnd.uniform(20, 880), p.rnd.uniform(GROUND + 80, H - 40)
        p.ellipse(x, y, p.rnd.uniform(10, 22), p.rnd.uniform(5, 9), pebbles)


def round_tree(p, x, base, h, crown, trunk="#8a5a3b", r=None):
    r = r or h * 0.42
    p.rect(x - h * 0.06, base - h * 0.55, h * 0.12, h * 0.55, trunk, p.stroke(3))
    p.circle(x, base - h * 0.62, r, crown, p.stroke(4))
    p.circle(x - r * 0.35, base - h * 0.62 - r * 0.3, r * 0.35, mix(crown, "#ffffff", 0.25))


def pine(p, x, base, h, col, snow=None):
    w = h * 0.42
    p.rect(x - h * 0.04, base - h * 0.16, h * 0.08, h * 0.16, "#6b4a35", p.stroke(3))
    for k in range(3):
        top = base - h + k * h * 0.26
        bot = base - h * 0.12 - (2 - k) * h * 0.22
        ww = w * (0.55 + 0.25 * k)
        p.path(f"M{x:.0f} {top:.0f}L{x + ww:.0f} {bot:.0f}H{x - ww:.0f}Z", col, p.stroke(4))
        if snow:
            p.path(f"M{x:.0f} {top:.0f}L{x + ww * 0.35:.0f} {top + (bot - top) * 0.35:.0f}"
                   f"Q{x:.0f} {top + (bot - top) * 0.45:.0f} {x - ww * 0.35:.0f} {top + (bot - top) * 0.35:.0f}Z",
                   snow)


def flowers(p, cols, n=14, top=GROUND + 40, bottom=H - 60):
    for _ in range(n):
        x, y = p.rnd.uniform(30, 870), p.rnd.uniform(top, bottom)
        col = p.rnd.choice(cols)
        for a in range(5):
            ang = a * 2 * math.pi / 5
            p.circle(x + 7 * math.cos(ang), y + 7 * math.sin(ang), 6, col)
        p.circle(x, y, 4.5, "#ffe08a")


def fireflies(p, n, top, bottom, col="#fff59a"):
    rnd = random.Random(f"fireflies {top} {bottom}")
    for _ in range(n):
        x, y = rnd.uniform(60, 840), rnd.uniform(top, bottom)
        p.circle(x, y, 9, col, 'opacity=".25"', glow=True)
        p.circle(x, y, 3.5, col, glow=True)


# ---- the places ----------------------------------------------------------------------------------------

def sunny_meadow(p):
    sky(p, [(0, "#7fc8f2"), (0.7, "#bfe6f7"), (1, "#e8f6e0")], [(0, "#141b44"), (0.7, "#2c3a74"), (1, "#44548a")])
    stars(p, 40)
    sun_or_moon(p)
    cloud(p, 640, 250, 1.1)
    cloud(p, 460, 430, 0.8)
    ridge(p, 640, 90, "#9fd37a")
    ridge(p, 730, 70, "#7cc05a", n=5, seed_shift=2)
    for x, h in ((110, 170), (760, 200), (830, 150)):
        round_tree(p, x, 790, h, "#5aa843")
    # A wooden fence along the back of the field.
    for x in range(40, 880, 70):
        p.rect(x, 770, 12, 80, "#c78b52", p.stroke(3))
    p.rect(20, 785, 860, 10, "#d9a066", p.stroke(3))
    p.rect(20, 815, 860, 10, "#d9a066", p.stroke(3))
    ground(p, "#6fb548", "#5e9e3c", lip="#6fb548", pebbles="#4f8a33")
    flowers(p, ["#ffffff", "#ff9ab0", "#ffd34d"])


def maple_hill(p):
    sky(p, [(0, "#8fc4ea"), (0.75, "#f3d9b0"), (1, "#f6c48a")], [(0, "#161a40"), (0.75, "#3b2f5e"), (1, "#5a3a5e")])
    stars(p, 36)
    sun_or_moon(p, sun="#ffcf5a")
    cloud(p, 650, 230, 1.0, "#fff4e6")
    ridge(p, 620, 120, "#d9894a", n=4)
    ridge(p, 720, 80, "#c0652f", n=5, seed_shift=1.3)
    for x, h, col in ((120, 260, "#e0502e"), (230, 190, "#f08a2c"), (700, 240, "#f2b13a"), (820, 280, "#d8432a")):
        round_tree(p, x, 820, h, col, trunk="#7a4a2b")
    for _ in range(14):  # leaves in the air
        x, y = p.rnd.uniform(40, 860), p.rnd.uniform(380, 800)
        ang = p.rnd.uniform(0, 360)
        p.path(f"M{x:.0f} {y:.0f}q8 -12 16 0q-8 12 -16 0z", p.rnd.choice(["#e0502e", "#f2b13a", "#f08a2c"]),
               f'transform="rotate({ang:.0f} {x:.0f} {y:.0f})"')
    ground(p, "#b8863a", "#9a6a33", lip="#c9913f", pebbles="#7e552a")
    for _ in range(12):
        x, y = p.rnd.uniform(20, 880), p.rnd.uniform(GROUND + 60, H - 50)
        p.path(f"M{x:.0f} {y:.0f}q9 -13 18 0q-9 13 -18 0z", p.rnd.choice(["#e0502e", "#f2b13a"]))


def misty_lake(p):
    sky(p, [(0, "#a9d3ea"), (0.8, "#e2eef2"), (1, "#f2f6f4")], [(0, "#101838"), (0.8, "#2a3a66"), (1, "#3a4c78")])
    stars(p, 34, bottom=480)
    sun_or_moon(p, sun="#fff0b8", rim="#ffd47a")
    ridge(p, 600, 160, "#8fb0c8", n=4, peaks=True)
    ridge(p, 680, 90, "#6f98ae", n=5, seed_shift=0.7)
    # The lake, from the far shore to just behind the stage's ground.
    p.rect(-10, 720, W + 20, 130, "#7fb9d6", p.stroke(4))
    for y, w in ((745, 420), (775, 300), (805, 520)):
        x = p.rnd.uniform(60, 500)
        p.rect(x, y, w, 6, "#cfe8f2", 'rx="3" opacity=".8"')
    if p.night:  # the moon's path on the water
        for k in range(5):
            p.rect(210 - k * 6, 732 + k * 22, 80 + k * 12, 6, "#fff4c8", 'rx="3" opacity=".6"', glow=True)
    # Mist.
    for y, x, w in ((610, 120, 520), (680, 380, 480), (700, -40, 360)):
        p.rect(x, y, w, 34, "#ffffff", f'rx="17" opacity="{".25" if p.night else ".55"}"')
    # Reeds on the near shore, at the edges.
    for x in (40, 70, 100, 790, 820, 860):
        p.path(f"M{x} {GROUND}q-6 -60 4 -110q4 50 2 110z", "#5f8f4a", p.stroke(2))
        p.ellipse(x + 3, GROUND - 96, 6, 16, "#8a5a3b")
    ground(p, "#7aa85a", "#6a8f52", lip="#7aa85a", pebbles="#587a44")


def snowy_pines(p):
    sky(p, [(0, "#9cc9ec"), (0.8, "#dcecf7"), (1, "#f4f8fb")], [(0, "#0f1636"), (0.8, "#27365f"), (1, "#34456f")])
    stars(p, 44)
    sun_or_moon(p, sun="#fff1b0", rim="#ffd36b")
    ridge(p, 580, 180, "#c9d9ea", n=4, peaks=True)
    ridge(p, 700, 70, "#e6eef6", n=5, seed_shift=2.2)
    for x, h in ((60, 300), (150, 230), (720, 260), (800, 330), (880, 240)):
        pine(p, x, 830, h, "#3f7f5a", snow="#ffffff")
    for _ in range(30):
        x, y = p.rnd.uniform(20, 880), p.rnd.uniform(120, 820)
        p.circle(x, y, p.rnd.choice((3, 4, 5)), "#ffffff", 'opacity=".9"')
    ground(p, "#f4f8fb", "#dfe9f2", lip="#f4f8fb", pebbles="#c5d4e2")


def blossom_valley(p):
    sky(p, [(0, "#9fd0f0"), (0.7, "#fbe1ea"), (1, "#fde9ef")], [(0, "#181a46"), (0.7, "#3f3468"), (1, "#56406e")])
    stars(p, 36)
    sun_or_moon(p, sun="#ffe08a", rim="#ffbf6b")
    cloud(p, 650, 260, 0.9, "#fff6fa")
    ridge(p, 610, 150, "#a7cf8a", n=3)
    ridge(p, 700, 90, "#86bd6a", n=4, seed_shift=1.1)
    # A little stream down the valley, disappearing behind the ground.
    p.path("M430 640Q380 720 470 780Q540 820 500 850H600Q620 800 560 760Q470 700 500 640Z", "#8fd0e8", p.stroke(3))
    for x, h in ((90, 250), (200, 180), (720, 230), (830, 270)):
        p.rect(x - 9, 820 - h * 0.5, 18, h * 0.5, "#6b4a35", p.stroke(3))
        for dx, dy, r in ((-40, -0.55, 52), (38, -0.6, 50), (0, -0.78, 60)):
            p.circle(x + dx, 820 + h * dy, r, "#f7a8c4", p.stroke(4))
        p.circle(x - 20, 820 - h * 0.8, 20, "#fcd2e0")
    for _ in range(18):
        x, y = p.rnd.uniform(30, 870), p.rnd.uniform(360, 840)
        p.ellipse(x, y, 7, 4.5, "#fbc1d6", f'transform="rotate({p.rnd.uniform(0, 180):.0f} {x:.0f} {y:.0f})"')
    ground(p, "#8cc56a", "#79ad5c", lip="#8cc56a", pebbles="#679a4c")
    flowers(p, ["#f7a8c4", "#ffffff"], n=10)


def mushroom_glade(p):
    sky(p, [(0, "#9fd6c8"), (0.75, "#d8efd0"), (1, "#e7f3d6")], [(0, "#0f1a36"), (0.75, "#223e58"), (1, "#2d4c5e")])
    stars(p, 28, bottom=420)
    sun_or_moon(p, sun="#fff0a8", rim="#ffd25a")
    ridge(p, 640, 110, "#5d9b5a", n=5)
    for x, h in ((40, 380), (860, 400)):  # big trees framing the glade
        p.rect(x - 30, GROUND - h, 60, h, "#6b4a35", p.stroke(4))
        p.circle(x, GROUND - h, 120, "#3f7f45", p.stroke(4))
    for x, h, r, cap in ((140, 230, 90, "#e2493a"), (250, 150, 60, "#f08a3a"), (700, 200, 80, "#c94ab0"),
                         (800, 130, 55, "#e2493a")):
        base = 835
        p.path(f"M{x - r * 0.25:.0f} {base}Q{x - r * 0.2:.0f} {base - h * 0.6:.0f} {x - r * 0.18:.0f} {base - h:.0f}"
               f"H{x + r * 0.18:.0f}Q{x + r * 0.2:.0f} {base - h * 0.6:.0f} {x + r * 0.25:.0f} {base}Z",
               "#f5ead6", p.stroke(4))
        p.path(f"M{x - r:.0f} {base - h:.0f}Q{x - r:.0f} {base - h - r * 1.1:.0f} {x:.0f} {base - h - r * 1.1:.0f}"
               f"Q{x + r:.0f} {base - h - r * 1.1:.0f} {x + r:.0f} {base - h:.0f}Z", cap, p.stroke(4),
               glow=p.night and cap == "#c94ab0")
        for dx, dy, rr in ((-0.5, -0.45, 0.16), (0.2, -0.75, 0.13), (0.55, -0.35, 0.11)):
            p.circle(x + r * dx, base - h + r * dy, r * rr, "#fff6e6")
    fireflies(p, 12 if p.night else 5, 420, 820, col="#c8ff9a")
    ground(p, "#5d9f4a", "#4e8a40", lip="#5d9f4a", pebbles="#3f7434")
    for _ in range(7):
        x, y = p.rnd.uniform(40, 860), p.rnd.uniform(GROUND + 70, H - 60)
        p.rect(x - 4, y - 14, 8, 14, "#f5ead6")
        p.path(f"M{x - 14:.0f} {y - 12:.0f}q14 -22 28 0z", p.rnd.choice(["#e2493a", "#f08a3a"]))


def sunset_canyon(p):
    sky(p, [(0, "#f3a35a"), (0.55, "#f7c978"), (1, "#fde2a6")], [(0, "#1a1640"), (0.55, "#3e2a5c"), (1, "#6a3a5a")])
    stars(p, 40)
    sun_or_moon(p, y=380, sun="#ffe27a", rim="#ff9a3c")
    ridge(p, 660, 70, "#e9a878", n=6, outline=False)
    # Far buttes in the haze, then the near mesas.
    p.path("M180 850V700Q185 680 205 680H330Q345 680 350 700L360 740H470Q480 720 500 720H600Q615 720 620 740"
           "L640 850Z", "#e08f5e", p.stroke(3))
    for y in (760, 800):
        p.rect(200, y, 420, 8, "#eaa878", 'rx="4"')
    # Mesas: flat tops, striped walls.
    for x0, x1, top, col in ((-20, 190, 470, "#c8552f"), (640, 920, 420, "#b5472a"), (330, 440, 760, "#d9703d")):
        p.path(f"M{x0} {GROUND}L{x0 + 20} {top + 30}Q{x0 + 30} {top} {x0 + 60} {top}H{x1 - 60}"
               f"Q{x1 - 30} {top} {x1 - 20} {top + 30}L{x1} {GROUND}Z", col, p.stroke(4))
        for k in range(1, 4):
            y = top + k * (GROUND - top) / 4
            p.rect(x0 + 24, y, x1 - x0 - 48, 10, mix(col, "#ffe0b0", 0.25), 'rx="5"')
    # Cacti at the sides.
    for x, h in ((70, 150), (840, 120)):
        p.rect(x - 14, GROUND - h, 28, h, "#5f9f4a", f'rx="14" {p.stroke(4)}')
        p.path(f"M{x - 14} {GROUND - h * 0.5}h-26v-40", "none", f'stroke="{p.c("#5f9f4a")}" stroke-width="18" stroke-linecap="round"')
    ground(p, "#e6b26a", "#d69a55", pebbles="#b97c3e")


def starry_grove(p):
    sky(p, [(0, "#3c5aa6"), (0.6, "#7d8fd0"), (1, "#b7b4e0")], [(0, "#070b26"), (0.6, "#1a2356"), (1, "#2b2f6a")])
    stars(p, 26 if not p.night else 70, always=True)
    sun_or_moon(p, sun="#fff2c2", rim="#ffd68a")
    ridge(p, 650, 100, "#3e5a8a", n=5)
    for x, h, col in ((90, 300, "#3fa39a"), (200, 220, "#4fb6a8"), (720, 260, "#3fa39a"), (830, 320, "#2f8a86")):
        round_tree(p, x, 830, h, col, trunk="#5a4a6a")
        for k in range(3):  # glowing fruit
            ang = k * 2.1 + x
            p.circle(x + h * 0.25 * math.cos(ang), 830 - h * 0.62 + h * 0.22 * math.sin(ang), 8, "#fff59a",
                     glow=True)
    fireflies(p, 14 if p.night else 8, 400, 820)
    ground(p, "#4f8f7a", "#3f7566", lip="#4f8f7a", pebbles="#33605a")
    flowers(p, ["#bfe8ff", "#e6d4ff"], n=10)


# ---- the modes' places ---------------------------------------------------------------------------------

def challenge(p):
    sky(p, [(0, "#86c6ef"), (0.75, "#cfe9f5"), (1, "#f3ead0")], [(0, "#141a42"), (0.75, "#2e3a72"), (1, "#4a4a78")])
    stars(p, 36)
    sun_or_moon(p)
    ridge(p, 680, 90, "#b9cf7a", n=5)
    # An arena's wooden palisade with pennants.
    for x in range(-10, 910, 46):
        p.path(f"M{x} {GROUND}V{720}l23 -26l23 26V{GROUND}Z", "#c58a4e", p.stroke(3))
    p.rect(-10, 760, W + 20, 14, "#8a5a32", p.stroke(3))
    for x, col in ((60, "#e2493a"), (170, "#3a7fe2"), (730, "#3a7fe2"), (840, "#e2493a")):
        p.rect(x - 5, 500, 10, 350, "#6b4a35", p.stroke(3))
        p.path(f"M{x + 5} 510h90l-22 30l22 30h-90z", col, p.stroke(3))
        p.circle(x, 496, 10, "#f2c94c", p.stroke(3))
    ground(p, "#d9b36a", "#c79d55", pebbles="#a97f40")
    # A chalk ring in the sand.
    p.ellipse(450, 1000, 360, 70, "none", f'stroke="{p.c("#f6ecd0")}" stroke-width="8"')


def hunting_woods(p):
    sky(p, [(0, "#8fc7a8"), (0.7, "#c6e3c0"), (1, "#dcebc8")], [(0, "#0c1730"), (0.7, "#1c3446"), (1, "#26404a")])
    stars(p, 24, bottom=380)
    sun_or_moon(p, y=300, sun="#fff1b0", rim="#ffd36b")
    for x, h in ((380, 420), (560, 380), (470, 460)):  # far pines
        pine(p, x, 760, h, "#5d8f6a")
    ridge(p, 720, 60, "#4f7f55", n=6)
    for x, w in ((20, 70), (140, 50), (760, 60), (870, 80)):  # tall trunks framing the hunt
        p.rect(x - w / 2, 0, w, GROUND, "#6b4a35", p.stroke(4))
        p.rect(x - w / 4, 0, w / 6, GROUND, "#845c40")
    p.path("M-20 0H920V120Q800 200 700 130Q600 210 450 140Q300 210 200 130Q100 200 -20 130Z", "#3f7a45",
           p.stroke(4))
    for x in (60, 200, 700, 840):  # ferns
        for k in range(-2, 3):
            p.path(f"M{x} {GROUND}q{k * 18} -50 {k * 34} -70", "none",
                   f'stroke="{p.c("#4e9a48")}" stroke-width="10" stroke-linecap="round"')
    fireflies(p, 10 if p.night else 0, 350, 800)
    ground(p, "#5f8a44", "#4f733a", lip="#5f8a44", pebbles="#425f31")


def infinity_hall(p):
    p.gradient("wall", [(0, "#2a1f5a"), (1, "#5a3f8f")] if not p.night else [(0, "#120c2e"), (1, "#2e2158")])
    p.rect(0, 0, W, GROUND + 2, "url(#wall)", glow=True)
    # A round window onto the stars, on the left.
    p.circle(320, 330, 96, "#7a5ab0", p.stroke(6), glow=True)
    p.circle(320, 330, 80, "#0f1236" if p.night else "#3a4ea8", "", glow=True)
    for _ in range(16):
        a, rr = p.rnd.uniform(0, 2 * math.pi), p.rnd.uniform(0, 70)
        p.circle(320 + rr * math.cos(a), 330 + rr * math.sin(a), 2.5, "#fff7d6", glow=True)
    p.path("M275 330c0-24 34-24 45 0s45 24 45 0-34-24-45 0-45 24-45 0z", "none",
           'stroke="#ffd86b" stroke-width="8"', glow=True)
    # Columns and arches.
    for x in (130, 770):
        p.rect(x - 34, 180, 68, GROUND - 180, "#8f7ac8", p.stroke(4))
        p.rect(x - 46, 160, 92, 30, "#b7a6e6", p.stroke(4))
        p.rect(x - 46, GROUND - 30, 92, 30, "#b7a6e6", p.stroke(4))
        p.rect(x - 10, 200, 20, GROUND - 240, "#a894dc")
    p.path("M164 180Q450 -10 736 180", "none", f'stroke="{p.c("#b7a6e6")}" stroke-width="18"')
    for x in (250, 640):  # hanging lamps
        p.rect(x - 2, 160, 4, 170 if x == 640 else 0, "#6b5a9a")
    p.circle(640, 340, 22, "#ffd86b", p.stroke(3, glow=True), glow=True)
    p.circle(640, 340, 40, "#ffd86b", 'opacity=".25"', glow=True)
    # The checked floor.
    p.rect(-10, GROUND, W + 20, H - GROUND + 10, "#4a3a7a")
    for row in range(5):
        for col in range(10):
            if (row + col) % 2 == 0:
                p.rect(col * 90 + (row % 2) * 0, GROUND + row * 90, 90, 90, "#5e4c94")
    p.rect(-10, GROUND - 2, W + 20, 8, "#b7a6e6")
    p.add(f'<path d="M-10 {GROUND}H{W + 10}" stroke="{p.c(INK)}" stroke-width="5"/>')


def cave_scene(p, wall, far, floor, crystals, glow_col, lava=False):
    p.rect(0, 0, W, GROUND + 2, far)
    # Deeper rock toward the middle, a lighter opening behind the stage.
    p.ellipse(450, 640, 380, 300, mix(far, glow_col, 0.18))
    if lava:
        p.path("M160 850Q300 780 450 800T740 850Z", "#ff8a3a", glow=True)
        p.path("M220 850Q330 810 450 822T680 850Z", "#ffd05a", glow=True)
    # Walls and a low ceiling with stalactites, inside the narrowest screen's view.
    ceiling = "M-20 -20H920V300"
    for k in range(12, 0, -1):
        x = k * 75 - 20
        tip = 300 + (140 if k % 3 == 0 else 70 if k % 2 == 0 else 30)
        ceiling += f"Q{x + 20} 290 {x + 8} {tip}Q{x - 6} 290 {x - 40} 290"
    p.path(ceiling + "L-20 300Z", wall, p.stroke(4))
    p.path("M-20 260Q190 300 200 460Q210 650 160 850H-20Z", wall, p.stroke(4))
    p.path("M920 260Q720 300 720 480Q710 660 760 850H920Z", wall, p.stroke(4))
    for x, y, w in ((40, 520, 90), (800, 600, 80), (300, 150, 160), (600, 200, 140)):  # rock seams
        p.path(f"M{x} {y}q{w / 2} -20 {w} 0", "none", f'stroke="{p.c(mix(wall, "#000000", 0.3))}" stroke-width="6" '
               'stroke-linecap="round"')
    for x, h, s in ((215, 120, 1.0), (250, 80, 0.7), (690, 140, 0.9), (760, 100, 1.1), (120, 90, 0.8)):
        base = GROUND
        col = p.rnd.choice(crystals)
        p.path(f"M{x - 24 * s:.0f} {base}L{x - 14 * s:.0f} {base - h * 0.7:.0f}L{x:.0f} {base - h:.0f}"
               f"L{x + 14 * s:.0f} {base - h * 0.7:.0f}L{x + 24 * s:.0f} {base}Z", col, p.stroke(3, glow=True),
               glow=True)
        p.path(f"M{x:.0f} {base - h:.0f}L{x + 14 * s:.0f} {base - h * 0.7:.0f}L{x + 6 * s:.0f} {base}H{x:.0f}Z",
               "#ffffff", 'opacity=".35"', glow=True)
    for x, y in ((120, 420), (790, 420), (160, 640), (770, 700)):  # glints in the rock
        p.circle(x, y, 6, glow_col, 'opacity=".8"', glow=True)
    ground(p, mix(floor, "#ffffff", 0.12), floor, pebbles=mix(floor, "#000000", 0.25))


def crystal_cave(p):
    if p.night:
        cave_scene(p, "#2a2440", "#141228", "#2e2a40", ["#6fe3ff", "#b58cff", "#8affd8"], "#6fe3ff")
    else:
        cave_scene(p, "#6a5a7a", "#3a3252", "#6a5f70", ["#7fe8ff", "#c3a0ff", "#9affe0"], "#9fe8ff")


def cave_lair(p):
    if p.night:
        cave_scene(p, "#3a1e22", "#1e0f14", "#3e2424", ["#ff6a5a", "#ffb03a"], "#ff7a3a", lava=True)
    else:
        cave_scene(p, "#6e3a32", "#3e1e1e", "#6a4036", ["#ff7a5a", "#ffc04a"], "#ff9a4a", lava=True)


SCENES = {
    "sunny_meadow": sunny_meadow, "maple_hill": maple_hill, "misty_lake": misty_lake,
    "snowy_pines": snowy_pines, "blossom_valley": blossom_valley, "mushroom_glade": mushroom_glade,
    "sunset_canyon": sunset_canyon, "starry_grove": starry_grove,
    "challenge": challenge, "hunting_woods": hunting_woods, "infinity_hall": infinity_hall,
    "crystal_cave": crystal_cave, "cave_lair": cave_lair,
}


if __name__ == "__main__":
    for name, draw in SCENES.items():
        for night in (False, True):
            p = Painter(night, name)
            draw(p)
            with open(os.path.join(OUT, f"{name}_{'night' if night else 'day'}.svg"), "w", encoding="utf-8") as f:
                f.write(p.svg())
