/*
 * Runs one frame's scene passes in order, carrying unspent scaled time between frames so physics
 * advances in equal steps.
 */
#include "engine/scene/FrameStepper.h"

#include "engine/core/FrameClock.h"
#include "engine/scene/Scene.h"

namespace engine {

void FrameStepper::Run(Scene& scene, const FrameClock& clock) {
    scene.Update();
    scene.TickRoutines(clock);
    if (services.perFrame) {
        services.perFrame(clock);
    }
    fixedAccumulator += static_cast<double>(clock.DeltaTime());
    const auto step = static_cast<double>(FrameClock::fixedDeltaTime);
    // From zero, a 0.05 s frame takes two 0.02 s steps and leaves 0.01 s for later.
    while (fixedAccumulator + kFixedStepTolerance >= step) {
        fixedAccumulator -= step;
        ++fixedSteps;
        scene.FixedUpdate();
        if (services.perFixedStep) {
            services.perFixedStep();
        }
    }
    scene.EndFrame();
    // Invoked last, so listeners run after destroyed nodes are removed.
    scene.onFrameEnd.Invoke();
}

}  // namespace engine
