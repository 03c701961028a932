"""Draws the small pictures the tables name: upgrade icons, price icons, hero-skin and otter-skin portraits.

Run `python3 tools/sprites/icons.py` from anywhere; it rewrites the pictures under content/sprites.
Python 3 standard library only. Hero portraits are put together from the hero's own part pictures in the
colours of its skins (tools/skeletons/generate.py), so a portrait always matches the hero on the stage.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "..", "content", "sprites")
sys.path.insert(0, os.path.join(HERE, "..", "skeletons"))
import generate  # noqa: E402  (the hero's skin colours)

INK = "#3b2a20"
S = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def svg(body, w=100, h=100):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>\n'


def write(rel, text):
    path = os.path.join(SPRITES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def inner(rel):
    """The shapes of one of the game's pictures, without its <svg> wrapper."""
    with open(os.path.join(SPRITES, rel), encoding="utf-8") as f:
        text = f.read()
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip())


def tinted(rel, color):
    """A white-and-grey part picture in a skin's colour (as the skeleton's slot tint does)."""
    body = inner(rel)
    body = body.replace('fill="#fff"', f'fill="{color}"')
    for grey, f in (("#e6e6e6", 0.9), ("#dcdcdc", 0.86), ("#cfcfcf", 0.8)):
        body = body.replace(f'"{grey}"', f'"{generate.shade(color, f)}"')
    return body


# ---- upgrade icons -------------------------------------------------------------------------------------

def badge(fill, body):
    return svg(f'<circle cx="50" cy="50" r="45" fill="{fill}" {S}/>'
               f'<circle cx="50" cy="50" r="36" fill="#ffffff" opacity=".18"/>' + body)


BOLT = "M56 12L30 54h16l-8 34 30-44H52z"
SWOOSH = "M18 70Q30 26 78 24"


def upgrade_icons():
    axe = (f'<path d="M62 20L28 78" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
           f'<path d="M62 20L28 78" stroke="#b07a45" stroke-width="7" stroke-linecap="round"/>'
           f'<path d="M52 16q22-8 32 8q-8 18-26 16z" fill="#d9dee3" {S}/>')
    return {
        "power": badge("#e8663a", axe + f'<path d="M20 30l8 4M16 44h9M22 58l7-3" {S} fill="none"/>'),
        "critical": badge("#d94a4a", f'<circle cx="50" cy="50" r="26" fill="#fff" {S}/>'
                                     f'<circle cx="50" cy="50" r="14" fill="#d94a4a" {S}/>'
                                     f'<circle cx="50" cy="50" r="4" fill="{INK}"/>'),
        "critical_multiplier": badge("#b8323a", f'<path d="M50 14l9 22 24-4-16 18 16 18-24-4-9 22-9-22-24 4 16-18'
                                                f'-16-18 24 4z" fill="#ffd54a" {S}/>'
                                                f'<path d="M40 42l20 16M60 42L40 58" {S} fill="none"/>'),
        "power_swing": badge("#3f8fd9", f'<path d="{SWOOSH}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                                        f'<path d="{SWOOSH}" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round"/>'
                                        f'<path d="M70 12l14 12-14 12z" fill="#fff" {S}/>'),
        "bonus_gold": badge("#e0a020", f'<ellipse cx="44" cy="64" rx="22" ry="9" fill="#f7c531" {S}/>'
                                       f'<ellipse cx="44" cy="54" rx="22" ry="9" fill="#f7c531" {S}/>'
                                       f'<ellipse cx="44" cy="44" rx="22" ry="9" fill="#ffd86b" {S}/>'
                                       f'<path d="M74 24v24M62 36h24" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
                                       f'<path d="M74 24v24M62 36h24" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'),
        "buff_duration": badge("#5aa843", f'<path d="M32 18h36M32 82h36" {S}/>'
                                          f'<path d="M36 20q0 22 14 30q-14 8-14 30h28q0-22-14-30q14-8 14-30z" fill="#fff" {S}/>'
                                          f'<path d="M42 72q8-10 16 0v6H42z" fill="#f2b13a"/>'
                                          f'<path d="M44 30h12q-2 8-6 12q-4-4-6-12z" fill="#f2b13a"/>'),
        "power_swing_boost": badge("#2f6fb8", f'<path d="{SWOOSH}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
                                              f'<path d="{SWOOSH}" fill="none" stroke="#bfe3ff" stroke-width="8" stroke-linecap="round"/>'
                                              f'<path d="M62 82V56h-10l18-20 18 20H78v26z" fill="#ffd54a" {S}/>'),
        "double_power_swing": badge("#6a4ac9", ''.join(
            f'<path d="M{14 + d} {72 - d}Q{28 + d} {32 - d} {74 + d} {28 - d}" fill="none" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
            f'<path d="M{14 + d} {72 - d}Q{28 + d} {32 - d} {74 + d} {28 - d}" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>'
            for d in (0, 14))),
        "lightning_damage": badge("#f2b13a", f'<path d="{BOLT}" fill="#fff7b0" {S}/>'),
        "super_lightning": badge("#7a3fc4", f'<path d="{BOLT}" fill="#d8a0ff" {S} transform="translate(-12 2)"/>'
                                            f'<path d="{BOLT}" fill="#fff7b0" {S} transform="translate(10 -2)"/>'),
        "axe_mastery": badge("#8a5a3b", axe + f'<path d="M28 20l4 9 10 1-8 6 3 10-9-6-9 6 3-10-8-6 10-1z" fill="#ffd54a" {S}/>'),
    }


# ---- hero-skin portraits -------------------------------------------------------------------------------

HEWLINGS = ["classic", "plaid", "ranger", "mountain_beard", "maple_knight", "snow_logger", "pumpkin", "timber_king"]
BACKS = ["#9ed8f0", "#f3c6a8", "#bfe0a0", "#c8d8ee", "#f6c48a", "#dcecf7", "#f7d08a", "#e6c8f0"]


def hewling(i):
    body, arms, legs, gloves, belt, hat, hat_color, head = generate.HERO_SKINS[i]
    parts = [f'<rect x="4" y="4" width="112" height="112" rx="22" fill="{BACKS[i]}" {S}/>',
             f'<circle cx="60" cy="50" r="40" fill="#ffffff" opacity=".35"/>']
    # Shoulders and chest (the body part, cut by the frame), then the head and its hat.
    parts.append(f'<g transform="translate(22 70) scale(1.2)">{tinted("hero/body.svg", body)}</g>')
    parts.append(f'<g transform="translate(18 76) rotate(-10)">{tinted("hero/arm.svg", arms)}</g>')
    parts.append(f'<g transform="translate(78 72) rotate(10)">{tinted("hero/arm.svg", arms)}</g>')
    if i == 1:  # the plaid shirt's checks
        parts.append(f'<path d="M40 86h40M40 100h40M50 76v40M70 76v40" stroke="{generate.shade(body, 0.7)}" stroke-width="4"/>')
    parts.append(f'<g transform="translate(24 24) scale(1.2)">{inner(f"hero/{head}.svg")}</g>')
    parts.append(f'<g transform="translate(16 8) scale(1.25)">{tinted(f"hero/hat_{hat}.svg", hat_color)}</g>')
    # The frame again, over the cut-off body.
    parts.append(f'<rect x="4" y="4" width="112" height="112" rx="22" fill="none" {S}/>')
    return svg("".join(parts), 120, 120)


# ---- otter portraits -----------------------------------------------------------------------------------

OTTERS = {  # fur, muzzle, background
    "brook": ("#9a6a45", "#e8cfa8", "#a8dcef"),
    "sailor": ("#8a5e3c", "#ead3ae", "#bcd4f2"),
    "berry": ("#a0584e", "#f0d0c0", "#f4c0cc"),
    "scarf": ("#8e6440", "#ecd6b0", "#f3dcb8"),
    "moonlight": ("#6f7694", "#d8dcea", "#2c3a74"),
    "captain": ("#7a5236", "#e6cca4", "#c8e0d8"),
}


def otter(name):
    fur, muzzle, back = OTTERS[name]
    p = [f'<rect x="4" y="4" width="112" height="112" rx="22" fill="{back}" {S}/>']
    if name == "moonlight":
        p.append('<circle cx="92" cy="26" r="12" fill="#fff4c8"/><circle cx="98" cy="22" r="10" fill="#2c3a74"/>')
        p.append('<circle cx="22" cy="22" r="2.5" fill="#fff7d6"/><circle cx="36" cy="14" r="2" fill="#fff7d6"/>')
    if name == "brook":
        p.append('<path d="M14 100q12-8 24 0t24 0 24 0 24 0" fill="none" stroke="#fff" stroke-width="5" opacity=".7"/>')
    # Body, then the round head with small ears, a pale muzzle, a dark nose and whiskers.
    p.append(f'<path d="M26 118q0-40 34-40t34 40z" fill="{fur}" {S}/>')
    p.append(f'<path d="M42 118q0-26 18-26t18 26z" fill="{muzzle}"/>')
    p.append(f'<circle cx="34" cy="36" r="9" fill="{fur}" {S}/><circle cx="86" cy="36" r="9" fill="{fur}" {S}/>')
    p.append(f'<circle cx="60" cy="58" r="32" fill="{fur}" {S}/>')
    p.append(f'<ellipse cx="60" cy="70" rx="19" ry="14" fill="{muzzle}"/>')
    p.append(f'<circle cx="48" cy="54" r="4.5" fill="{INK}"/><circle cx="72" cy="54" r="4.5" fill="{INK}"/>')
    p.append(f'<circle cx="49.5" cy="52.5" r="1.5" fill="#fff"/><circle cx="73.5" cy="52.5" r="1.5" fill="#fff"/>')
    p.append(f'<ellipse cx="60" cy="64" rx="6" ry="4.5" fill="{INK}"/>')
    p.append(f'<path d="M60 68v5M54 76q6 4 12 0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    p.append(f'<path d="M44 68h-16M44 73l-14 4M76 68h16M76 73l14 4" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>')
    p.append('<circle cx="40" cy="66" r="4" fill="#f29b8c" opacity=".6"/><circle cx="80" cy="66" r="4" fill="#f29b8c" opacity=".6"/>')
    if name == "sailor":
        p.append(f'<path d="M34 30q26-14 52 0v6H34z" fill="#ffffff" {S}/><path d="M34 36h52" stroke="#3f6fd9" stroke-width="5"/>')
        p.append(f'<path d="M40 92l20 14 20-14" fill="none" stroke="#3f6fd9" stroke-width="7"/>')
    elif name == "berry":
        p.append(f'<circle cx="60" cy="24" r="11" fill="#d9304a" {S}/><path d="M56 14q4-6 10-2" fill="none" stroke="#3f8f3a" stroke-width="5"/>')
        p.append('<circle cx="56" cy="22" r="1.6" fill="#ffd0d8"/><circle cx="64" cy="26" r="1.6" fill="#ffd0d8"/>')
    elif name == "scarf":
        p.append(f'<path d="M32 88q28 12 56 0l2 10q-30 12-60 0z" fill="#d9453a" {S}/>')
        p.append(f'<path d="M74 94l6 22h-12l-2-20z" fill="#d9453a" {S}/>')
        p.append('<path d="M40 92l2 8M52 95l1 8M66 95l-1 8" stroke="#f6e3c0" stroke-width="3"/>')
    elif name == "moonlight":
        p.append('<circle cx="60" cy="34" r="3" fill="#fff4c8"/>')
    elif name == "captain":
        p.append(f'<path d="M28 34q32-24 64 0l-4 8H32z" fill="#2a3a6a" {S}/>')
        p.append(f'<path d="M30 40h60" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
        p.append(f'<circle cx="60" cy="28" r="6" fill="#f2c94c" {S}/>')
    return svg("".join(p), 120, 120)


if __name__ == "__main__":
    for name, text in upgrade_icons().items():
        write(f"upgrades/{name}.svg", text)
    # The price icons are the pickups the player collects.
    for kind in ("gold", "apple", "darkgem"):
        write(f"ui/price_{kind}.svg", svg(inner(f"pickups/{kind}.svg"), 60, 60))
    for i, name in enumerate(HEWLINGS):
        write(f"hewlings/{name}.svg", hewling(i))
    for name in OTTERS:
        write(f"otters/{name}.svg", otter(name))
