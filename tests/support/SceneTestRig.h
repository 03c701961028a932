#pragma once

#include <cstdint>

#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedWallClock.h"
#include "engine/scene/Context.h"
#include "engine/scene/FrameStepper.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A scene on a bare context (frame clock, random source, simulated wall clock; every other service
/// null) stepped by the engine's FrameStepper, so unit tests can run components without the full engine.
/// Each frame: clock advance (1 / target frame rate), wall clock advance, then the stepper's passes
/// (Update, routines and delayed calls, the services given, physics steps with FixedUpdate, EndFrame).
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
    std::int64_t FixedSteps() const { return stepper.FixedSteps(); }

    FrameClock clock;
    Random random;
    SimulatedWallClock wallClock;
    Context context;
    Scene scene;
    /// Runs each frame's passes; a rig with services (tweens, skeletons, a physics world) gives them here.
    FrameStepper stepper;
};

}  // namespace engine
