#pragma once

#include <vector>

#include "Manager/InfinityCores.h"

#include "Types/StageState.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

namespace engine {
class FrameClock;
class UiSlider;
}  // namespace engine

class HudView;
struct UiLinks;

// The timed modes' clock: the time bar over the stage, counted in hundredths of a second, the tree
// felled by the time limit when it runs out, and the infinity mode's blue rewards at its checkpoints.
class ModeTimeBar {
public:
    ModeTimeBar(const UiLinks& links, const HudView& view, engine::RoutineRunner& routines,
                const engine::FrameClock& clock);

    // Shows the full bar without counting down (a mode's countdown before play).
    void Wait(float seconds);
    // Shows the full bar and counts it down.
    void Start(float seconds);
    // Counts down from what the bar holds now; `checkpoints` pays the infinity rewards on the way.
    void Run(bool checkpoints);
    void End();
    // A blow that takes time off the clock.
    void Reduce(float seconds);
    void InitBar(int newMaxTime);
    void SetBar(int newTime);

    // The clock as last counted.
    float limitWaitTime = 0.0f;  // hundredths of a second
    float secondsLeft = 0.0f;
    bool running = false;
    int blueRewardsGiven = 0;  // infinity checkpoints passed in this run
    StageState stageState = StageState::NORMAL;

private:
    engine::Routine Countdown(bool checkpoints);
    void CheckInfinityCheckpoints(float after);
    // The infinity clock's blue cores, in the order the clock reaches them.
    const std::vector<InfinityCores::BlueCore>& BlueCores() const;
    void Show(float seconds);

    const UiLinks& links;
    const HudView& view;
    engine::RoutineRunner& routines;
    const engine::FrameClock& clock;
    engine::UiSlider* bar = nullptr;  // found once; null without a HUD
    engine::RoutineId countdown;
};
