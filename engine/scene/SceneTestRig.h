#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedWallClock.h"
#include "engine/scene/Context.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A scene on a bare context (frame clock, random source, simulated wall clock; every other service
/// null) with the engine's frame order, so unit tests can run components without the full engine.
/// Each frame: clock advance (1 / target frame rate), wall clock advance, Update, routines and
/// delayed calls, physics steps (FixedUpdate), EndFrame.
class SceneTestRig {
public:
    /// A rig whose scene is built by `builder`, with the random source seeded by `seed`.
    explicit SceneTestRig(Scene::Builder builder = {}, std::uint64_t seed = 1);

    /// Builds the scene and runs its start-up.
    void Load() { scene.Load(); }
    /// Runs one frame.
    void StepFrame();
    /// Runs n frames.
    void StepFrames(int n);
    /// Runs frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds);
    /// Physics steps run so far.
    std::int64_t FixedSteps() const { return fixedSteps; }

    FrameClock clock;
    Random random;
    SimulatedWallClock wallClock;
    Context context;
    Scene scene;

private:
    double fixedAccumulator = 0.0;
    std::int64_t fixedSteps = 0;
};

}  // namespace engine
