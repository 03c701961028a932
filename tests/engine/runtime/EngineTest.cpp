/*
 * Drives headless engines through simulated frames and checks what each start-up, frame or run
 * leaves behind: call order, frame and physics step counts, clocks, exit codes and errors. Most
 * tests hand EngineRun a scene builder, assert that its engine exists, then call Step, Advance or
 * Run. Components in those scenes write to locals of the test through references, so these locals
 * are declared before the run and outlive the engine. Expected counts follow from 60 frames a
 * second, unless a test changes the rate or hands over its own frame time, and from physics steps
 * of 0.02 s.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A cheap headless engine in its own data folder, on a scene the test builds.
class EngineRun {
public:
    // The seed and locale given here are the values ServicesAreInTheContext reads back, so change
    // them together.
    explicit EngineRun(Scene::Builder builder, std::string script = {}, std::uint64_t seed = 7)
        : folder("lumbrith-engine") {
        EngineConfig config;
        config.headless = true;
        config.dataDir = folder.Path();
        config.seed = seed;
        config.locale = "en-US";
        config.scriptText = std::move(script);
        config.firstScene = std::move(builder);
        auto made = Engine::Create(std::move(config));
        if (!made) {
            // A constructor can't use ASSERT_TRUE, which returns from its function. The failure is
            // recorded and `engine` stays null, so each test has to assert on it before its first
            // use.
            ADD_FAILURE() << made.error();
            return;
        }
        engine = std::move(*made);
    }
    // Declared before `engine`, so the folder exists when its path goes into the config and is
    // destroyed only after the engine that was given it.
    test::TempFolder folder;
    std::unique_ptr<Engine> engine;
};

// Records its lifecycle and per-frame steps under its node's name.
class Recorder : public Component {
public:
    Recorder(Log& log, int order) : log(log), order(order) {}
    int ExecutionOrder() const override { return order; }
    void Awake() override { log.push_back("awake " + node().Name()); }
    void OnEnable() override { log.push_back("enable " + node().Name()); }
    void Start() override { log.push_back("start " + node().Name()); }
    void Update() override {
        if (recordFrames) {
            log.push_back("update");
        }
    }
    void FixedUpdate() override {
        if (recordFrames) {
            log.push_back("fixed");
        }
    }
    // Held by reference: the test's log has to outlive the scene that owns this component.
    Log& log;
    int order;
    // While this is false only lifecycle calls are logged, so the first Step of the start-up test
    // leaves just the three "start" lines.
    bool recordFrames = false;
};

TEST(Engine, StartUpWakesTheGameManagerThenTheDataManagerThenEveryoneElse) {
    Log log;
    EngineRun run([&](Scene& scene) {
        // Tree order is the opposite of the wanted start-up order: only ExecutionOrder may decide.
        scene.Root().AddChild("Panel").AddComponent<Recorder>(log, 0);
        scene.Root().AddChild("Managers").AddChild("DM").AddComponent<Recorder>(log, -100);
        scene.Root().AddChild("GM").AddComponent<Recorder>(log, -200);
    });
    ASSERT_TRUE(run.engine);
    // Awake and OnEnable have already run when Create returns, before any Step. They go in two
    // passes: everyone wakes in execution order (-200, -100, 0), then everyone is enabled in the
    // same order. Start waits for the first frame.
    EXPECT_EQ(log, (Log{"awake GM", "awake DM", "awake Panel", "enable GM", "enable DM", "enable Panel"}));
    log.clear();
    run.engine->Step();
    EXPECT_EQ(log, (Log{"start GM", "start DM", "start Panel"}));
}

TEST(Engine, OneFrameRunsInputUpdateRoutinesDelayedCallsPhysicsInThatOrder) {
    Log log;
    class Probe : public Component {
    public:
        explicit Probe(Log& l) : log(l) {}
        void Start() override {
            routines.Start(Loop());
            // With a delay and an interval of zero the call comes due once in every frame, so it
            // marks its place in the frame order.
            delayedCalls.InvokeRepeating("tick", 0.0f, 0.0f, [this] { log.push_back("delayed"); });
        }
        Routine Loop() {
            for (;;) {
                co_await Frames{1};
                log.push_back("routine");
            }
        }
        void Update() override {
            const Input& in = *ctx().input;
            // Began holds only for the frame in which the tap lands; the following frame logs a
            // plain "update" again.
            log.push_back(in.TouchCount() > 0 && in.GetTouch(0).phase == TouchPhase::Began ? "update+touch"
                                                                                           : "update");
        }
        void FixedUpdate() override { log.push_back("fixed"); }
        Log& log;
    };
    EngineRun run([&](Scene& scene) { scene.Root().AddChild("Probe").AddComponent<Probe>(log); },
                  "0.05 tap 0.5 0.5");
    ASSERT_TRUE(run.engine);
    // The first two frames carry Start and the first physics step (0.033 s is past 0.02), so their
    // entries are cleared before the order is checked.
    run.engine->Step();
    run.engine->Step();
    log.clear();
    run.engine->Step();  // frame 3 at 60 fps: 0.05 s, the tap lands and the second physics step is due
    EXPECT_EQ(log, (Log{"update+touch", "routine", "delayed", "fixed"}));
    log.clear();
    run.engine->Step();
    EXPECT_EQ(log, (Log{"update", "routine", "delayed", "fixed"}));
    // Four frames make 0.067 s, which holds three whole steps of 0.02 s.
    EXPECT_EQ(run.engine->FixedSteps(), 3);
    EXPECT_EQ(run.engine->Clock().FrameCount(), 4);
}

TEST(Engine, HeadlessFramesLastExactlyOneTargetFrame) {
    EngineRun run({});
    ASSERT_TRUE(run.engine);
    Engine& e = *run.engine;
    e.Advance(1.0);
    EXPECT_EQ(e.Clock().FrameCount(), 60);
    EXPECT_FLOAT_EQ(e.Clock().DeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(e.FixedSteps(), 50);

    // The game lowers the rate (power saving): frames get longer, physics keeps its 0.02 s step.
    e.Clock().SetTargetFrameRate(20);
    // Twenty frames of 0.05 s hold 2.5 physics steps each. The remainder carries over between
    // frames, so the second still adds exactly 50 steps.
    e.Advance(1.0);
    EXPECT_EQ(e.Clock().FrameCount(), 80);
    EXPECT_FLOAT_EQ(e.Clock().DeltaTime(), 1.0f / 20.0f);
    EXPECT_EQ(e.FixedSteps(), 100);
    EXPECT_NEAR(e.Clock().Time(), 2.0, 1e-4);
    ASSERT_NE(e.SimulatedClock(), nullptr);
    EXPECT_NEAR(e.GetWallClock().NowSeconds(), 2.0, 1e-4);
}

TEST(Engine, AFrameLastsWhatItsCallerHandsIt) {
    // The window loop measures each frame and hands it over; the physics steps and the simulated wall
    // clock follow the handed time, and a stall is clipped to the clock's longest frame.
    EngineRun run({});
    ASSERT_TRUE(run.engine);
    Engine& e = *run.engine;
    struct Case {
        float handed;
        float frame;
        std::int64_t fixedSteps;
    };
    double wall = 0.0;
    // Step counts are running totals. 0.05 s gives 2 steps and leaves 0.01 s; adding 0.03 s makes
    // 0.04 s, 2 more. The clipped stall adds 16, not the 250 that 5 s would hold.
    for (const Case c :
         {Case{0.05f, 0.05f, 2}, Case{0.03f, 0.03f, 4}, Case{5.0f, FrameClock::maximumDeltaTime, 20}}) {
        SCOPED_TRACE(c.handed);
        e.Step(c.handed);
        // Adds the clipped length, not the handed one: the simulated wall clock must not run ahead
        // of the frame clock during a stall.
        wall += c.frame;
        EXPECT_FLOAT_EQ(e.Clock().DeltaTime(), c.frame);
        EXPECT_EQ(e.FixedSteps(), c.fixedSteps);
        EXPECT_NEAR(e.GetWallClock().NowSeconds(), wall, 1e-6);
    }
}

TEST(Engine, WallClockWaitIsSimulatedHeadless) {
    // The otter's buff waits on the wall clock; headless, an hour of it passes in simulated frames.
    bool done = false;
    double doneAt = 0;
    class Waiter : public Component {
    public:
        Waiter(bool& d, double& at) : done(d), doneAt(at) {}
        void Start() override { routines.Start(Wait()); }
        Routine Wait() {
            co_await WallSeconds{ctx().wallClock, 3600.0};
            done = true;
            doneAt = ctx().clock.Time();
        }
        bool& done;
        double& doneAt;
    };
    EngineRun run([&](Scene& scene) { scene.Root().AddChild("Otter").AddComponent<Waiter>(done, doneAt); });
    ASSERT_TRUE(run.engine);
    run.engine->Clock().SetTargetFrameRate(10);  // fewer frames for the same hour
    run.engine->Advance(3599.0);
    EXPECT_FALSE(done);
    run.engine->Advance(2.0);
    EXPECT_TRUE(done);
    // A frame lasts 0.1 s here and the wait can only end on a frame, so the tolerance is one frame
    // and a half.
    EXPECT_NEAR(doneAt, 3600.0, 0.15);
}

TEST(Engine, StopsAtTheConfiguredSecondsAfterAtLeastOneFrame) {
    struct Case {
        double seconds;
        std::int64_t frames;
    };
    // Zero seconds and 0.01 s, less than one frame of 0.0167 s, both still run a single frame; 0.5
    // s is 30 frames.
    for (const Case c : {Case{0.0, 1}, Case{0.01, 1}, Case{0.5, 30}, Case{5.0, 300}}) {
        SCOPED_TRACE(c.seconds);
        test::TempFolder folder("lumbrith-engine");
        EngineConfig config;
        config.headless = true;
        config.dataDir = folder.Path();
        config.seed = 1;
        config.seconds = c.seconds;
        auto engine = Engine::Create(std::move(config));
        ASSERT_TRUE(engine) << engine.error();
        EXPECT_EQ((*engine)->Run(), 0);
        EXPECT_EQ((*engine)->Clock().FrameCount(), c.frames);
    }
}

TEST(Engine, QuitEndsTheRunAfterTheFrame) {
    class Quitter : public Component {
    public:
        void Update() override {
            // The count already includes the frame being updated, so Quit is called within frame
            // 10. Run finishes that frame, starts no eleventh and returns 0.
            if (ctx().clock.FrameCount() == 10) {
                ctx().device->Quit();
            }
        }
    };
    EngineRun run([](Scene& scene) { scene.Root().AddChild("QuitPanel").AddComponent<Quitter>(); });
    ASSERT_TRUE(run.engine);
    EXPECT_EQ(run.engine->Run(), 0);
    EXPECT_EQ(run.engine->Clock().FrameCount(), 10);
}

TEST(Engine, ABadScriptStopsTheStartWithItsLineNumber) {
    test::TempFolder folder("lumbrith-engine");
    EngineConfig config;
    config.headless = true;
    config.dataDir = folder.Path();
    config.scriptText = "0.5 tap 0.5 0.5\n1 back\n2 jump 1 2\n";
    auto engine = Engine::Create(std::move(config));
    ASSERT_FALSE(engine);
    EXPECT_EQ(engine.error(), "script:3: unknown action 'jump'");
}

TEST(Engine, ServicesAreInTheContext) {
    EngineRun run({});
    ASSERT_TRUE(run.engine);
    Engine& e = *run.engine;
    Context& c = e.GetContext();
    // Addresses are compared, not values: components must reach the very objects the engine itself
    // uses, not copies.
    EXPECT_EQ(&c.clock, &e.Clock());
    EXPECT_EQ(&c.random, &e.GetRandom());
    EXPECT_EQ(c.input, &e.GetInput());
    EXPECT_EQ(c.renderer, &e.GetRenderer());
    EXPECT_EQ(c.audio, &e.GetAudio());
    EXPECT_EQ(c.data, &e.Data());
    EXPECT_EQ(c.device, &e.GetDevice());
    EXPECT_EQ(c.http, &e.GetHttp());
    EXPECT_EQ(c.scene, &e.GetScene());
    EXPECT_EQ(e.Data().Path(), run.folder.Path());
    EXPECT_EQ(e.GetDevice().Culture(), "en-US");
    EXPECT_EQ(e.GetRandom().SeedValue(), 7u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(Engine, PhysicsAndTweensAdvanceWithTheFrames) {
    Node* falling = nullptr;
    Node* popping = nullptr;
    // The builder runs during Create, so both node pointers are set once the engine is known to
    // exist.
    EngineRun run([&](Scene& scene) {
        falling = &scene.Root().AddChild("Apple");
        falling->AddComponent<Rigidbody2D>();
        falling->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        popping = &scene.Root().AddChild("Number");
    });
    ASSERT_TRUE(run.engine);
    Engine& e = *run.engine;
    bool completed = false;
    TweenOptions options;
    options.onComplete = [&] { completed = true; };
    e.GetTweens().Scale(*popping, 2.0f, 0.5f, options);

    // One second covers the 0.5 s tween twice over, so its callback has fired and the scale rests
    // at its end value. For the fall, updating velocity before position gives 9.8 * 0.02 * 0.02 *
    // (1 + 2 + ... + 50) = 5.0 units, inside the 0.2 tolerance.
    e.Advance(1.0);
    // Free fall for 50 steps of 0.02 s: about g/2 = 4.9 units (the integrator lands a little lower).
    EXPECT_NEAR(falling->transform.Position().y, -4.9f, 0.2f);
    EXPECT_EQ(e.GetPhysics().StepCount(), 50);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(popping->transform.localScale.x, 2.0f);
}

}  // namespace
}  // namespace engine
