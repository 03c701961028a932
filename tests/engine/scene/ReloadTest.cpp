/*
 * Checks that a reload tears the old scene down completely before building the new one with the
 * same lambda, and that destroying the scene runs the same callbacks. The build counter is added
 * to the probes' names, so the log tells the two scenes apart. A routine asks for the reload,
 * which waits for the end of the frame, and must not be resumed afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneTestRig.h"

namespace {

using engine::Node;
using engine::Routine;
using engine::Scene;
using engine::SceneTestRig;
using Log = std::vector<std::string>;

// Publishes itself while awake, like the two managers do.
struct Manager : engine::Component {
    static inline Manager* inst = nullptr;
    int beats = 0;
    void Awake() override { inst = this; }
    void OnDestroy() override {
        // Clears the pointer only if it is still this object's, so a manager destroyed late cannot
        // wipe out a newer one's entry.
        if (inst == this) {
            inst = nullptr;
        }
    }
    int ExecutionOrder() const override { return -200; }
    void Start() override { routines.Start(Beat(this)); }
    static Routine Beat(Manager* self) {
        for (;;) {
            co_await engine::Seconds{0.1f};
            ++self->beats;
        }
    }
};

// Asks for a reload from inside one of its routines, as a cloud load does.
struct Reloader : engine::Component {
    void Start() override { routines.Start(Run(this)); }
    static Routine Run(Reloader* self) {
        co_await engine::Frames{3};
        self->ctx().scene->RequestReload();
        co_await engine::Frames{1};
        ADD_FAILURE() << "a routine of the old scene ran after the reload";
    }
};

TEST(Reload, TearsEverythingDownAndBuildsAgain) {
    Log log;
    int builds = 0;
    SceneTestRig rig([&](Scene& scene) {
        ++builds;
        scene.Root().AddChild("GM").AddComponent<Manager>();
        Node& panel = scene.Root().AddChild("Panel");
        panel.AddComponent<Probe>(log, "Panel" + std::to_string(builds)).logUpdates = false;
        panel.AddChild("Hidden", false).AddComponent<Probe>(log, "Hidden" + std::to_string(builds));
        // Only the first scene gets a Reloader; otherwise the second would ask for another reload
        // during the 60 frames below.
        if (builds == 1) {
            scene.Root().AddChild("Reloader").AddComponent<Reloader>();
        }
    });
    int unloads = 0;
    int loads = 0;
    rig.scene.onUnloading.Subscribe([&] { ++unloads; });
    rig.scene.onLoaded.Subscribe([&] { ++loads; });
    rig.Load();
    Manager* first = Manager::inst;
    ASSERT_NE(first, nullptr);
    rig.StepFrames(3);
    EXPECT_FALSE(rig.scene.ReloadPending());
    log.clear();
    rig.StepFrame();  // frame 4: the reloader asks; the reload happens at the end of this frame
    EXPECT_EQ(rig.scene.LoadCount(), 2);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(unloads, 1);
    // Counts the first Load as well, since the subscription was made before it.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(log, (Log{"Panel1.OnDisable", "Panel1.OnDestroy", "Panel2.Awake", "Panel2.OnEnable"}));
    ASSERT_NE(Manager::inst, nullptr);
    EXPECT_EQ(rig.scene.FindNode("Reloader"), nullptr);
    EXPECT_EQ(Manager::inst->beats, 0);
    rig.StepFrames(60);  // started again as at load: Start in the next pass, then its routine
    // Start runs in the first of the 60 frames and 0.1 s is 6 frames, so the beats fall in the
    // 7th, 13th and so on up to the 55th: 9 in all.
    EXPECT_EQ(Manager::inst->beats, 9);
    EXPECT_EQ(rig.scene.FindComponent<Manager>(), Manager::inst);
}

TEST(Reload, DestroyingTheSceneRunsTheTeardown) {
    // Kept outside the block so that it outlives the rig, whose destructor makes the last entries.
    Log log;
    {
        SceneTestRig rig([&](Scene& scene) { scene.Root().AddChild("A").AddComponent<Probe>(log, "A"); });
        rig.Load();
        rig.StepFrame();
        log.clear();
    }
    EXPECT_EQ(log, (Log{"A.OnDisable", "A.OnDestroy"}));
}

}  // namespace
