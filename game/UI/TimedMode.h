#pragma once

#include <cstdint>

#include "Types/StageState.h"

namespace engine {
class Component;
}

class GM;
class PlaceManager;
class SpawnManager;

// The fixed rules of one timed mode: what stands on the stage, the panel it is entered from, its music
// and target, and how long the stage rests after the switch before "3".
struct ModeRules {
    StageState state = StageState::NORMAL;
    const char* panel = "";                          // the panel node, hidden when the fight starts
    void (GM::*music)() = nullptr;                   // switched at the paid tap
    void (SpawnManager::*switchTarget)() = nullptr;  // breaks the standing target, brings the mode's
    float waitBeforeCount = 0.0f;                    // seconds between the switch and "3"
    bool hideTargetBar = false;                      // a target whose hit points are never shown
};

// What a timed mode's panel keeps of its own: the entry check and price, its place, and how it shows
// the countdown. The mode machine runs everything else the same way for every mode.
class TimedMode {
public:
    virtual ~TimedMode() = default;

    virtual const ModeRules& Rules() const = 0;
    // Checked at the tap (passes, gems, a lock), not when the panel was drawn.
    virtual bool CanEnter() const = 0;
    // A refused tap: the mode's bounces and redraw; the machine plays the error sound.
    virtual void Refuse() = 0;
    // Takes the entry's price and plays its sound.
    virtual void PayEntry() = 0;
    // Shows the mode's scenery (the place manager keeps the player's place aside).
    virtual void SwitchPlace(PlaceManager& place) = 0;
    // The countdown replaces the offer on the panel.
    virtual void ShowCountdown() = 0;
    virtual void ShowCount(int32_t n) = 0;
    // The panel whose routines run the countdown: hiding it ends the countdown.
    virtual engine::Component& Host() = 0;
};
