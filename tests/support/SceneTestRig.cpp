/*
 * Runs a scene on simulated clocks, so stepping does not wait for real time. The multi-frame
 * methods repeat StepFrame.
 */
#include "tests/support/SceneTestRig.h"

#include <utility>

namespace engine {

// The context is built from the clocks and random source, and the scene from the context, so their
// declaration order matters.
SceneTestRig::SceneTestRig(Scene::Builder builder, std::uint64_t seed)
    : random(seed), context{clock, random, wallClock}, scene(context, std::move(builder)) {}

void SceneTestRig::StepFrame() {
    clock.Advance(clock.TargetDeltaTime());
    wallClock.Advance(static_cast<double>(clock.UnscaledDeltaTime()));
    stepper.Run(scene, clock);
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
