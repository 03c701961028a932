#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

class HudView;
class ModeTimeBar;
class TimedMode;
class UIManager;
struct UiLinks;

// The one way into and out of the timed modes (challenge, forest, cave, infinity). In: the entry check
// and price at the tap, the music, the countdown on the mode's panel with the place switched, the mode
// buttons blocked, the stage state set and the mode's target brought in; at "0" the panel hides, the
// clock runs, the hero is freed and the target starts to fight back. Out: the fight ends (the clock
// stops, normal music) and the stage goes back to normal (the player's place, NORMAL, the buttons
// unblocked, a normal tree after the spawn wait). Each mode's own rules stay with its panel
// (`TimedMode`) and its target's ending.
class ModeMachine {
public:
    ModeMachine(const UiLinks& links, const HudView& view, ModeTimeBar& timeBar, UIManager& ui);

    /// A mode's start control: false (and the error sound) when the stage is held by another mode or
    /// the mode refuses the entry; false and silent while a countdown runs.
    bool Enter(TimedMode& mode);
    /// True from a paid entry until the fight starts (for `mode` only, when given).
    bool CountingDown(const TimedMode* mode = nullptr) const;
    /// The end of the countdown: the panel hides, the clock runs, the hero swings, the target fights.
    void StartFight(const char* panel);
    /// A won or lost fight: the clock stops and the normal music comes back.
    void EndFight();
    /// The normal stage again: the player's place, NORMAL, the hero listening, a normal tree after the
    /// spawn wait, and the mode buttons unblocked now or `unblockAfter` seconds later.
    void BackToNormal(float unblockAfter = 0.0f);

private:
    engine::Routine Countdown(TimedMode& mode);

    const UiLinks& links;
    const HudView& view;
    ModeTimeBar& timeBar;
    UIManager& ui;
    TimedMode* counting = nullptr;  // the mode whose countdown runs, on its panel's routines
    engine::RoutineId countdown;
};
