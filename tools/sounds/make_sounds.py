#!/usr/bin/env python3
"""Writes every sound of the game into content/sounds/ (16-bit mono WAV at 22050 Hz) and its README.

    python3 tools/sounds/make_sounds.py            # all sounds
    python3 tools/sounds/make_sounds.py popSound   # only the named ones
    python3 tools/sounds/make_sounds.py --out DIR  # somewhere else

Each sound draws on a random source seeded by its own name, so a run gives the same bytes every time and
changing one sound leaves the others as they were.
"""

import argparse
import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects as fx  # noqa: E402
import music  # noqa: E402
from synth import SR, finish_effect, finish_loop, rng_for, write_wav  # noqa: E402

LOOP = "loop"
MUSIC = "music"

# (file name under content/sounds without ".wav", maker, what it is, MUSIC or LOOP for seamless loops)
SOUNDS = [
    # music (the game manager's music clips)
    ("bgmAudioClip", music.normal, "Music: the meadow theme. Marimba, flute and bass, F major, 116 bpm.", MUSIC),
    ("challengeBgmAudioClip", music.challenge, "Music: the challenge. Tense D minor, 152 bpm.", MUSIC),
    ("forestBgmAudioClip", music.forest, "Music: the forest. Galloping toms and a horn call, E minor.", MUSIC),
    ("caveBgmAudioClip", music.cave, "Music: the cave. Dark drone, far bells, dripping water, long echo.", MUSIC),
    ("infinityBgmAudioClip", music.infinity, "Music: the endless tower. Driving C minor, 140 bpm.", MUSIC),
    # the hero
    ("swingSound", fx.swing, "Hero: the axe's whoosh on a plain swing.", None),
    ("cSwingSound", fx.power_swing, "Hero: a heavier, lower whoosh for the power swing.", None),
    ("doubleSwing", fx.double_swing, "Hero: two quick whooshes for the double swing.", None),
    ("swingHitSound0", fx.chop(0), "Hero: the axe biting wood (four variants).", None),
    ("swingHitSound1", fx.chop(1), "", None),
    ("swingHitSound2", fx.chop(2), "", None),
    ("swingHitSound3", fx.chop(3), "", None),
    ("criticalHitSound", fx.critical_hit, "Hero: a critical hit, a sharper crack with splinters.", None),
    ("crySound", fx.cry, "Hero: the power-swing shout, a short synthesised \"hup!\".", None),
    ("hurtSound0", fx.hurt(0), "Hero: struck by a monster, \"ow\", \"uh\", \"oof\" (three variants).", None),
    ("hurtSound1", fx.hurt(1), "", None),
    ("hurtSound2", fx.hurt(2), "", None),
    ("loreSound", fx.lore, "Hero: the success pose, a rising chime.", None),
    # felling and the stage
    ("cutSounds0", fx.tree_cut(0), "A tree cut through: a heavy knock and tearing fibres (three variants).",
     None),
    ("cutSounds1", fx.tree_cut(1), "", None),
    ("cutSounds2", fx.tree_cut(2), "", None),
    ("lightnings0", fx.lightning(0), "Lightning: crackling sparks, a snap and thunder (three variants).", None),
    ("lightnings1", fx.lightning(1), "", None),
    ("lightnings2", fx.lightning(2), "", None),
    ("groundSound", fx.ground, "A pickup landing on the ground: a soft thud.", None),
    ("goldTreeSound", fx.gold_tree, "The gold tree appears (and the wheel stops): a warm rising shimmer.", None),
    ("crystalTreeSound", fx.crystal_tree, "The crystal tree: a cool glassy shimmer.", None),
    ("golemCoreSound", fx.golem_core(False), "A golem's blue core: a deep thump with a glassy ring.", None),
    ("golemRedcoreSound", fx.golem_core(True), "A golem's red core: a deep thump with a growl.", None),
    ("foundArtifactSound", fx.artifact, "An artifact found: a swell, rising bells and sparkles.", None),
    # pickups, items and currencies
    ("popAppleSound", fx.pop_apple, "An apple pops out of the tree.", None),
    ("popGoldSound", fx.pop_gold, "Gold pops out of a felled tree.", None),
    ("goldSound", fx.coin, "Gold arriving: a two-note coin ping.", None),
    ("gemSound", fx.gem, "Gems arriving: a quick glassy sparkle.", None),
    ("itemInSound", fx.item_in, "An item reaches its counter: a two-step blip.", None),
    ("juiceUseSound", fx.juice, "Drinking juice: two gulps and bubbles.", None),
    ("cookieUseSound", fx.cookie, "Eating a cookie: three crunches.", None),
    ("changeAxeSound", fx.axe_change, "Changing axe (and entering a mode): two metal clinks.", None),
    ("upgradeSound", fx.upgrade, "An upgrade bought: a rising arpeggio.", None),
    ("successSound", fx.success, "Success: a short brass fanfare.", None),
    ("failSound", fx.fail, "Failure: four falling tones.", None),
    ("popSound", fx.pop, "A small pop (icons and boxes appearing).", None),
    ("openBoxSound", fx.open_box, "A gift box opening: the lid, then a bright reveal.", None),
    ("buySound", fx.buy, "A purchase: the till's clack and a ding.", None),
    # interface
    ("toggleSound", fx.toggle, "A panel opening or closing, a toggle: a short click.", None),
    ("confirmSound", fx.confirm, "Confirm: two rising tones.", None),
    ("cancelSound", fx.cancel, "Cancel: two falling tones.", None),
    ("errorSound", fx.error, "Not possible: a low double buzz.", None),
    ("numberSound0", fx.count(84), "Countdown \"1\" (the highest of the three count tones).", None),
    ("numberSound1", fx.count(79), "Countdown \"2\".", None),
    ("numberSound2", fx.count(76), "Countdown \"3\" (played first, the lowest).", None),
    ("numberSound3", fx.count(88, 0.45), "\"Go\": a longer, higher tone after the count.", None),
    ("spinSound", fx.spin_loop, "The roulette's ratchet, a one-second loop (the game slows it by pitch).",
     LOOP),
    # trees (named by the target tables)
    ("trees/fall_01", fx.tree_fall(0), "A tree falls: a creak, the rush of the crown, the thud (four variants).",
     None),
    ("trees/fall_02", fx.tree_fall(1), "", None),
    ("trees/fall_03", fx.tree_fall(2), "", None),
    ("trees/fall_04", fx.tree_fall(3), "", None),
    ("trees/gold_fall", fx.tree_fall(1, fx.gold_sparkle), "The gold tree falls, with a golden sparkle.", None),
    ("trees/crystal_fall", fx.tree_fall(2, fx.crystal_sparkle), "The crystal tree falls, with glassy chimes.",
     None),
    # cave golems and the tower (named by the target tables)
    ("golems/in", fx.golem_in, "A golem rises: stones grinding up and settling.", None),
    ("golems/away", fx.golem_away, "A golem sinks away: a falling grind.", None),
    ("golems/hit", fx.rock_hit, "A golem struck: a stone clack.", None),
    ("golems/attack", fx.golem_attack, "A golem attacks: a heavy swing and a slam.", None),
    ("golems/dead", fx.golem_dead, "A golem crumbles: a thud and tumbling stones.", None),
    ("golems/core", fx.golem_core_hum, "A golem's core showing: a low wobbling hum.", None),
    # forest imps (named by the target tables)
    ("monsters/in", fx.imp_in, "An imp pops in with a warbling giggle.", None),
    ("monsters/away", fx.imp_away, "An imp leaves: a falling whoosh and a blip.", None),
    ("monsters/attack_01", fx.imp_attack(0), "An imp attacks: a squawk, a swipe and a knock (three variants).",
     None),
    ("monsters/attack_02", fx.imp_attack(1), "", None),
    ("monsters/attack_03", fx.imp_attack(2), "", None),
    ("monsters/hit_01", fx.imp_hit(0), "An imp struck: a bonk and a squeak (three variants).", None),
    ("monsters/hit_02", fx.imp_hit(1), "", None),
    ("monsters/hit_03", fx.imp_hit(2), "", None),
    ("monsters/dead_01", fx.imp_dead(0), "An imp defeated: a falling wail and a poof (two variants).", None),
    ("monsters/dead_02", fx.imp_dead(1), "", None),
]

README_HEAD = """# Sounds

Every file here is made by `tools/sounds/make_sounds.py` (plain Python 3, no packages): additive and
filtered-noise synthesis, formant filters for the voices, feedback delays and a small reverb. Run it again
after changing a sound; the output is the same byte for byte on every run. Do not edit the files by hand.

    python3 tools/sounds/make_sounds.py

All files are 16-bit mono WAV at 22050 Hz. Effects peak at -1 dBFS (the game sets each one's volume);
music peaks at -6 dBFS. Loops end where they begin: echoes and reverb tails from the end of a loop are
already laid over its start.

The game manager and the hero load a clip by its field name (`toggleSound.wav`); arrays are numbered from 0
(`cutSounds0.wav`, `cutSounds1.wav`, ...). The target tables name their clips by path (`sounds/golems/hit.wav`).

| file | what it is |
|---|---|
"""


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("names", nargs="*", help="only these sounds")
    parser.add_argument("--out", default=str(here.parent.parent / "content" / "sounds"))
    args = parser.parse_args()
    out = Path(args.out)
    known = {name for name, _, _, _ in SOUNDS}
    unknown = [n for n in args.names if n not in known]
    if unknown:
        parser.error("no such sound: " + ", ".join(unknown))
    rows = []
    for name, make, about, kind in SOUNDS:
        if about:
            rows.append("| `%s.wav` | %s |" % (name, about))
        else:
            rows[-1] = rows[-1].replace("` |", "`, `%s.wav` |" % name, 1)
        if args.names and name not in args.names:
            continue
        samples = make(rng_for(name))
        if kind == MUSIC:
            samples = finish_loop(samples, -6.0)
        elif kind == LOOP:
            samples = finish_loop(samples, -1.0)
        else:
            samples = finish_effect(samples, -1.0)
        path = out / (name + ".wav")
        path.parent.mkdir(parents=True, exist_ok=True)
        write_wav(path, samples)
        print("%-28s %6.2f s" % (name, len(samples) / SR))
    if not args.names:
        (out / "README.md").write_text(README_HEAD + "\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
