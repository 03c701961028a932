// One frame's passes as the engine and every rig run them: the order of the scene's passes and the
// services between them, and when a physics step falls due.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/FrameStepper.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

TEST(FrameStepper, RunsUpdateThenTheFrameServicesThenEachPhysicsStepThenTheEndOfFrameThenItsEvent) {
    std::vector<std::string> log;
    SceneTestRig rig([&log](Scene& scene) {
        Probe& a = scene.Root().AddChild("a").AddComponent<Probe>(log, "a");
        Node& b = scene.Root().AddChild("b");
        b.AddComponent<Probe>(log, "b").logUpdates = false;
        a.logFixed = true;
        a.onUpdate = [&b] { b.Destroy(); };  // gone at the end of the frame, after the steps
    });
    rig.stepper = FrameStepper({
        .perFrame = [&log](const FrameClock&) { log.emplace_back("services"); },
        .perFixedStep = [&log] { log.emplace_back("world"); },
    });
    rig.Load();
    rig.scene.onFrameEnd.Subscribe([&log] { log.emplace_back("frame end"); });
    rig.clock.SetTargetFrameRate(25);  // 0.04 s: two physics steps
    log.clear();
    rig.StepFrame();
    EXPECT_EQ(
        log, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "services", "a.FixedUpdate", "world",
                                       "a.FixedUpdate", "world", "b.OnDisable", "b.OnDestroy", "frame end"}));
    EXPECT_EQ(rig.FixedSteps(), 2);
}

TEST(FrameStepper, APhysicsStepFallsDueOnlyWhenItsWholeTimeHasGathered) {
    // Only the rounding of adding single-precision frames is forgiven: a frame short of a step by half a
    // microsecond leaves it for the next frame, as a replay of the engine's own frames does.
    struct Case {
        float frame;
        std::int64_t steps;
    };
    for (const Case c :
         {Case{0.02f, 1}, Case{0.0199995f, 0}, Case{0.04f, 2}, Case{0.0399995f, 1}, Case{1.0f / 60.0f, 0}}) {
        SCOPED_TRACE(c.frame);
        SceneTestRig rig;
        rig.Load();
        rig.clock.Advance(c.frame);
        rig.stepper.Run(rig.scene, rig.clock);
        EXPECT_EQ(rig.FixedSteps(), c.steps);
    }
}

TEST(FrameStepper, FiftyFramesOfOneStepMakeFiftySteps) {
    SceneTestRig rig;
    rig.Load();
    rig.clock.SetTargetFrameRate(50);
    rig.StepSeconds(1.0);
    EXPECT_EQ(rig.clock.FrameCount(), 50);
    EXPECT_EQ(rig.FixedSteps(), 50);
}

}  // namespace
}  // namespace engine
