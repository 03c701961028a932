// The passes walk only the components with something to do, yet tick exactly what a walk of every live
// component would: work given at any time, in tree order, with the usual snapshot rules.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Routine.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Default Update and FixedUpdate; its work is what the test gives it.
class Worker : public Component {
public:
    Worker(Log& log, std::string name) : log(log), name(std::move(name)) {}

    // A delayed call that notes the name in the next frame's tick pass, then runs `then`.
    void NoteNextFrame(std::function<void()> then = {}) {
        delayedCalls.Invoke("note", 0.0f, [this, then = std::move(then)] {
            log.push_back(name);
            if (then) {
                then();
            }
        });
    }

    Log& log;
    std::string name;
};

Routine NoteAfterAFrame(Worker* worker) {
    co_await Frames{1};
    worker->log.push_back(worker->name + ".routine");
}

Routine EndAtOnce() {
    co_return;
}

std::array<int, 3> Sizes(Scene& scene) {
    const Scene::PassSizes sizes = scene.CurrentPassSizes();
    return {sizes.update, sizes.fixedUpdate, sizes.ticks};
}

struct ThreeWorkers : ::testing::Test {
    Log log;
    std::vector<Worker*> w;  // a, b, c in tree order
    SceneTestRig rig{[this](Scene& scene) {
        for (const char* name : {"a", "b", "c"}) {
            w.push_back(&scene.Root().AddChild(name).AddComponent<Worker>(log, name));
        }
    }};
    void SetUp() override {
        rig.Load();
        rig.StepFrame();
    }
};

TEST_F(ThreeWorkers, WorkGivenAtAnyTimeIsTickedInTreeOrder) {
    w[2]->NoteNextFrame();  // between frames, out of tree order
    w[0]->NoteNextFrame();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"a", "c"}));

    // During the pass: to a, which the pass has passed and whose last call has ended, and to c ahead.
    log.clear();
    w[1]->NoteNextFrame([this] {
        w[0]->NoteNextFrame();
        w[2]->NoteNextFrame();
    });
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"b"}));
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"b", "a", "c"}));

    // A routine ending at once is cleaned up by its owner's next tick: still in this pass when ahead.
    RoutineId behind;
    RoutineId ahead;
    w[1]->NoteNextFrame([&] {
        behind = w[0]->routines.Start(EndAtOnce());
        ahead = w[2]->routines.Start(EndAtOnce());
    });
    rig.StepFrame();
    EXPECT_EQ(w[0]->routines.State(behind), RoutineState::Finished);
    EXPECT_EQ(w[2]->routines.State(ahead), RoutineState::Unknown);
    rig.StepFrame();
    EXPECT_EQ(w[0]->routines.State(behind), RoutineState::Unknown);

    // While hidden: held, and ticked once live again (routines before delayed calls).
    log.clear();
    w[1]->node().SetActive(false);
    w[1]->routines.Start(NoteAfterAFrame(w[1]));
    w[1]->NoteNextFrame();
    rig.StepFrames(3);
    EXPECT_TRUE(log.empty());
    w[1]->node().SetActive(true);
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"b.routine", "b"}));

    // Listed components follow a reordering of the tree.
    log.clear();
    w[0]->NoteNextFrame();
    w[2]->NoteNextFrame();
    w[2]->node().SetAsFirstSibling();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"c", "a"}));
    ASSERT_TRUE(w[0]->node().SetParent(w[1]->node()));
    w[0]->NoteNextFrame();
    w[1]->NoteNextFrame();
    w[2]->NoteNextFrame();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"c", "a", "c", "b", "a"}));
}

TEST_F(ThreeWorkers, ChangesDuringTheTickPassKeepTheSnapshotRules) {
    w[2]->SetEnabled(false);
    w[2]->NoteNextFrame();  // made while disabled: waits for it to be live
    w[1]->NoteNextFrame();
    w[0]->NoteNextFrame([this] {
        w[1]->SetEnabled(false);  // before its turn: stopped, not ticked
        w[2]->SetEnabled(true);   // not live when the pass began: ticked from the next frame
    });
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"a"}));
    EXPECT_FALSE(w[1]->delayedCalls.IsInvoking());
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"a", "c"}));

    // Work given ahead during the pass is ticked at once only if the component was live when it began
    // (a routine ending at once is cleaned up by that tick).
    RoutineId wasLive;
    RoutineId wasNot;
    w[1]->SetEnabled(true);
    rig.StepFrame();  // what its disabling left is cleaned up: idle
    w[1]->SetEnabled(false);
    w[0]->NoteNextFrame([&] {
        w[1]->SetEnabled(true);
        wasNot = w[1]->routines.Start(EndAtOnce());
        w[2]->SetEnabled(false);
        w[2]->SetEnabled(true);
        wasLive = w[2]->routines.Start(EndAtOnce());
    });
    rig.StepFrame();
    EXPECT_EQ(w[1]->routines.State(wasNot), RoutineState::Finished);
    EXPECT_EQ(w[2]->routines.State(wasLive), RoutineState::Unknown);

    log.clear();
    w[1]->NoteNextFrame();
    w[0]->NoteNextFrame([this] { w[1]->node().Destroy(); });
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"a"}));
    EXPECT_EQ(Sizes(rig.scene)[2], 0);  // nothing of the destroyed node is left listed
}

TEST(TickPass, PassesWalkOnlyTheComponentsWithSomethingToDo) {
    Log log;
    Log probeLog;
    Worker* worker = nullptr;
    SceneTestRig rig([&](Scene& scene) {
        scene.Root().AddChild("p").AddComponent<Probe>(probeLog, "p");
        worker = &scene.Root().AddChild("w").AddComponent<Worker>(log, "w");
    });
    rig.Load();
    using S = std::array<int, 3>;               // update, fixed update, ticks
    EXPECT_EQ(Sizes(rig.scene), (S{2, 2, 0}));  // a default is found out by its first call
    rig.StepFrames(2);                          // the first physics step comes in the second frame
    EXPECT_EQ(Sizes(rig.scene), (S{1, 1, 0}));

    worker->NoteNextFrame();
    EXPECT_EQ(Sizes(rig.scene), (S{1, 1, 1}));
    rig.StepFrame();
    EXPECT_EQ(Sizes(rig.scene), (S{1, 1, 0}));  // idle again: left the tick pass

    worker->node().SetActive(false);
    worker->NoteNextFrame();
    EXPECT_EQ(Sizes(rig.scene), (S{1, 1, 0}));  // held while hidden, not walked
    worker->node().SetActive(true);
    EXPECT_EQ(Sizes(rig.scene), (S{1, 1, 1}));

    rig.scene.FindNode("p")->GetComponent<Probe>()->SetEnabled(false);
    rig.scene.Root().AddChild("x").AddComponent<Worker>(log, "x");
    EXPECT_EQ(Sizes(rig.scene), (S{1, 1, 1}));  // the probe left, the new worker is not found out yet
    rig.StepFrames(2);
    EXPECT_EQ(Sizes(rig.scene), (S{0, 0, 0}));
    EXPECT_EQ(log, (Log{"w", "w"}));
}

}  // namespace
}  // namespace engine
