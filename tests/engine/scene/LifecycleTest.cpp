/*
 * Checks when a component's callbacks run, by building small scenes whose probes append to a log
 * and comparing it with the exact order expected. The lambda given to the rig builds the tree,
 * Load wakes and enables it, and the first stepped frame runs Start before Update. Where a test
 * clears the log, the next expected list covers only the calls made since. Routines and delayed
 * calls, which belong to a component and end when it is disabled, are followed by recorded frame
 * numbers and counters instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>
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

// The shape of the game's start-up: panels and objects before the managers in the tree, the data
// manager before the game manager, one object inactive at launch, one component disabled.
struct StartUpFixture : ::testing::Test {
    // Declared before the rig because members are destroyed in reverse order: tearing down the
    // scene still writes OnDisable and OnDestroy entries here.
    Log log;
    SceneTestRig rig{[this](Scene& scene) {
        Node& ui = scene.Root().AddChild("UI");
        ui.AddComponent<Probe>(log, "Panel");
        Node& data = scene.Root().AddChild("DM");
        data.AddComponent<Probe>(log, "DM", -100);
        Node& game = scene.Root().AddChild("GM");
        game.AddComponent<Probe>(log, "GM", -200);
        Node& hero = scene.Root().AddChild("Hero");
        hero.AddComponent<Probe>(log, "Hero");
        hero.AddComponent<Probe>(log, "HeroOff").SetEnabled(false);
        Node& hidden = scene.Root().AddChild("Hidden", false);
        hidden.AddComponent<Probe>(log, "Hidden");
    }};
};

// Waking finishes for the whole tree before the first OnEnable. GM at -200 precedes DM at -100,
// and the probes given no number follow in tree order. HeroOff wakes although disabled, because
// its node is active, but gets no OnEnable; Hidden, on an inactive node, gets neither.
TEST_F(StartUpFixture, ManagersWakeFirstAndStartsPrecedeUpdates) {
    rig.Load();
    EXPECT_EQ(log, (Log{"GM.Awake", "DM.Awake", "Panel.Awake", "Hero.Awake", "HeroOff.Awake",  //
                        "GM.OnEnable", "DM.OnEnable", "Panel.OnEnable", "Hero.OnEnable"}));
    log.clear();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"GM.Start", "DM.Start", "Panel.Start", "Hero.Start",         // by ExecutionOrder
                        "Panel.Update", "DM.Update", "GM.Update", "Hero.Update"}));  // tree order
    log.clear();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"Panel.Update", "DM.Update", "GM.Update", "Hero.Update"}));
}

TEST_F(StartUpFixture, ObjectsActivatedOrEnabledLaterWakeAtOnceAndStartNextPass) {
    rig.Load();
    rig.StepFrame();
    log.clear();
    rig.scene.FindNode("Hidden")->SetActive(true);
    EXPECT_EQ(log, (Log{"Hidden.Awake", "Hidden.OnEnable"}));
    // Index 1 is HeroOff, the second probe added to Hero; the query returns it even though it is
    // disabled.
    rig.scene.FindNode("Hero")->GetComponentsInChildren<Probe>()[1]->SetEnabled(true);
    EXPECT_EQ(log, (Log{"Hidden.Awake", "Hidden.OnEnable", "HeroOff.OnEnable"}));  // awoken at load already
    log.clear();
    rig.StepFrame();
    // Starts in the order the components were enabled, then Updates in tree order.
    EXPECT_EQ(log, (Log{"Hidden.Start", "HeroOff.Start", "Panel.Update", "DM.Update", "GM.Update",
                        "Hero.Update", "HeroOff.Update", "Hidden.Update"}));

    log.clear();
    rig.scene.FindNode("Hidden")->SetActive(false);
    rig.scene.FindNode("Hidden")->SetActive(true);
    EXPECT_EQ(log, (Log{"Hidden.OnDisable", "Hidden.OnEnable"}));  // no second Awake or Start
}

// Awake and OnEnable run inside AddComponent, so both are logged before "added". Start and the
// first Update wait for the next frame, even though the new node lies ahead of the pass in the
// tree.
TEST(Lifecycle, ComponentAddedDuringUpdateWaitsForTheNextPass) {
    Log log;
    SceneTestRig rig([&](Scene& scene) {
        auto& spawner = scene.Root().AddChild("Spawner").AddComponent<Probe>(log, "Spawner");
        spawner.logUpdates = false;
        // The flag lives in the lambda, which is mutable for that reason; without it the second
        // frame would spawn another node.
        spawner.onUpdate = [&log, &spawner, done = false]() mutable {
            if (!done) {
                done = true;
                spawner.node().AddChild("Spawned").AddComponent<Probe>(log, "Spawned");
                log.push_back("added");
            }
        };
    });
    rig.Load();
    log.clear();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"Spawner.Start", "Spawned.Awake", "Spawned.OnEnable", "added"}));
    log.clear();
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"Spawned.Start", "Spawned.Update"}));
}

// Start is owed until a frame finds the component enabled: the two frames stepped while it is
// disabled neither run it nor use it up. Awake is not repeated on enabling.
TEST(Lifecycle, DisabledBeforeStartStartsWhenEnabled) {
    Log log;
    SceneTestRig rig([&](Scene& scene) { scene.Root().AddChild("A").AddComponent<Probe>(log, "A"); });
    rig.Load();
    Probe* a = rig.scene.FindComponent<Probe>();
    a->SetEnabled(false);
    rig.StepFrames(2);
    EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    a->SetEnabled(true);
    rig.StepFrame();
    EXPECT_EQ(log, (Log{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Log log;
    SceneTestRig rig([&](Scene& scene) {
        Node& killer = scene.Root().AddChild("Killer");
        auto& probe = killer.AddComponent<Probe>(log, "Killer");
        probe.logUpdates = false;
        Node& victim = scene.Root().AddChild("Victim");
        victim.AddComponent<Probe>(log, "Victim");
        victim.AddChild("VictimChild").AddComponent<Probe>(log, "VictimChild");
        victim.AddChild("Asleep", false).AddComponent<Probe>(log, "Asleep");
        probe.onUpdate = [&scene] {
            if (Node* v = scene.FindNode("Victim")) {
                v->FindDescendant("VictimChild")->Destroy();  // both pending: freed once, with the parent
                v->Destroy();
                EXPECT_EQ(scene.FindNode("Victim"), nullptr);  // gone from lookups at once
            }
        };
    });
    int destroyedNodes = 0;
    rig.scene.onNodeDestroyed.Subscribe([&](Node&) { ++destroyedNodes; });
    rig.Load();
    log.clear();
    rig.StepFrame();
    // The victim is later in the tree: destroyed earlier in the pass, it is not updated.
    EXPECT_EQ(log, (Log{"Killer.Start", "Victim.Start", "VictimChild.Start", "Victim.OnDisable",
                        "VictimChild.OnDisable", "Victim.OnDestroy",
                        "VictimChild.OnDestroy"}));  // the never-awoken one gets nothing
    // Victim, VictimChild and Asleep: the event counts nodes, so it includes the one whose
    // component never woke. Only Killer stays under the root.
    EXPECT_EQ(destroyedNodes, 3);
    EXPECT_EQ(rig.scene.Root().ChildCount(), 1);
}

// Runs a routine and a repeating call at the same half-second period, so that a test can see both
// stop together. The routine takes its component as a plain pointer, which holds because it is
// owned by that component's own routines.
struct Ticker : engine::Component {
    std::vector<std::int64_t>* fired;
    explicit Ticker(std::vector<std::int64_t>& out) : fired(&out) {}
    void Start() override {
        routines.Start(Beat(this));
        delayedCalls.InvokeRepeating("call", 0.5f, 0.5f,
                                     [this] { fired->push_back(-ctx().clock.FrameCount()); });
    }
    static Routine Beat(Ticker* self) {
        for (;;) {
            co_await engine::Seconds{0.5f};
            self->fired->push_back(self->ctx().clock.FrameCount());
        }
    }
};

TEST(Lifecycle, RoutinesAndDelayedCallsStopWhenTheNodeIsHidden) {
    std::vector<std::int64_t> fired;  // routine beats as +frame, delayed calls as -frame
    SceneTestRig rig(
        [&](Scene& scene) { scene.Root().AddChild("Parent").AddChild("T").AddComponent<Ticker>(fired); });
    rig.Load();
    // Half a second is 30 frames of 1/60 s. Counted from Start in frame 1, both fire in frame 31,
    // the routine ahead of the delayed call; the next beat would fall in frame 61.
    rig.StepFrames(31);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{31, -31}));  // started in frame 1
    rig.scene.FindNode("Parent")->SetActive(false);  // the parent: the child leaves the active hierarchy
    // The argument includes inactive nodes in the search, which the ticker's node now is.
    auto* ticker = rig.scene.FindComponent<Ticker>(true);
    EXPECT_FALSE(ticker->delayedCalls.IsInvoking("call"));
    EXPECT_EQ(ticker->routines.RunningCount(), 0);
    rig.StepFrames(120);
    // Both were started in Start, which runs once in a component's life. Work that should resume
    // after hiding has to be started in OnEnable, as SelfDisabler does.
    rig.scene.FindNode("Parent")->SetActive(true);  // Start does not run again: nothing restarts
    rig.StepFrames(120);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{31, -31}));
}

struct SelfDisabler : engine::Component {
    int after = 0;
    void OnEnable() override { routines.Start(Run(this)); }
    static Routine Run(SelfDisabler* self) {
        co_await engine::Frames{2};
        // Disabling cannot cut the coroutine off in mid-statement: it runs on to its next co_await
        // and is never resumed from there. The first increment therefore happens and the second
        // does not, which leaves `after` at 1.
        self->SetEnabled(false);  // stops this very routine from inside it
        ++self->after;
        co_await engine::Frames{1};
        ++self->after;
    }
};

TEST(Lifecycle, ARoutineThatDisablesItsOwnComponentEndsSafely) {
    SceneTestRig rig([](Scene& scene) { scene.Root().AddChild("S").AddComponent<SelfDisabler>(); });
    rig.Load();
    rig.StepFrames(10);
    auto* s = rig.scene.FindComponent<SelfDisabler>();
    EXPECT_EQ(s->after, 1);
    EXPECT_FALSE(s->Enabled());
    EXPECT_EQ(s->routines.RunningCount(), 0);
}

// Moving a node under an inactive parent has the effect of hiding it, and moving it back that of
// showing it: the callbacks run within SetParent, with no frame stepped, and Awake is not
// repeated.
TEST(Lifecycle, ReparentingUnderAnInactiveNodeDisables) {
    Log log;
    SceneTestRig rig([&](Scene& scene) {
        scene.Root().AddChild("Off", false);
        scene.Root().AddChild("Mover").AddComponent<Probe>(log, "Mover");
    });
    rig.Load();
    log.clear();
    Node* mover = rig.scene.FindNode("Mover");
    EXPECT_TRUE(mover->SetParent(*rig.scene.FindNode("Off")));
    EXPECT_EQ(log, (Log{"Mover.OnDisable"}));
    EXPECT_FALSE(mover->ActiveInHierarchy());
    EXPECT_TRUE(mover->SetParent(rig.scene.Root()));
    EXPECT_EQ(log, (Log{"Mover.OnDisable", "Mover.OnEnable"}));
}

TEST(Lifecycle, FixedUpdatePerPhysicsStep) {
    Log log;
    SceneTestRig rig([&](Scene& scene) { scene.Root().AddChild("P").AddComponent<Probe>(log, "P"); });
    rig.Load();
    // The frame and step lengths do not divide evenly, so some frames run no physics step; the
    // time left over is carried forward, and the total still comes to 1.0 / 0.02 = 50.
    rig.StepSeconds(1.0);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    EXPECT_EQ(rig.clock.FrameCount(), 60);
    EXPECT_EQ(rig.FixedSteps(), 50);
    EXPECT_EQ(rig.scene.FindComponent<Probe>()->fixedCount, 50);
}

// The exception ends only the throwing component's turn. Good is still updated in the same frame,
// and Bad stays in the pass and is called again in the second.
TEST(Lifecycle, AThrowingComponentDoesNotStopTheFrame) {
    Log log;
    SceneTestRig rig([&](Scene& scene) {
        auto& bad = scene.Root().AddChild("Bad").AddComponent<Probe>(log, "Bad");
        bad.onUpdate = [] { throw std::runtime_error("broken"); };
        scene.Root().AddChild("Good").AddComponent<Probe>(log, "Good");
    });
    rig.Load();
    log.clear();
    rig.StepFrames(2);
    EXPECT_EQ(log,
              (Log{"Bad.Start", "Good.Start", "Bad.Update", "Good.Update", "Bad.Update", "Good.Update"}));
}

}  // namespace
