/*
 * Drives a scene on simulated clocks, one whole frame per step. StepFrames and StepSeconds both
 * loop over StepFrame, which carries leftover physics time into the next frame.
 */
#include "engine/scene/SceneTestRig.h"

#include <utility>

namespace engine {

SceneTestRig::SceneTestRig(Scene::Builder builder, std::uint64_t seed)
    : random(seed), context{clock, random, wallClock}, scene(context, std::move(builder)) {}

void SceneTestRig::StepFrame() {
    clock.Advance(clock.TargetDeltaTime());
    wallClock.Advance(static_cast<double>(clock.UnscaledDeltaTime()));
    scene.Update();
    scene.TickRoutines(clock);
    // Same tolerance as the routine waits: 50 steps of 0.02f make exactly one second.
    fixedAccumulator += static_cast<double>(clock.DeltaTime());
    // With a 0.02 s step, frames of 0.05 s run two steps and keep 0.01 s, so the next frame runs
    // three.
    while (fixedAccumulator + 1e-6 >= static_cast<double>(FrameClock::fixedDeltaTime)) {
        fixedAccumulator -= static_cast<double>(FrameClock::fixedDeltaTime);
        scene.FixedUpdate();
        ++fixedSteps;
    }
    scene.EndFrame();
}

void SceneTestRig::StepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        StepFrame();
    }
}

void SceneTestRig::StepSeconds(double seconds) {
    const double end = clock.UnscaledTime() + seconds;
    while (clock.UnscaledTime() + 1e-6 < end) {
        StepFrame();
    }
}

}  // namespace engine
