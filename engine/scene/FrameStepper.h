#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class FrameClock;
class Scene;

/// The passes of one frame over a scene, after the frame's input, in the engine's order: Update,
/// routines and delayed calls, the per-frame services (tweens, animation), physics steps of 0.02 s of
/// scaled time (FixedUpdate, then the world's step), end of frame (destroyed nodes, a reload), then the
/// scene's onFrameEnd. The engine
/// and the test rigs run their frames through it, so a rig's frame is the engine's frame.
/// The caller owns the clock: it advances the frame clock, then hands it to Run.
class FrameStepper {
public:
    /// What a frame runs besides the scene's own passes; an empty one is skipped.
    struct Services {
        /// After routines and delayed calls, once a frame: tweens, then animation.
        std::function<void(const FrameClock&)> perFrame;
        /// After each physics step's FixedUpdate: the physics world's step and its contact events.
        std::function<void()> perFixedStep;
    };

    /// A stepper running the scene's passes and `services`.
    explicit FrameStepper(Services services = {}) : services(std::move(services)) {}

    /// Runs this frame's passes over `scene` with the frame `clock` has just advanced to.
    void Run(Scene& scene, const FrameClock& clock);
    /// Physics steps run so far.
    std::int64_t FixedSteps() const { return fixedSteps; }

    /// How close the accumulated scaled time may come under a physics step and still take it: only the
    /// rounding of adding single-precision frame lengths in double is forgiven, so replays keep their steps.
    static constexpr double kFixedStepTolerance = 1e-9;

private:
    Services services;
    double fixedAccumulator = 0.0;
    std::int64_t fixedSteps = 0;
};

}  // namespace engine
