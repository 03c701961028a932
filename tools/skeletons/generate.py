#!/usr/bin/env python3
"""Writes the game's skeleton files (content/skeletons) and their SVG parts (content/sprites).

Run from anywhere: python3 tools/skeletons/generate.py
Hand edits to the generated files are lost on the next run; change this script instead."""

import json
import math
import os

import sprites

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


# ---- small builders -------------------------------------------------------------------------------

def bone(name, parent=None, x=0.0, y=0.0, rotation=0.0, sx=1.0, sy=1.0, travel=None):
    b = {"name": name}
    if parent:
        b["parent"] = parent
    for k, v, d in (("x", x, 0.0), ("y", y, 0.0), ("rotation", rotation, 0.0), ("scaleX", sx, 1.0), ("scaleY", sy, 1.0)):
        if v != d:
            b[k] = round(v, 4)
    if travel:
        b["travel"] = travel
    return b


def att(sprite, w, h, x=0.0, y=0.0, rotation=0.0):
    a = {"sprite": sprite, "width": round(w, 4), "height": round(h, 4)}
    if x:
        a["x"] = round(x, 4)
    if y:
        a["y"] = round(y, 4)
    if rotation:
        a["rotation"] = rotation
    return a


def slot(name, bone_name, attachment, order, color=None, alternatives=None):
    s = {"name": name, "bone": bone_name, "order": order, "attachment": attachment}
    if color:
        s["color"] = color
    if alternatives:
        s["attachments"] = alternatives
    return s


def k(time, **values):
    d = {"time": round(time, 4)}
    d.update({key: (round(v, 4) if isinstance(v, float) else v) for key, v in values.items()})
    return d


def rot(*keys):
    return [k(t, value=v, **({"curve": c[0]} if c else {})) for t, v, *c in keys]


def vec(*keys):
    return [k(t, x=x, y=y, **({"curve": c[0]} if c else {})) for t, x, y, *c in keys]


def num(*keys):
    return [k(t, value=v, **({"curve": c[0]} if c else {})) for t, v, *c in keys]


def anim(duration, bones=None, slots=None, events=()):
    a = {"duration": duration}
    if bones:
        a["bones"] = bones
    if slots:
        a["slots"] = slots
    if events:
        a["events"] = [{"time": t, "name": n} for t, n in events]
    return a


def fade(slot_names, keys):
    return {s: {"alpha": num(*keys)} for s in slot_names}


def merge(*dicts):
    out = {}
    for d in dicts:
        for key, v in d.items():
            out.setdefault(key, {}).update(v)
    return out


def sample(keys, t, field="value"):
    """A key list's value at time t, as the game's animation runtime reads it (a key's curve leads to the next)."""
    if t <= keys[0]["time"]:
        return keys[0][field]
    for a, b in zip(keys, keys[1:]):
        if t < b["time"]:
            u = (t - a["time"]) / (b["time"] - a["time"])
            c = a.get("curve", "linear")
            u = {"linear": u, "stepped": 0.0, "ease": 0.5 - 0.5 * math.cos(math.pi * u),
                 "easeIn": 1.0 - math.cos(0.5 * math.pi * u), "easeOut": math.sin(0.5 * math.pi * u)}[c]
            return a[field] + (b[field] - a[field]) * u
    return keys[-1][field]


def shade(hex_color, f):
    c = hex_color.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    if f >= 1:
        rgb = [int(x + (255 - x) * (f - 1)) for x in rgb]
    else:
        rgb = [int(x * f) for x in rgb]
    return "#" + "".join(f"{max(0, min(255, x)):02x}" for x in rgb)


def write(rel, data):
    path = os.path.join(CONTENT, "skeletons", rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- the hero -------------------------------------------------------------------------------------

HERO_SKINS = [  # body, arms, legs, gloves, belt, hat sprite, hat colour, head sprite
    ("#d9453a", "#d9453a", "#3f5f9a", "#8a5a3b", "#5a3d2b", "cap", "#d9453a", "head"),
    ("#b8323a", "#2d2d2d", "#2f4f6f", "#5a3d2b", "#3a2a20", "beanie", "#b8323a", "head"),
    ("#5d7a3a", "#5d7a3a", "#6b5a3a", "#8a6a3b", "#4a3a20", "ranger", "#c8a06a", "head"),
    ("#4a6fa5", "#4a6fa5", "#5a4a3a", "#6b4a35", "#3a2a20", "beanie", "#e8e8e8", "head_beard"),
    ("#d9663a", "#cfd8dc", "#7a3a2a", "#9aa4a8", "#5a3d2b", "helmet", "#cfd8dc", "head"),
    ("#e8f0f8", "#e8f0f8", "#5a6a7a", "#3f7fd9", "#3f5f7a", "beanie", "#3f7fd9", "head"),
    ("#f08a24", "#4a7a2a", "#4a3a2a", "#4a7a2a", "#3a2a20", "pumpkin", "#ffffff", "head"),
    ("#8e44ad", "#f2c94c", "#3a2a4a", "#f2c94c", "#f2c94c", "crown", "#f2c94c", "head"),
]

# Body-part slots in the order the hero's controller sets their drawing orders, then the axe.
HERO_BODY_PARTS = ["arm_back", "leg_back", "leg_front", "belt", "body", "head", "hat", "arm_front", "hand_front"]
HERO_IDLE_ORDERS = [0, 10, 15, 17, 20, 25, 30, 40, 35]


def hero():
    body, arms, legs, gloves, belt, hat, hat_color, _ = HERO_SKINS[0]
    bones = [
        bone("root", sx=1.2, sy=1.2), bone("hip", "root", y=0.62), bone("torso", "hip"),
        bone("head", "torso", y=0.74), bone("arm_back", "torso", x=-0.14, y=0.64),
        bone("arm_front", "torso", x=0.16, y=0.64), bone("hand", "arm_front", y=-0.5),
        bone("axe", "hand", rotation=180), bone("leg_back", "hip", x=-0.12, y=0.02),
        bone("leg_front", "hip", x=0.12, y=0.02),
    ]
    arm = lambda: att("sprites/hero/arm.svg", 0.22, 0.6, y=-0.26)
    leg = lambda: att("sprites/hero/leg.svg", 0.26, 0.62, y=-0.3)
    parts = {
        "arm_back": ("arm_back", arm(), shade(arms, 0.8)),
        "leg_back": ("leg_back", leg(), shade(legs, 0.8)),
        "leg_front": ("leg_front", leg(), legs),
        "belt": ("torso", att("sprites/hero/belt.svg", 0.64, 0.14, y=0.04), belt),
        "body": ("torso", att("sprites/hero/body.svg", 0.64, 0.78, y=0.38), body),
        "head": ("head", att("sprites/hero/head.svg", 0.6, 0.6, y=0.26), None),
        "hat": ("head", att(f"sprites/hero/hat_{hat}.svg", 0.7, 0.4, y=0.52), hat_color),
        "arm_front": ("arm_front", arm(), arms),
        "hand_front": ("hand", att("sprites/hero/hand.svg", 0.22, 0.22), gloves),
    }
    slots = [slot(n, parts[n][0], parts[n][1], o, parts[n][2]) for n, o in zip(HERO_BODY_PARTS, HERO_IDLE_ORDERS)]
    # The axe's grip is in the hand; its head points along the arm.
    slots.append(slot("axe", "axe", att("sprites/axes/axe_00.svg", 0.55, 1.1, y=0.44), -1))

    skins = {}
    for i, (body, arms, legs, gloves, belt, hat, hat_color, head) in enumerate(HERO_SKINS):
        skins[str(i)] = {
            "arm_back": {"color": shade(arms, 0.8)}, "leg_back": {"color": shade(legs, 0.8)},
            "leg_front": {"color": legs}, "belt": {"color": belt}, "body": {"color": body},
            "head": {"sprite": f"sprites/hero/{head}.svg"},
            "hat": {"sprite": f"sprites/hero/hat_{hat}.svg", "color": hat_color},
            "arm_front": {"color": arms}, "hand_front": {"color": gloves},
        }

    animations = {
        "idle1": anim(1.6, bones={
            "arm_front": {"rotate": rot((0, 22, "ease"), (0.8, 26, "ease"), (1.6, 22))},
            "arm_back": {"rotate": rot((0, -8, "ease"), (0.8, -4, "ease"), (1.6, -8))},
            "torso": {"scale": vec((0, 1, 1, "ease"), (0.8, 1.0, 1.025, "ease"), (1.6, 1, 1))},
            "head": {"rotate": rot((0, 0, "ease"), (0.8, 2, "ease"), (1.6, 0))},
        }),
        "idle2": anim(1.0, bones={
            "arm_front": {"rotate": rot((0, 68, "ease"), (0.5, 74, "ease"), (1.0, 68))},
            "arm_back": {"rotate": rot((0, 40, "ease"), (0.5, 46, "ease"), (1.0, 40))},
            "torso": {"rotate": rot((0, -3, "ease"), (0.5, -5, "ease"), (1.0, -3))},
            "hip": {"translate": vec((0, 0, 0, "ease"), (0.5, 0, -0.02, "ease"), (1.0, 0, 0))},
        }),
        # Quick enough that a swing every 0.12 s still reads: wind-up, strike, settle.
        "swing1": anim(0.25, bones={
            "arm_front": {"rotate": rot((0, 70, "easeOut"), (0.06, 200, "easeIn"), (0.13, 50, "ease"), (0.25, 68))},
            "arm_back": {"rotate": rot((0, 40, "easeOut"), (0.06, 170, "easeIn"), (0.13, 40, "ease"), (0.25, 40))},
            "torso": {"rotate": rot((0, -3, "easeOut"), (0.06, 9, "easeIn"), (0.13, -12, "ease"), (0.25, -3))},
            "hip": {"translate": vec((0, 0, 0), (0.13, 0.05, -0.04, "ease"), (0.25, 0, 0))},
        }, events=[(0.25, "swing_end")]),
        "PowerSwing": anim(0.4, bones={
            "arm_front": {"rotate": rot((0, 70, "easeOut"), (0.12, 235, "easeIn"), (0.22, 40, "ease"), (0.4, 68))},
            "arm_back": {"rotate": rot((0, 40, "easeOut"), (0.12, 200, "easeIn"), (0.22, 30, "ease"), (0.4, 40))},
            "torso": {"rotate": rot((0, -3, "easeOut"), (0.12, 14, "easeIn"), (0.22, -18, "ease"), (0.4, -3))},
            "hip": {"translate": vec((0, 0, 0, "easeOut"), (0.12, -0.05, 0.18, "easeIn"), (0.22, 0.08, -0.05, "ease"), (0.4, 0, 0))},
            "root": {"scale": vec((0, 1, 1), (0.22, 1.08, 0.94, "ease"), (0.4, 1, 1))},
        }, events=[(0.4, "pswing_end")]),
        "Hit": anim(0.5, bones={
            "torso": {"rotate": rot((0, 0, "easeOut"), (0.08, 16, "ease"), (0.5, 0))},
            "root": {"translate": vec((0, 0, 0, "easeOut"), (0.08, -0.18, 0, "ease"), (0.5, 0, 0))},
            "arm_front": {"rotate": rot((0, 60), (0.08, 110, "ease"), (0.5, 68))},
            "arm_back": {"rotate": rot((0, 30), (0.08, 90, "ease"), (0.5, 40))},
        }, slots={"head": {"color": [k(0, value="#ffffff"), k(0.05, value="#ff8a80"), k(0.3, value="#ffffff")]}},
            events=[(0.5, "hit_end")]),
        "Success": anim(1.0, bones={
            "hip": {"translate": vec((0, 0, 0, "easeOut"), (0.25, 0, 0.32, "easeIn"), (0.5, 0, 0, "easeOut"),
                                     (0.7, 0, 0.18, "easeIn"), (0.85, 0, 0))},
            "arm_front": {"rotate": rot((0, 68, "easeOut"), (0.25, 175, "ease"), (0.85, 170, "ease"), (1.0, 68))},
            "arm_back": {"rotate": rot((0, 40, "easeOut"), (0.25, 160, "ease"), (0.85, 150, "ease"), (1.0, 40))},
            "head": {"rotate": rot((0, 0), (0.25, 8, "ease"), (0.85, 6, "ease"), (1.0, 0))},
        }, events=[(1.0, "success_end")]),
    }
    write("hero.json", {"bones": bones, "slots": slots, "skins": skins, "animations": animations})


# ---- targets: the same eleven animations on every kind ---------------------------------------------

def target_animations(visible, body_bone, crown_bone, particle_slots, extra=None, leaves_left=False):
    """Animations shared by trees, monsters and golems. `visible` are the slots that fade out."""
    d = -1 if leaves_left else 1
    fly = lambda s, t: {s: {"attachment": [k(0, name="bit"), k(t, name="")], "alpha": num((0, 1), (t, 0))}}
    flyb = lambda b, t, dx, dy: {b: {"translate": vec((0, 0, 0, "easeOut"), (t, dx, dy))}}
    p1, p2, p3 = particle_slots
    a = {
        "idle1": anim(2.4, bones={
            crown_bone: {"rotate": rot((0, 0, "ease"), (1.2, 2.0, "ease"), (2.4, 0))},
            body_bone: {"rotate": rot((0, 0, "ease"), (1.2, 0.6, "ease"), (2.4, 0))},
        }),
        "damage1": anim(0.3, bones=merge({body_bone: {"rotate": rot((0, 0), (0.05, -5), (0.12, 3), (0.2, -1.5), (0.3, 0))}},
                                          flyb(p1, 0.3, 0.5 * d, -0.9)),
                        slots=fly(p1, 0.3), events=[(0.3, "damage1_end")]),
        "damage2": anim(0.35, bones=merge({body_bone: {"rotate": rot((0, 0), (0.05, -8), (0.14, 5), (0.24, -2), (0.35, 0))},
                                           crown_bone: {"scale": vec((0, 1, 1), (0.08, 1.07, 0.93, "ease"), (0.35, 1, 1))}},
                                          flyb(p2, 0.35, 0.7 * d, -0.6)),
                        slots=fly(p2, 0.35), events=[(0.35, "damage2_end")]),
        "damage3": anim(0.4, bones=merge({body_bone: {"rotate": rot((0, 0), (0.06, -10), (0.16, 7), (0.28, -3), (0.4, 0))},
                                          crown_bone: {"scale": vec((0, 1, 1), (0.1, 1.1, 0.9, "ease"), (0.4, 1, 1))}},
                                         flyb(p3, 0.4, 0.9 * d, -0.4), flyb(p1, 0.4, -0.4 * d, -0.8)),
                        slots=merge(fly(p3, 0.4), fly(p1, 0.4)), events=[(0.4, "damage3_end")]),
        "destroy1": anim(1.2, bones={body_bone: {"rotate": rot((0, 0, "easeIn"), (0.7, -92, "easeOut"), (0.8, -88, "ease"), (1.2, -90))}},
                         slots=fade(visible, [(0, 1), (0.8, 1), (1.2, 0)]), events=[(1.2, "destroy_end")]),
        "destroy2": anim(1.2, bones={body_bone: {"rotate": rot((0, 0, "easeIn"), (0.7, 92, "easeOut"), (0.8, 88, "ease"), (1.2, 90))}},
                         slots=fade(visible, [(0, 1), (0.8, 1), (1.2, 0)]), events=[(1.2, "destroy_end")]),
        # Slumps onto its own foot and fades: squashed about the origin, nothing passes the ground line.
        "destroy3": anim(1.0, bones={body_bone: {"scale": vec((0, 1, 1, "ease"), (0.15, 0.94, 1.06, "easeIn"),
                                                               (0.6, 1.2, 0.22, "ease"), (1.0, 1.25, 0.18))},
                                     crown_bone: {"scale": vec((0, 1, 1), (0.2, 1.1, 1.1, "ease"), (1.0, 0.6, 0.6))}},
                         slots=fade(visible, [(0, 1), (0.5, 1), (1.0, 0)]), events=[(1.0, "destroy_end")]),
        "attack1": anim(0.6, bones={body_bone: {"rotate": rot((0, 0, "easeOut"), (0.18, -8, "easeIn"), (0.3, 12, "ease"), (0.6, 0)),
                                                "translate": vec((0, 0, 0, "easeOut"), (0.18, 0.2, 0, "easeIn"), (0.3, -0.7, 0, "ease"), (0.6, 0, 0))}},
                        events=[(0.3, "attack_hited"), (0.6, "attack_end")]),
        "in": anim(0.5, bones={"root": {"scale": vec((0, 0.15, 0.15, "easeOut"), (0.35, 1.08, 1.08, "ease"), (0.5, 1, 1))}},
                   events=[(0.5, "in_end")]),
        "out": anim(0.8, bones={"root": {"scale": vec((0, 1, 1, "easeIn"), (0.8, 0.6, 0.6))}},
                    slots=fade(visible, [(0, 1), (0.8, 0)])),
        "clear": anim(0.6, bones={"root": {"scale": vec((0, 1, 1, "easeOut"), (0.6, 1.25, 1.25))}},
                      slots=fade(visible, [(0, 1), (0.6, 0)])),
    }
    if extra:
        extra(a)
    return a


def tree(rel, trunk, crown, trunk_color, crown_color, scale=1.0, trunk_h=1.8, crown_w=2.6, crown_h=2.3,
         accent=None, accent_color="#ffffff", bits_color=None):
    s = scale
    bones = [bone("root"), bone("trunk", "root", y=0.3 * s), bone("crown", "trunk", y=trunk_h * s),
             bone("bit1", "root", x=0.7 * s, y=2.4 * s), bone("bit2", "root", x=-0.6 * s, y=2.1 * s),
             bone("bit3", "root", x=0.35 * s, y=0.6 * s)]
    leaf = att("sprites/trees/leaf.svg", 0.24, 0.16)
    chip = att("sprites/trees/chip.svg", 0.2, 0.14)
    slots = [
        slot("trunk", "trunk", att(f"sprites/trees/{trunk}.svg", 0.5 * s, (trunk_h + 0.25) * s, y=(trunk_h + 0.25) * s / 2), 0, trunk_color),
        slot("stump", "root", att("sprites/trees/stump.svg", 0.7 * s, 0.4 * s, y=0.2 * s), 1, shade(trunk_color, 0.9)),
        slot("crown", "crown", att(f"sprites/trees/{crown}.svg", crown_w * s, crown_h * s, y=crown_h * s * 0.38), 2, crown_color),
    ]
    visible = ["trunk", "stump", "crown"]
    if accent:
        slots.append(slot("accent", "crown", att(f"sprites/trees/{accent}.svg", crown_w * s, crown_h * s, y=crown_h * s * 0.38), 3, accent_color))
        visible.append("accent")
    bc = bits_color or crown_color
    slots += [slot("bit1", "bit1", None, 4, bc, {"bit": leaf}), slot("bit2", "bit2", None, 5, bc, {"bit": leaf}),
              slot("bit3", "bit3", None, 6, trunk_color, {"bit": chip})]

    def extra(a):
        for name in ("destroy1", "destroy2"):
            topple(a[name], s, trunk_h, crown_w, crown_h)

    write(rel, {"bones": bones, "slots": slots, "skins": {"0": {}},
                "animations": target_animations(visible, "trunk", "crown", ("bit1", "bit2", "bit3"), extra)})


def topple(a, s, trunk_h, crown_w, crown_h, rest=-0.02, step=0.05):
    """A felled tree's crown lands on the grass: it flattens and rides up its trunk's side as the trunk
    comes down, so no corner of it passes the ground line (the trunk pivots 0.3 * s above that line)."""
    turn = a["bones"]["trunk"]["rotate"]
    squash = vec((0, 1, 1), (0.55, 1, 1, "easeOut"), (0.7, 0.8, 1.03, "ease"), (0.85, 0.86, 1.0, "ease"),
                 (a["duration"], 0.84, 1.0))
    keys = []
    for i in range(int(round(a["duration"] / step)) + 1):
        t = i * step
        th = math.radians(sample(turn, t))
        sx, sy = sample(squash, t, "x"), sample(squash, t, "y")
        low = min(0.3 * s + math.sin(th) * sx * cx + math.cos(th) * (trunk_h * s + sy * (0.38 * crown_h * s + cy))
                  for cx in (-crown_w * s / 2, crown_w * s / 2) for cy in (-crown_h * s / 2, crown_h * s / 2))
        lift = (rest - low) / math.sin(th) if low < rest and abs(math.sin(th)) > 1e-3 else 0.0
        keys.append((t, lift, 0.0))
    first = next((i for i, key in enumerate(keys) if key[1] != 0.0), len(keys))
    keys = keys[max(0, first - 1):]
    if keys[0][0] > 0:
        keys.insert(0, (0, 0.0, 0.0))
    a["bones"]["crown"] = {"translate": vec(*keys), "scale": squash}


SPECIES = {  # trunk, crown, trunk colour, crown colour, scale, trunk height, crown w, h, accent, accent colour
    "sapling": ("trunk", "crown_small", "#a0724a", "#8fd05a", 0.72, 1.3, 2.0, 1.8, None, None),
    "birch": ("trunk_birch", "crown_small", "#f4efe6", "#b5d65a", 0.95, 2.0, 2.2, 2.0, None, None),
    "pine": ("trunk", "crown_cone", "#8a5a3b", "#3f8f4a", 1.0, 1.3, 2.4, 2.8, None, None),
    "oak": ("trunk", "crown_round", "#8a5a3b", "#5fae3e", 1.0, 1.7, 2.7, 2.3, None, None),
    "maple": ("trunk", "crown_round", "#7a4a30", "#e8733a", 1.0, 1.7, 2.6, 2.3, None, None),
    "cherry": ("trunk", "crown_round", "#7a4a3a", "#f4a7c0", 1.0, 1.6, 2.6, 2.2, "blossom", "#ffffff"),
    "willow": ("trunk", "crown_droopy", "#7a5a3a", "#8cc05a", 1.0, 1.8, 2.7, 2.3, None, None),
    "redwood": ("trunk", "crown_cone", "#a0503a", "#2f7a40", 1.05, 2.2, 2.2, 2.6, None, None),
    "palm": ("trunk_palm", "crown_fronds", "#c8a06a", "#4caf50", 1.0, 2.4, 2.8, 2.2, None, None),
    "baobab": ("trunk", "crown_wide", "#b08a6a", "#7ab04a", 1.05, 1.6, 3.0, 1.9, None, None),
}


def trees():
    for name, (trunk, crown, tc, cc, sc, th, cw, ch, acc, accc) in SPECIES.items():
        for v, (f, ds) in enumerate([(1.12, 0.92), (1.0, 1.0), (0.85, 1.08)], start=1):
            tree(f"trees/{name}_{v}.json", trunk, crown, tc, shade(cc, f), sc * ds, th, cw, ch, acc, accc or "#ffffff")
    tree("trees/golden_tree.json", "trunk", "crown_round", "#c8963c", "#f7c531", 1.05, 1.7, 2.7, 2.3, "blossom", "#fff3b0")
    tree("trees/crystal_tree.json", "trunk", "crystal", "#6a8fb0", "#8fe3ff", 1.05, 1.6, 2.6, 2.4, None, None,
         bits_color="#c8f4ff")
    endless = {
        "ancient_oak": ("trunk", "crown_round", "#6b4a30", "#3f8a3a", 1.15, 1.8, 2.8, 2.4, None, None),
        "giant_redwood": ("trunk", "crown_cone", "#a0503a", "#2a6a3a", 1.2, 2.2, 2.3, 2.7, None, None),
        "thunder_baobab": ("trunk", "crown_wide", "#9a8a6a", "#d8d05a", 1.15, 1.6, 3.0, 1.9, None, None),
        "sky_willow": ("trunk", "crown_droopy", "#7a6a5a", "#8fd0f0", 1.12, 1.8, 2.7, 2.3, None, None),
        "moon_birch": ("trunk_birch", "crown_small", "#f4f4fa", "#d0d8f0", 1.12, 2.0, 2.3, 2.1, None, None),
        "jade_palm": ("trunk_palm", "crown_fronds", "#b0a070", "#3fc0a0", 1.12, 2.4, 2.8, 2.2, None, None),
        "frost_pine": ("trunk", "crown_cone", "#6a7a8a", "#bfe8f8", 1.15, 1.3, 2.5, 2.8, None, None),
        "ember_maple": ("trunk", "crown_round", "#5a3a2a", "#f05a2a", 1.15, 1.7, 2.7, 2.3, None, None),
        "elder_tree": ("trunk", "crown_wide", "#5a4a3a", "#2f6a3f", 1.2, 1.7, 3.0, 2.0, None, None),
        "dream_cherry": ("trunk", "crown_round", "#6a4a5a", "#c8a0f0", 1.15, 1.6, 2.7, 2.3, "blossom", "#fff0ff"),
    }
    for name, (trunk, crown, tc, cc, sc, th, cw, ch, acc, accc) in endless.items():
        tree(f"trees/endless_{name}.json", trunk, crown, tc, cc, sc, th, cw, ch, acc, accc or "#ffffff")


def monster(rel, body_color, arm_color, sprout_color, scale=1.0):
    s = scale * 1.6
    bones = [bone("root"), bone("body", "root"), bone("top", "body", y=1.1 * s),
             bone("arm_l", "body", x=-0.55 * s, y=0.6 * s), bone("arm_r", "body", x=0.55 * s, y=0.6 * s),
             bone("foot_l", "root", x=-0.32 * s, y=0.08 * s), bone("foot_r", "root", x=0.32 * s, y=0.08 * s),
             bone("bit1", "root", x=-0.3 * s, y=1.0 * s), bone("bit2", "root", x=0.4 * s, y=0.9 * s),
             bone("bit3", "root", x=0.0, y=0.5 * s)]
    spark = att("sprites/effects/spark.svg", 0.26, 0.26)
    slots = [
        slot("foot_r", "foot_r", att("sprites/monsters/foot.svg", 0.36 * s, 0.22 * s), 0, shade(body_color, 0.75)),
        slot("arm_r", "arm_r", att("sprites/monsters/arm.svg", 0.24 * s, 0.56 * s, y=-0.24 * s), 1, shade(arm_color, 0.8)),
        slot("body", "body", att("sprites/monsters/blob.svg", 1.3 * s, 1.2 * s, y=0.6 * s), 2, body_color),
        slot("eyes", "body", att("sprites/monsters/eyes.svg", 0.7 * s, 0.34 * s, x=-0.14 * s, y=0.76 * s), 3),
        slot("mouth", "body", att("sprites/monsters/mouth.svg", 0.4 * s, 0.2 * s, x=-0.14 * s, y=0.46 * s), 4),
        slot("foot_l", "foot_l", att("sprites/monsters/foot.svg", 0.36 * s, 0.22 * s), 5, shade(body_color, 0.85)),
        slot("arm_l", "arm_l", att("sprites/monsters/arm.svg", 0.24 * s, 0.56 * s, y=-0.24 * s), 6, arm_color),
        slot("sprout", "top", att("sprites/monsters/sprout.svg", 0.4 * s, 0.4 * s, y=0.16 * s), 7, sprout_color),
        slot("bit1", "bit1", None, 8, "#fff6c0", {"bit": spark}), slot("bit2", "bit2", None, 9, "#fff6c0", {"bit": spark}),
        slot("bit3", "bit3", None, 10, "#fff6c0", {"bit": spark}),
    ]
    visible = ["foot_r", "arm_r", "body", "eyes", "mouth", "foot_l", "arm_l", "sprout"]

    def extra(a):
        # Monsters face the hero on their left: the attack swings the near arm.
        a["attack1"]["bones"]["arm_l"] = {"rotate": rot((0, 0, "easeOut"), (0.18, -70, "easeIn"), (0.3, 50, "ease"), (0.6, 0))}
        a["idle1"]["bones"]["body"] = {"scale": vec((0, 1, 1, "ease"), (0.6, 1.04, 0.96, "ease"), (1.2, 1, 1, "ease"),
                                                   (1.8, 1.04, 0.96, "ease"), (2.4, 1, 1))}
        a["in"]["bones"]["root"] = {"translate": vec((0, 0, 3.0, "easeIn"), (0.3, 0, 0)),
                                    "scale": vec((0, 1, 1), (0.3, 1.2, 0.8, "ease"), (0.5, 1, 1))}
        a["out"]["bones"]["root"] = {"translate": vec((0, 0, 0, "easeIn"), (0.8, 4.0, 0.5))}
        for name in ("destroy1", "destroy2"):
            a[name]["bones"] = {"body": {"scale": vec((0, 1, 1, "ease"), (0.5, 1.3, 0.35))},
                                "top": {"translate": vec((0, 0, 0, "easeOut"), (0.5, 0.3 if name == "destroy1" else -0.3, 0.8))}}

    write(rel, {"bones": bones, "slots": slots, "skins": {"0": {}},
                "animations": target_animations(visible, "body", "top", ("bit1", "bit2", "bit3"), extra, leaves_left=True)})


FOREST = {
    "stump_imp": ("#a0724a", "#8a5a3b", "#8fd05a", 0.85), "acorn_rascal": ("#c8843a", "#8a5a3b", "#6a4a2a", 0.85),
    "thorn_bush": ("#4f9a3a", "#3f7a30", "#e0405a", 0.9), "vine_snake": ("#6ab04a", "#4a8a3a", "#c8e06a", 0.9),
    "bark_beetle": ("#5a4a6a", "#3a3048", "#8a7aa0", 0.95), "mushroom_knight": ("#e8e0d0", "#c0b8a8", "#e0405a", 1.0),
    "owl_totem": ("#9a7a5a", "#7a5a3a", "#f2c94c", 1.0), "mossy_brute": ("#5a8a5a", "#4a7a4a", "#9ad06a", 1.1),
    "willow_witch": ("#8a9a6a", "#6a7a4a", "#c0a0e0", 1.05), "bramble_bear": ("#8a5a4a", "#6a4a3a", "#e05a6a", 1.15),
    "rootling_chief": ("#b08a5a", "#8a6a4a", "#f2c94c", 1.15), "elder_treant": ("#6a5a3a", "#5a4a2a", "#5fae3e", 1.25),
}


def golem(rel, stone, core_color, scale=1.0, tower=False):
    s = scale * 1.35
    bones = [bone("root"), bone("body", "root", y=0.1 * s), bone("head", "body", y=1.25 * s),
             bone("arm_l", "body", x=-0.78 * s, y=1.0 * s), bone("arm_r", "body", x=0.78 * s, y=1.0 * s),
             bone("core", "body", y=0.62 * s), bone("shield", "root"),
             bone("bit1", "root", x=-0.5 * s, y=1.4 * s), bone("bit2", "root", x=0.5 * s, y=1.2 * s),
             bone("bit3", "root", x=0.1 * s, y=0.6 * s)]
    chip = att("sprites/trees/chip.svg", 0.26, 0.18)
    slots = [
        slot("arm_r", "arm_r", att("sprites/golems/arm.svg", 0.5 * s, 1.0 * s, y=-0.42 * s), 0, shade(stone, 0.8)),
        slot("body", "body", att("sprites/golems/body.svg", 1.6 * s, 1.37 * s, y=0.62 * s), 1, stone),
        slot("core", "core", att("sprites/golems/core.svg", 0.36 * s, 0.36 * s), 2, core_color),
        slot("head", "head", att("sprites/golems/head.svg", 0.9 * s, 0.72 * s, y=0.3 * s), 3, shade(stone, 1.08)),
        slot("arm_l", "arm_l", att("sprites/golems/arm.svg", 0.5 * s, 1.0 * s, y=-0.42 * s), 4, stone),
        slot("shield", "shield", None, 5),
        slot("bit1", "bit1", None, 6, stone, {"bit": chip}), slot("bit2", "bit2", None, 7, stone, {"bit": chip}),
        slot("bit3", "bit3", None, 8, core_color, {"bit": chip}),
    ]
    visible = ["arm_r", "body", "core", "head", "arm_l"]
    skins = {"0": {}, "1": {"shield": att("sprites/golems/shield.svg", 2.7 * s, 2.55 * s, y=1.05 * s),
                            "core": {"color": "#ff4a4a"}}}

    def extra(a):
        a["attack1"]["bones"]["arm_l"] = {"rotate": rot((0, 0, "easeOut"), (0.18, -110, "easeIn"), (0.3, 30, "ease"), (0.6, 0))}
        a["damage2"]["slots"]["core"] = {"color": [k(0, value=core_color), k(0.05, value="#ff3030"), k(0.35, value=core_color)]}
        a["damage3"]["slots"]["core"] = {"color": [k(0, value=core_color), k(0.05, value="#40a0ff"), k(0.4, value=core_color)]}
        a["in"]["bones"]["root"] = {"translate": vec((0, 0, -2.0, "easeOut"), (0.4, 0, 0.1, "ease"), (0.5, 0, 0))}
        a["in"]["slots"] = fade(visible, [(0, 0), (0.25, 1)])
        # A stone heap, the head tumbling off forward (toward the hero) or back.
        for name, d in (("destroy1", -1), ("destroy2", 1)):
            a[name]["bones"] = {
                "body": {"scale": vec((0, 1, 1, "ease"), (0.15, 1.04, 0.92, "easeIn"), (0.6, 1.25, 0.3, "ease"),
                                      (0.8, 1.2, 0.36, "ease"), (1.2, 1.22, 0.34))},
                "head": {"translate": vec((0, 0, 0, "easeOut"), (0.35, 0.25 * d * s, 0.5 * s, "easeIn"),
                                          (0.7, 0.9 * d * s, -0.9 * s, "ease"), (1.2, 1.0 * d * s, -0.9 * s)),
                         "rotate": rot((0, 0, "easeIn"), (0.7, -70 * d), (1.2, -80 * d))},
                "arm_l": {"rotate": rot((0, 0, "easeIn"), (0.6, -35), (1.2, -40))},
                "arm_r": {"rotate": rot((0, 0, "easeIn"), (0.6, 35), (1.2, 40))},
            }
        a["out"] = anim(1.0, bones={"root": {"scale": vec((0, 1, 1, "ease"), (0.25, 1.15, 0.85, "easeIn"), (1.0, 0.3, 1.5))},
                                    "core": {"scale": vec((0, 1, 1), (0.3, 1.6, 1.6, "ease"), (1.0, 1, 1))}},
                        slots=fade(visible, [(0, 1), (0.6, 1), (1.0, 0)]),
                        events=[(1.0, "core_drop")] if tower else ())

    write(rel, {"bones": bones, "slots": slots, "skins": skins,
                "animations": target_animations(visible, "body", "head", ("bit1", "bit2", "bit3"), extra, leaves_left=True)})


CAVE = {
    "pebble": ("#b0a89a", "#7ad0f0"), "granite": ("#9a8f8a", "#f2c94c"), "basalt": ("#6a6a72", "#ff8a3a"),
    "obsidian": ("#4a4058", "#c070ff"), "quartz": ("#ece4f4", "#ff70c0"), "amethyst": ("#a070d0", "#fff070"),
    "emerald": ("#40b070", "#f0fff0"),
}


def targets():
    trees()
    for name, (body, arm, sprout, sc) in FOREST.items():
        monster(f"forest/{name}.json", body, arm, sprout, sc)
    for name, (stone, core) in CAVE.items():
        golem(f"cave/golem_{name}.json", stone, core)
    golem("cave/golem_boss.json", "#7a5040", "#ff5a3a", 1.3)
    golem("infinity/tower_golem.json", "#8a9aa8", "#40c8ff", 1.35, tower=True)


# ---- links, buff aura, lightning ------------------------------------------------------------------

LINK_SKINS = {"Gem": "gem", "Crystal": "darkgem", "Gold": "gold", "Apple": "apple", "Clover": "clover",
              "Juice": "juice", "Cookie": "cookie", "Maple": "maple"}


def coinlink():
    # Drawn in screen space, 100 px per unit; the game pins "start" and "end" to screen points.
    bones = [bone("root"), bone("start", "root"), bone("end", "root", x=2.0, y=4.0),
             bone("coin", "root", travel={"from": "start", "to": "end", "bend": 0.22}),
             bone("trail", "root", travel={"from": "start", "to": "end", "bend": 0.22})]
    slots = [slot("trail", "trail", att("sprites/effects/trail.svg", 0.5, 0.5), 0, "#fff6c0"),
             slot("icon", "coin", att("sprites/pickups/gold.svg", 0.5, 0.5), 1)]
    skins = {name: {"icon": {"sprite": f"sprites/pickups/{sprite}.svg"}} for name, sprite in LINK_SKINS.items()}
    skins.update({str(i): {"icon": {"sprite": f"sprites/pickups/artifact_{i:02d}.svg"}} for i in range(12)})
    animations = {
        "1": anim(0.6, bones={
            "coin": {"travel": num((0, 0, "easeIn"), (0.6, 1)),
                     "scale": vec((0, 1, 1, "easeOut"), (0.12, 1.35, 1.35, "ease"), (0.6, 0.8, 0.8))},
            "trail": {"travel": num((0, 0, "easeIn"), (0.08, 0, "easeIn"), (0.6, 0.93)),
                      "scale": vec((0, 0.6, 0.6), (0.6, 0.3, 0.3))},
        }, slots={"trail": {"alpha": num((0, 0), (0.1, 0.8), (0.6, 0.2))}}, events=[(0.6, "end")]),
        "5": anim(0.8, bones={
            "coin": {"travel": num((0, 0), (0.2, 0, "easeIn"), (0.8, 1)),
                     "scale": vec((0, 0.2, 0.2, "easeOut"), (0.15, 1.25, 1.25, "ease"), (0.25, 1, 1), (0.8, 0.8, 0.8))},
            "trail": {"travel": num((0, 0), (0.26, 0, "easeIn"), (0.8, 0.93)),
                      "scale": vec((0, 0.6, 0.6), (0.8, 0.3, 0.3))},
        }, slots={"trail": {"alpha": num((0, 0), (0.25, 0), (0.35, 0.8), (0.8, 0.2))}}, events=[(0.8, "end")]),
    }
    write("coinlink.json", {"bones": bones, "slots": slots, "skins": skins, "animations": animations})


BUFFS = {"Buff_Power": "#ff5a4a", "Buff_Gold": "#ffd54a", "Buff_Speed": "#4ad0ff", "Buff_Critical": "#c070ff",
         "Buff_Apple": "#6ad04a"}


def buff():
    # The aura stands around the hero: its node sits at the hero's feet.
    bones = [bone("root"), bone("aura", "root", y=1.0), bone("spark1", "aura", x=-0.8, y=-0.3),
             bone("spark2", "aura", x=0.85, y=0.1), bone("spark3", "aura", x=0.1, y=0.9)]
    spark = att("sprites/effects/spark.svg", 0.3, 0.3)
    slots = [slot("aura", "aura", att("sprites/effects/aura.svg", 2.4, 2.4), 0),
             slot("spark1", "spark1", spark, 1), slot("spark2", "spark2", spark, 2), slot("spark3", "spark3", spark, 3)]
    animations = {}
    for name, color in BUFFS.items():
        col = [k(0, value=color)]
        animations[name] = anim(1.2, bones={
            "aura": {"rotate": rot((0, 0), (1.2, -360)), "scale": vec((0, 1, 1, "ease"), (0.6, 1.06, 1.06, "ease"), (1.2, 1, 1))},
            "spark1": {"translate": vec((0, 0, 0), (1.2, 0, 0.6))},
            "spark2": {"translate": vec((0, 0, -0.3), (1.2, 0, 0.4))},
            "spark3": {"translate": vec((0, 0, -0.6), (1.2, 0, 0.2))},
        }, slots={"aura": {"color": col, "alpha": num((0, 0.8, "ease"), (0.6, 1, "ease"), (1.2, 0.8))},
                  "spark1": {"color": col, "alpha": num((0, 0), (0.3, 1), (1.2, 0))},
                  "spark2": {"color": col, "alpha": num((0, 1), (0.6, 0), (0.7, 0), (1.2, 1))},
                  "spark3": {"color": col, "alpha": num((0, 0.5), (0.5, 1), (1.2, 0))}})
    write("buff.json", {"bones": bones, "slots": slots, "animations": animations})


def lightning(rel, color):
    bones = [bone("root"), bone("bolt", "root"), bone("flash", "root", y=0.3)]
    slots = [slot("bolt", "bolt", att("sprites/effects/lightning.svg", 1.2, 6.0, y=3.0), 0, color,
                  {"bolt2": att("sprites/effects/lightning_2.svg", 1.2, 6.0, y=3.0)}),
             slot("flash", "flash", att("sprites/effects/flash.svg", 1.4, 1.4), 1, color)]
    animations = {"Lightning": anim(0.5, bones={"flash": {"scale": vec((0, 0.4, 0.4, "easeOut"), (0.1, 1.3, 1.3), (0.5, 0.8, 0.8))}},
                                    slots={"bolt": {"attachment": [k(0, name="default"), k(0.1, name="bolt2"), k(0.2, name="default")],
                                                    "alpha": num((0, 0), (0.03, 1), (0.1, 0.3), (0.15, 1), (0.3, 0.8), (0.5, 0))},
                                           "flash": {"alpha": num((0, 0), (0.05, 1), (0.5, 0))}})}
    write(rel, {"bones": bones, "slots": slots, "animations": animations})


# ---- the otter and the gift box ---------------------------------------------------------------------

# Fur colour and headwear of each otter skin, by the otter table's rows (the portraits' colours).
OTTER_SKINS = [
    ("#9a6a45", None), ("#8a5e3c", "hat_sailor"), ("#a0584e", "berry"), ("#8e6440", "scarf"),
    ("#6f7694", "moon"), ("#7a5236", "hat_captain"),
]
OTTER_BOX = "#c98a4a"
OTTER_FUR_SLOTS = ["tail", "foot_back", "arm_back", "body", "foot_front", "head", "arm_front"]


def otter():
    # Faces right, origin between its feet, about 1.4 units tall; it carries its box in front of it.
    bones = [bone("root"), bone("hip", "root", y=0.14), bone("body", "hip"), bone("head", "body", y=0.74),
             bone("tail", "hip", x=-0.26, y=0.02), bone("arm_back", "body", x=0.02, y=0.55),
             bone("arm_front", "body", x=0.16, y=0.52), bone("foot_back", "root", x=-0.12, y=0.06),
             bone("foot_front", "root", x=0.14, y=0.06), bone("box", "body", x=0.42, y=0.32),
             bone("lid", "box", y=0.2), bone("wear", "head", y=0.52), bone("neck", "body", y=0.66),
             bone("glow", "root", y=0.62)]
    arm = lambda: att("sprites/otter/arm.svg", 0.18, 0.4, y=-0.16)
    foot = lambda: att("sprites/otter/foot.svg", 0.3, 0.16)
    fur, _ = OTTER_SKINS[0]
    slots = [
        slot("glow", "glow", att("sprites/effects/aura.svg", 1.7, 1.7), -5),
        slot("tail", "tail", att("sprites/otter/tail.svg", 0.6, 0.3, x=-0.22), 0, shade(fur, 0.85)),
        slot("foot_back", "foot_back", foot(), 1, shade(fur, 0.8)),
        slot("arm_back", "arm_back", arm(), 2, shade(fur, 0.8)),
        slot("body", "body", att("sprites/otter/body.svg", 0.7, 0.8, y=0.38), 3, fur),
        slot("foot_front", "foot_front", foot(), 4, fur),
        slot("head", "head", att("sprites/otter/head.svg", 0.8, 0.7, y=0.2), 5, fur),
        slot("wear", "wear", att("sprites/otter/hat_sailor.svg", 0.6, 0.3), 6),
        slot("scarf", "neck", att("sprites/otter/scarf.svg", 0.7, 0.36), 7),
        slot("box", "box", att("sprites/gift/box.svg", 0.5, 0.4), 8, OTTER_BOX),
        slot("lid", "lid", att("sprites/gift/lid.svg", 0.55, 0.17), 9, OTTER_BOX),
        slot("arm_front", "arm_front", arm(), 10, fur),
    ]
    wear_att = {"hat_sailor": att("sprites/otter/hat_sailor.svg", 0.6, 0.3),
                "hat_captain": att("sprites/otter/hat_captain.svg", 0.64, 0.34, y=0.02),
                "berry": att("sprites/otter/berry.svg", 0.3, 0.34, x=0.22, y=-0.02),
                "moon": att("sprites/otter/moon.svg", 0.34, 0.34, x=-0.22)}
    skins = {}
    for i, (fur, wear) in enumerate(OTTER_SKINS):
        skin = {n: {"color": shade(fur, 0.8) if n in ("foot_back", "arm_back") else
                    shade(fur, 0.85) if n == "tail" else fur} for n in OTTER_FUR_SLOTS}
        skin["wear"] = dict(wear_att[wear]) if wear in wear_att else None
        skin["scarf"] = {} if wear == "scarf" else None
        skins[str(i)] = skin
    bob = {"hip": {"translate": vec((0, 0, 0, "ease"), (0.25, 0, 0.05, "ease"), (0.5, 0, 0))},
           "foot_back": {"translate": vec((0, 0.06, 0, "ease"), (0.25, -0.06, 0.03, "ease"), (0.5, 0.06, 0))},
           "foot_front": {"translate": vec((0, -0.06, 0.03, "ease"), (0.25, 0.06, 0, "ease"), (0.5, -0.06, 0.03))},
           "tail": {"rotate": rot((0, -6, "ease"), (0.25, 6, "ease"), (0.5, -6))}}
    hidden = lambda *names: {n: {"attachment": [k(0, name="")]} for n in names}
    carry = {"arm_front": {"rotate": rot((0, 80))}, "arm_back": {"rotate": rot((0, 70))}}
    animations = {
        "Walk_Box": anim(0.5, bones=merge(bob, carry), slots=hidden("glow")),
        "Walk": anim(0.5, bones=merge(bob, {"arm_front": {"rotate": rot((0, 20, "ease"), (0.25, -20, "ease"), (0.5, 20))},
                                             "arm_back": {"rotate": rot((0, -20, "ease"), (0.25, 20, "ease"), (0.5, -20))}}),
                     slots=hidden("glow", "box", "lid")),
        # The otter shakes its box, the lid springs off at the gift's moment, and the box fades away.
        "Box_Open": anim(1.0, bones=merge(carry, {
            "box": {"rotate": rot((0, 0), (0.1, 8), (0.2, -8), (0.3, 8), (0.4, 0)),
                    "scale": vec((0, 1, 1), (0.4, 1.1, 0.9, "easeOut"), (0.5, 1, 1))},
            "lid": {"translate": vec((0, 0, 0), (0.45, 0, 0, "easeOut"), (0.7, 0.1, 0.6)),
                    "rotate": rot((0, 0), (0.45, 0, "easeOut"), (0.7, -35))},
            "hip": {"translate": vec((0, 0, 0), (0.45, 0, -0.04, "easeOut"), (0.6, 0, 0.08, "ease"), (0.8, 0, 0))},
        }), slots=merge(hidden("glow"), fade(["lid"], [(0, 1), (0.6, 1), (0.8, 0)]),
                        fade(["box"], [(0, 1), (0.7, 1), (1.0, 0)])),
            events=[(0.5, "box_open_start")]),
    }
    for name, color in BUFFS.items():
        animations[name] = anim(1.2, bones={
            "arm_front": {"rotate": rot((0, 150, "ease"), (0.3, 170, "ease"), (0.6, 150, "ease"), (0.9, 170, "ease"), (1.2, 150))},
            "arm_back": {"rotate": rot((0, 140, "ease"), (0.3, 120, "ease"), (0.6, 140, "ease"), (0.9, 120, "ease"), (1.2, 140))},
            "hip": {"translate": vec((0, 0, 0, "easeOut"), (0.3, 0, 0.12, "easeIn"), (0.6, 0, 0), (1.2, 0, 0))},
            "glow": {"rotate": rot((0, 0), (1.2, -180)),
                     "scale": vec((0, 0.9, 0.9, "ease"), (0.6, 1.05, 1.05, "ease"), (1.2, 0.9, 0.9))},
        }, slots=merge(hidden("box", "lid"), {"glow": {"color": [k(0, value=color)],
                                                          "alpha": num((0, 0.6, "ease"), (0.6, 1, "ease"), (1.2, 0.6))}}))
    write("otter.json", {"bones": bones, "slots": slots, "skins": skins, "animations": animations})


# The gift box's colour per box skin: the otter's, unused, the free box, the gem box, the free up box
# and the gem up box.
GIFT_BOX_SKINS = ["#c98a4a", "#9e9e9e", "#5fb35a", "#d9453a", "#4a8fd9", "#8e44ad"]


def giftbox():
    # Drawn in screen space, 100 px per unit, its origin at the box's centre.
    bones = [bone("root"), bone("glow", "root", y=0.3), bone("box", "root"), bone("lid", "box", y=0.78)]
    slots = [slot("glow", "glow", att("sprites/gift/glow.svg", 3.2, 3.2), 0, "#fff3b0"),
             slot("box", "box", att("sprites/gift/box.svg", 2.0, 1.6), 1, GIFT_BOX_SKINS[0]),
             slot("lid", "lid", att("sprites/gift/lid.svg", 2.2, 0.68, y=0.1), 2, GIFT_BOX_SKINS[0])]
    skins = {str(i): {"box": {"color": c}, "lid": {"color": c}} for i, c in enumerate(GIFT_BOX_SKINS)}
    animations = {
        "Open": anim(0.9, bones={
            "box": {"rotate": rot((0, 0), (0.08, 6), (0.16, -6), (0.24, 6), (0.32, -6), (0.4, 0)),
                    "scale": vec((0, 1, 1), (0.4, 1.12, 0.88, "easeOut"), (0.55, 0.96, 1.06, "ease"), (0.7, 1, 1))},
            "lid": {"translate": vec((0, 0, 0), (0.45, 0, 0, "easeOut"), (0.75, 0.4, 1.6)),
                    "rotate": rot((0, 0), (0.45, 0, "easeOut"), (0.75, -40))},
            "glow": {"scale": vec((0, 0.2, 0.2), (0.45, 0.2, 0.2, "easeOut"), (0.8, 1.15, 1.15, "ease"), (0.9, 1, 1))},
        }, slots=merge(fade(["glow"], [(0, 0), (0.45, 0), (0.7, 1)]), fade(["lid"], [(0, 1), (0.6, 1), (0.85, 0)])),
            events=[(0.7, "open_end")]),
        "Idle": anim(2.4, bones={
            "glow": {"rotate": rot((0, 0), (2.4, -120)),
                     "scale": vec((0, 1, 1, "ease"), (1.2, 1.08, 1.08, "ease"), (2.4, 1, 1))},
            "box": {"translate": vec((0, 0, 0, "ease"), (1.2, 0, 0.05, "ease"), (2.4, 0, 0))},
        }, slots={"lid": {"attachment": [k(0, name="")]}, "glow": {"alpha": num((0, 0.85, "ease"), (1.2, 1, "ease"), (2.4, 0.85))}}),
    }
    write("giftbox.json", {"bones": bones, "slots": slots, "skins": skins, "animations": animations})


def write_sprites():
    for rel, text in sprites.all_sprites().items():
        path = os.path.join(CONTENT, "sprites", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    write_sprites()
    hero()
    targets()
    coinlink()
    buff()
    lightning("lightning.json", "#fff7b0")
    lightning("lightning_enhanced.json", "#d8a0ff")
    otter()
    giftbox()
