"""The SVG parts of the skeletons and pickups. Parts drawn in white and greys are tinted by their slot's
colour (skins and species colour them); the dark outline stays dark under any tint."""

import math

INK = "#3b2a20"


def svg(w, h, body):
    # w, h in hundredths of a skeleton unit: the picture's shape matches the attachment's size.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def dashed_ring(cx, cy, r, dash, gap, attrs):
    """A dashed circle as separate arcs, evenly spaced and starting at the right (3 o'clock) like an SVG
    dash pattern. The SVG loader's own dashing reads memory it never wrote, so no picture uses it."""
    n = max(1, round(2 * math.pi * r / (dash + gap)))
    step = 2 * math.pi / n
    sweep = step * dash / (dash + gap)
    d = []
    for i in range(n):
        a0, a1 = i * step, i * step + sweep
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        d.append(f"M{x0:.2f} {y0:.2f}A{r:g} {r:g} 0 0 1 {x1:.2f} {y1:.2f}")
    return f'<path d="{"".join(d)}" fill="none" {attrs}/>'


def hero_parts():
    p = {}
    s = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'
    # Limbs hang down from the top edge (the joint).
    p["hero/arm.svg"] = svg(22, 60, f'<rect x="3" y="3" width="16" height="46" rx="8" fill="#fff" {s}/>'
                                     f'<circle cx="11" cy="50" r="8" fill="#e6e6e6" {s}/>')
    p["hero/leg.svg"] = svg(26, 62, f'<rect x="4" y="3" width="18" height="46" rx="6" fill="#fff" {s}/>'
                                     f'<path d="M3 46h20a6 6 0 0 1 0 13H3z" fill="#6b4a35" {s}/>')
    p["hero/body.svg"] = svg(64, 78, f'<path d="M8 8q24-10 48 0l4 62q-28 8-56 0z" fill="#fff" {s}/>'
                                      f'<path d="M32 6v66" stroke="#cfcfcf" stroke-width="3"/>'
                                      f'<circle cx="32" cy="30" r="3" fill="{INK}"/><circle cx="32" cy="48" r="3" fill="{INK}"/>')
    p["hero/belt.svg"] = svg(64, 14, f'<rect x="2" y="2" width="60" height="10" rx="3" fill="#fff" {s}/>'
                                      f'<rect x="26" y="1" width="12" height="12" rx="2" fill="#f2c94c" {s}/>')
    face = ('<circle cx="40" cy="27" r="4" fill="#3b2a20"/><circle cx="22" cy="27" r="4" fill="#3b2a20"/>'
            '<path d="M24 40q8 6 16 0" fill="none" stroke="#3b2a20" stroke-width="3" stroke-linecap="round"/>'
            '<circle cx="47" cy="36" r="4" fill="#f29b8c" opacity=".6"/>')
    head = f'<circle cx="30" cy="30" r="26" fill="#f6c89f" {s}/>'
    p["hero/head.svg"] = svg(60, 60, head + face)
    p["hero/head_beard.svg"] = svg(60, 60, head + face.replace('<path d="M24 40q8 6 16 0" fill="none" stroke="#3b2a20" stroke-width="3" stroke-linecap="round"/>', '')
                                   + f'<path d="M6 32q4 26 24 26t24-26q-8 10-24 8t-24-8z" fill="#8a5a3b" {s}/>')
    p["hero/hand.svg"] = svg(22, 22, f'<circle cx="11" cy="11" r="8" fill="#e6e6e6" {s}/>')
    hat = {}
    hat["cap"] = (f'<path d="M8 32q0-28 26-28t26 28z" fill="#fff" {s}/>'
                  f'<path d="M40 30h22q4 0 2 4H40z" fill="#dcdcdc" {s}/>')
    hat["ranger"] = (f'<path d="M2 32h66" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
                     f'<path d="M4 31h62" stroke="#fff" stroke-width="3" stroke-linecap="round"/>'
                     f'<path d="M16 30l6-24h26l6 24z" fill="#fff" {s}/>')
    hat["beanie"] = (f'<path d="M10 34q0-28 25-28t25 28z" fill="#fff" {s}/>'
                     f'<rect x="8" y="28" width="54" height="9" rx="4" fill="#dcdcdc" {s}/>'
                     f'<circle cx="35" cy="6" r="5" fill="#fff" {s}/>')
    hat["helmet"] = (f'<path d="M8 36q0-32 27-32t27 32z" fill="#fff" {s}/>'
                     f'<path d="M35 4v32" stroke="#bdbdbd" stroke-width="4"/>'
                     f'<path d="M50 8l12-6-4 14" fill="#e05a3a" {s}/>')
    hat["pumpkin"] = (f'<ellipse cx="35" cy="24" rx="28" ry="16" fill="#f08a24" {s}/>'
                      f'<path d="M35 9v30M22 11q-4 13 0 26M48 11q4 13 0 26" stroke="{INK}" stroke-width="3" fill="none"/>'
                      f'<path d="M35 9q2-8 8-8" stroke="#4a7a2a" stroke-width="5" fill="none"/>')
    hat["crown"] = (f'<path d="M10 36l-2-26 14 12 13-18 13 18 14-12-2 26z" fill="#fff" {s}/>'
                    f'<circle cx="35" cy="28" r="4" fill="#e0405a"/>')
    for name, body in hat.items():
        p[f"hero/hat_{name}.svg"] = svg(70, 40, body)
    return p


def tree_parts():
    p = {}
    s = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'
    p["trees/trunk.svg"] = svg(50, 200, f'<path d="M8 198q6-100 8-196h18q2 96 8 196z" fill="#fff" {s}/>'
                                         f'<path d="M22 40q4 20 0 40M30 110q-5 22 0 44" stroke="#c8c8c8" stroke-width="4" fill="none"/>')
    p["trees/trunk_birch.svg"] = svg(50, 200, f'<path d="M9 198q5-100 7-196h18q2 96 7 196z" fill="#fff" {s}/>'
                                               f'<path d="M16 40h8M28 80h6M15 120h9M27 160h7" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    p["trees/trunk_palm.svg"] = svg(50, 200, f'<path d="M12 198q2-100 12-196h8q-2 96 6 196z" fill="#fff" {s}/>'
                                              f'<path d="M14 170h22M16 130h18M19 90h14M21 50h12" stroke="#bdbdbd" stroke-width="4"/>')
    p["trees/stump.svg"] = svg(70, 40, f'<path d="M8 36l6-30h42l6 30z" fill="#fff" {s}/>'
                                        f'<ellipse cx="35" cy="7" rx="21" ry="5" fill="#e8e8e8" {s}/>')
    crowns = {
        "round": f'<path d="M20 120q-22-4-16-30q-14-24 10-40q0-30 32-36q20-22 48 0q32 6 30 36q24 18 8 42q6 26-18 28z" fill="#fff" {s}/>'
                 f'<path d="M40 70q10-10 22-4M80 50q10-6 18 2M70 100q10-8 20-2" stroke="#cfcfcf" stroke-width="5" fill="none" stroke-linecap="round"/>',
        "cone": f'<path d="M70 4l28 40h-12l26 38h-14l30 40H12l30-40H28l26-38H42z" fill="#fff" {s}/>'
                f'<path d="M60 60l10-8 10 8M50 96l20-12 20 12" stroke="#cfcfcf" stroke-width="5" fill="none"/>',
        "droopy": f'<path d="M14 40q56-56 112 0l6 76q-8 8-14 0l-6-40-6 50q-8 8-14 0l-4-44-6 52q-8 8-14 0l-4-52-6 44q-8 8-14 0l-6-50-6 40q-6 8-14 0z" fill="#fff" {s}/>',
        "fronds": f'<path d="M70 60q-40-30-66-10q30-6 66 10zM70 60q40-30 66-10q-30-6-66 10zM70 60q-30-40-10-58q0 30 10 58zM70 60q30-40 10-58q0 30-10 58zM70 60q-50 0-60 40q20-30 60-40zM70 60q50 0 60 40q-20-30-60-40z" fill="#fff" {s}/>'
                  f'<circle cx="62" cy="66" r="7" fill="#8a5a3b" {s}/><circle cx="76" cy="68" r="7" fill="#8a5a3b" {s}/>',
        "wide": f'<path d="M6 90q-6-40 30-44q10-40 50-30q40-14 48 24q20 12 6 50z" fill="#fff" {s}/>'
                f'<path d="M40 70q14-10 28 0M84 60q12-8 24 2" stroke="#cfcfcf" stroke-width="5" fill="none"/>',
        "small": f'<circle cx="70" cy="66" r="52" fill="#fff" {s}/><path d="M50 56q12-12 26-4" stroke="#cfcfcf" stroke-width="6" fill="none"/>',
    }
    for name, body in crowns.items():
        p[f"trees/crown_{name}.svg"] = svg(140, 124, body)
    p["trees/blossom.svg"] = svg(140, 124, "".join(
        f'<circle cx="{x}" cy="{y}" r="7" fill="#fff" stroke="{INK}" stroke-width="3"/>'
        for x, y in [(30, 70), (50, 40), (78, 30), (104, 48), (112, 80), (84, 92), (56, 96), (70, 60), (36, 100)]))
    p["trees/crystal.svg"] = svg(140, 124, f'<path d="M20 110l14-60 20 30 16-76 16 76 20-30 14 60z" fill="#fff" {s}/>'
                                            f'<path d="M70 4v106M34 50l20 60M106 50l-20 60" stroke="#d8d8d8" stroke-width="4"/>')
    p["trees/leaf.svg"] = svg(24, 16, f'<path d="M2 8q10-10 20 0q-10 10-20 0z" fill="#fff" stroke="{INK}" stroke-width="3"/>')
    p["trees/chip.svg"] = svg(20, 14, f'<path d="M2 10l6-8 10 4-4 6z" fill="#fff" stroke="{INK}" stroke-width="3"/>')
    return p


def monster_parts():
    p = {}
    s = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'
    p["monsters/blob.svg"] = svg(120, 110, f'<path d="M10 104q-10-60 20-86q30-26 60 0q30 26 20 86z" fill="#fff" {s}/>'
                                            f'<path d="M30 30q14-14 30-12" stroke="#e0e0e0" stroke-width="6" fill="none" stroke-linecap="round"/>')
    p["monsters/eyes.svg"] = svg(70, 34, f'<ellipse cx="18" cy="17" rx="13" ry="14" fill="#fff" {s}/><ellipse cx="52" cy="17" rx="13" ry="14" fill="#fff" {s}/>'
                                          f'<circle cx="14" cy="19" r="6" fill="{INK}"/><circle cx="48" cy="19" r="6" fill="{INK}"/>'
                                          f'<path d="M4 0l22 8M66 0l-22 8" stroke="{INK}" stroke-width="5"/>')
    p["monsters/mouth.svg"] = svg(40, 20, f'<path d="M4 4q16 16 32 0z" fill="#7a2a2a" {s}/><path d="M12 6v5M28 6v5" stroke="#fff" stroke-width="4"/>')
    p["monsters/arm.svg"] = svg(24, 56, f'<path d="M4 4h16l-2 40q-6 12-12 0z" fill="#fff" {s}/>')
    p["monsters/foot.svg"] = svg(36, 22, f'<ellipse cx="18" cy="11" rx="15" ry="8" fill="#fff" {s}/>')
    p["monsters/sprout.svg"] = svg(40, 40, f'<path d="M20 38v-20M20 20q-18 0-16-16q16 0 16 16zM20 16q16-2 16-14q-14 0-16 14z" fill="#fff" {s}/>')
    # Golems: stacked stones.
    p["golems/body.svg"] = svg(140, 120, f'<path d="M14 110l-8-50 20-44 44-12 44 12 20 44-8 50z" fill="#fff" {s}/>'
                                          f'<path d="M40 40l20 10M96 36l-14 16M46 90l18-8" stroke="#c0c0c0" stroke-width="5"/>')
    p["golems/head.svg"] = svg(80, 64, f'<path d="M8 58l-2-34 18-20h32l18 20-2 34z" fill="#fff" {s}/>'
                                        f'<rect x="20" y="26" width="14" height="8" rx="3" fill="#ffd54a" {s}/><rect x="46" y="26" width="14" height="8" rx="3" fill="#ffd54a" {s}/>')
    p["golems/arm.svg"] = svg(44, 90, f'<path d="M6 6h32l-2 50 6 28H4l6-28z" fill="#fff" {s}/>')
    p["golems/core.svg"] = svg(40, 40, f'<path d="M20 2l16 18-16 18L4 20z" fill="#fff" {s}/><path d="M20 8l8 12-8 12" fill="none" stroke="#fff" stroke-width="3" opacity=".8"/>')
    p["golems/shield.svg"] = svg(180, 170, '<ellipse cx="90" cy="85" rx="84" ry="80" fill="#e0405a" fill-opacity=".22" stroke="#ff6a6a" stroke-width="8"/>'
                                           '<ellipse cx="70" cy="50" rx="30" ry="12" fill="#fff" opacity=".35"/>')
    return p


def pickup_parts():
    p = {}
    s = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    p["pickups/apple.svg"] = svg(60, 60, f'<path d="M30 16q-22-10-26 14q0 26 26 26q26 0 26-26q-4-24-26-14z" fill="#e8453c" {s}/>'
                                          f'<path d="M30 16q0-10 6-14" stroke="{INK}" stroke-width="4" fill="none"/><path d="M32 10q12-8 18 2q-10 6-18-2z" fill="#5fae3e" {s}/>'
                                          '<ellipse cx="18" cy="28" rx="4" ry="7" fill="#fff" opacity=".5"/>')
    p["pickups/gem.svg"] = svg(60, 60, f'<path d="M14 6h32l12 16-28 34L2 22z" fill="#37c6e8" {s}/><path d="M2 22h56M22 6l8 50 8-50" stroke="#e6fbff" stroke-width="2" fill="none"/>')
    p["pickups/darkgem.svg"] = svg(60, 60, f'<path d="M14 6h32l12 16-28 34L2 22z" fill="#7a3fc4" {s}/><path d="M2 22h56M22 6l8 50 8-50" stroke="#d9b8ff" stroke-width="2" fill="none"/>')
    p["pickups/gold.svg"] = svg(60, 60, f'<circle cx="30" cy="30" r="26" fill="#f7c531" {s}/><circle cx="30" cy="30" r="17" fill="none" stroke="#d99a12" stroke-width="4"/>'
                                         '<path d="M30 20v20M24 24h10q5 0 0 6h-6q-5 6 2 6h8" stroke="#a66f00" stroke-width="4" fill="none" stroke-linecap="round"/>')
    p["pickups/clover.svg"] = svg(60, 60, "".join(f'<circle cx="{x}" cy="{y}" r="11" fill="#4caf50" {s}/>' for x, y in [(30, 16), (44, 30), (30, 44), (16, 30)])
                                  + '<path d="M30 30q8 14 4 26" stroke="#2e7d32" stroke-width="5" fill="none"/>')
    p["pickups/juice.svg"] = svg(60, 60, f'<path d="M16 14h28l-4 42H20z" fill="#ff9f2e" {s}/><path d="M34 14l8-12" stroke="#e0405a" stroke-width="5"/><rect x="16" y="10" width="28" height="8" rx="2" fill="#fff" {s}/>')
    p["pickups/cookie.svg"] = svg(60, 60, f'<circle cx="30" cy="30" r="25" fill="#d9a05b" {s}/>' + "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="#5a3520"/>' for x, y in [(20, 22), (36, 18), (40, 36), (24, 40), (31, 29)]))
    p["pickups/maple.svg"] = svg(60, 60, f'<path d="M30 4l6 14 10-6-2 14 12 2-10 10 4 8-14-2-4 12-2-12-14 2 4-8L6 28l12-2-2-14 10 6z" fill="#e8532c" {s}/><path d="M30 44v14" stroke="{INK}" stroke-width="4"/>')
    palette = ["#e8453c", "#f7c531", "#37c6e8", "#7a3fc4", "#4caf50", "#ff9f2e", "#e05a9a", "#8a5a3b",
               "#3f7fd9", "#c0c0c0", "#2ec4a0", "#ffd54a"]
    shapes = [
        '<path d="M30 4l8 18 20 2-15 13 5 19-18-10-18 10 5-19L2 24l20-2z" fill="{c}" {s}/>',
        '<circle cx="30" cy="30" r="24" fill="{c}" {s}/><circle cx="30" cy="30" r="10" fill="#fff" opacity=".6"/>',
        '<path d="M30 4l24 26-24 26L6 30z" fill="{c}" {s}/>',
        '<path d="M10 50V20l20-14 20 14v30z" fill="{c}" {s}/><rect x="24" y="32" width="12" height="18" fill="#fff" opacity=".6"/>',
    ]
    for i in range(12):
        body = shapes[i % 4].format(c=palette[i], s=s)
        p[f"pickups/artifact_{i:02d}.svg"] = svg(60, 60, body + f'<circle cx="48" cy="12" r="6" fill="#fff" {s}/>'
                                                  '')
    return p


def effect_parts():
    p = {}
    p["effects/slash.svg"] = svg(160, 80, '<path d="M4 70Q80 -10 156 20Q84 10 4 70z" fill="#fff" stroke="#ffe9a8" stroke-width="4"/>')
    p["effects/double_slash.svg"] = svg(160, 100, '<path d="M4 60Q80 -16 156 14Q84 4 4 60z" fill="#fff" stroke="#ffe9a8" stroke-width="4"/>'
                                                   '<path d="M4 96Q80 20 156 50Q84 40 4 96z" fill="#fff" stroke="#ffb35c" stroke-width="4"/>')
    p["effects/lightning.svg"] = svg(120, 600, '<path d="M70 0L30 250h40L20 420h36L10 600l90-260H60L110 170H72L100 0z" fill="#fff7b0" stroke="#ffd000" stroke-width="6" stroke-linejoin="round"/>')
    p["effects/lightning_2.svg"] = svg(120, 600, '<path d="M50 0L90 220H50L96 400H60L110 600 20 330h40L10 160h38L20 0z" fill="#fff7b0" stroke="#ffd000" stroke-width="6" stroke-linejoin="round"/>')
    p["effects/flash.svg"] = svg(100, 100, '<circle cx="50" cy="50" r="46" fill="#fff" opacity=".55"/><circle cx="50" cy="50" r="24" fill="#fff"/>')
    p["effects/aura.svg"] = svg(240, 240, '<circle cx="120" cy="120" r="110" fill="#fff" fill-opacity=".18"/>'
                                         + dashed_ring(120, 120, 110, 30, 18, 'stroke="#fff" stroke-width="8"'))
    p["effects/spark.svg"] = svg(40, 40, '<path d="M20 0l5 15 15 5-15 5-5 15-5-15L0 20l15-5z" fill="#fff"/>')
    p["effects/trail.svg"] = svg(40, 40, '<circle cx="20" cy="20" r="16" fill="#fff" opacity=".6"/>')
    return p


def otter_parts():
    """The otter on the stage (faces right) and the box it carries; fur and box parts are tinted by skins."""
    p = {}
    s = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
    p["otter/body.svg"] = svg(70, 80, f'<path d="M10 78q-6-50 25-70q31 20 25 70z" fill="#fff" {s}/>'
                                      '<path d="M22 76q-2-34 13-46q15 12 13 46z" fill="#f3e6cf"/>')
    p["otter/head.svg"] = svg(80, 70, f'<circle cx="14" cy="14" r="9" fill="#e6e6e6" {s}/>'
                                      f'<circle cx="66" cy="14" r="9" fill="#e6e6e6" {s}/>'
                                      f'<ellipse cx="40" cy="38" rx="32" ry="28" fill="#fff" {s}/>'
                                      '<ellipse cx="44" cy="48" rx="18" ry="12" fill="#f3e6cf"/>'
                                      f'<circle cx="30" cy="34" r="4.5" fill="{INK}"/><circle cx="54" cy="34" r="4.5" fill="{INK}"/>'
                                      '<circle cx="31.5" cy="32.5" r="1.5" fill="#fff"/><circle cx="55.5" cy="32.5" r="1.5" fill="#fff"/>'
                                      f'<ellipse cx="44" cy="44" rx="6" ry="4.5" fill="{INK}"/>'
                                      f'<path d="M44 48v4M38 55q6 4 12 0" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
                                      '<circle cx="22" cy="46" r="4" fill="#f29b8c" opacity=".6"/><circle cx="64" cy="46" r="4" fill="#f29b8c" opacity=".6"/>')
    p["otter/tail.svg"] = svg(60, 30, f'<path d="M56 8q-20-4-40 6t-12 12q20 2 52-6z" fill="#e6e6e6" {s}/>')
    p["otter/arm.svg"] = svg(18, 40, f'<rect x="3" y="3" width="12" height="34" rx="6" fill="#e6e6e6" {s}/>')
    p["otter/foot.svg"] = svg(30, 16, f'<ellipse cx="15" cy="8" rx="12" ry="5" fill="#e6e6e6" {s}/>')
    p["otter/hat_sailor.svg"] = svg(60, 30, f'<path d="M6 26q0-22 24-22t24 22z" fill="#fff" {s}/>'
                                            f'<rect x="2" y="20" width="56" height="8" rx="4" fill="#3f6fc9" {s}/>')
    p["otter/hat_captain.svg"] = svg(64, 34, f'<path d="M6 24q-2-20 26-20t26 20z" fill="#24365c" {s}/>'
                                             f'<path d="M4 24h56v6H4z" fill="#1a1a24" {s}/>'
                                             '<circle cx="32" cy="15" r="5" fill="#f2c94c"/>')
    p["otter/berry.svg"] = svg(30, 34, f'<path d="M15 32q-13-6-11-18q2-8 11-8t11 8q2 12-11 18z" fill="#e0405a" {s}/>'
                                       '<path d="M9 6l6 4 6-4-6-4z" fill="#5d9a3a"/>'
                                       '<circle cx="11" cy="16" r="1.6" fill="#ffd0d8"/><circle cx="18" cy="21" r="1.6" fill="#ffd0d8"/>')
    p["otter/scarf.svg"] = svg(70, 36, f'<path d="M6 10q29 10 58 0v10q-29 10-58 0z" fill="#d9453a" {s}/>'
                                       f'<path d="M44 18l8 16h-12l-4-14z" fill="#d9453a" {s}/>')
    p["otter/moon.svg"] = svg(34, 34, f'<path d="M22 4a14 14 0 1 0 8 24a11 11 0 1 1-8-24z" fill="#fff4c8" {s}/>')
    # The box: its body and lid are drawn white and tinted by the box's skin; the ribbon stays gold.
    p["gift/box.svg"] = svg(100, 80, f'<rect x="4" y="4" width="92" height="72" rx="8" fill="#fff" {s}/>'
                                     '<rect x="42" y="6" width="16" height="68" fill="#f2c94c"/>'
                                     '<path d="M8 20h84" stroke="#000" stroke-opacity=".12" stroke-width="6"/>')
    p["gift/lid.svg"] = svg(110, 34, f'<rect x="4" y="8" width="102" height="22" rx="6" fill="#fff" {s}/>'
                                     '<rect x="46" y="9" width="18" height="20" fill="#f2c94c"/>'
                                     f'<path d="M55 8q-22-14-24 0zM55 8q22-14 24 0z" fill="#f2c94c" {s}/>')
    p["gift/glow.svg"] = svg(200, 200, '<circle cx="100" cy="100" r="96" fill="#fff" opacity=".25"/>'
                                       '<circle cx="100" cy="100" r="60" fill="#fff" opacity=".35"/>'
                                       '<path d="M100 0l10 80 90 20-90 20-10 80-10-80-90-20 90-20z" fill="#fff" opacity=".5"/>')
    return p


MATERIALS = [  # head, edge, handle, for each ten axe grades
    ("#b98b5e", "#d9b48a", "#8a5a3b"), ("#9e9e9e", "#cfcfcf", "#8a5a3b"), ("#cd7f32", "#f0b07a", "#6b4a35"),
    ("#8fa3b0", "#dfe8ee", "#5a3d2b"), ("#5f7f9a", "#c9e2f5", "#3f3f4f"), ("#f2c94c", "#fff1a8", "#7a4a20"),
    ("#5fd3e8", "#e6fbff", "#3b5a7a"), ("#e0405a", "#ffb3c0", "#4a2030"), ("#2f2f3f", "#9a7fff", "#1a1a24"),
]


def axe(grade):
    head, edge, handle = MATERIALS[min(grade // 10, len(MATERIALS) - 1)]
    v = grade % 10
    s = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"'
    reach = 20 + v  # blade width right of the handle
    tall = 40 + v * 2
    body = f'<rect x="18" y="8" width="9" height="108" rx="4" fill="{handle}" {s}/>'
    # The blade faces right; higher variants grow a back blade and a gem.
    body += (f'<path d="M24 10h{reach - 8}q10 {tall // 2 - 4} 8 {tall}q-12-6-{reach} -8z" fill="{head}" {s}/>')
    body += f'<path d="M{22 + reach} 12q8 {tall // 2 - 4} 6 {tall - 4}" stroke="{edge}" stroke-width="5" fill="none"/>'
    if v >= 5:
        body += f'<path d="M20 12h-{6 + v // 2}q-8 14-2 28l8-4z" fill="{head}" {s}/>'
    if v % 2 == 1:
        body += f'<circle cx="30" cy="{22 + v}" r="4" fill="{edge}" stroke="{INK}" stroke-width="2"/>'
    return svg(60, 120, body)


def all_sprites():
    out = {}
    for part in (hero_parts(), tree_parts(), monster_parts(), pickup_parts(), effect_parts(), otter_parts()):
        out.update(part)
    for g in range(90):
        out[f"axes/axe_{g:02d}.svg"] = axe(g)
        out[f"axes/icon_{g:02d}.svg"] = axe(g)
    return out
