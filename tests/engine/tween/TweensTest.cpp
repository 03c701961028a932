/*
 * Checks the easing curves and then the Tweens service frame by frame: which values a tween sets,
 * on which frame it ends, when its completion runs and what stops it. TweenRig joins a Tweens
 * object to a test scene, and its Frame steps the scene before ticking the tweens with that
 * frame's time. Tests about nodes or the clock step whole frames, while those about plain values
 * may call Tick with chosen steps. Expected frame counts follow from duration times frame rate, so
 * 0.1 s at 60 fps is 6 frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneTestRig.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::TweenHandle;
using engine::TweenOptions;
using engine::Vec2;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// The bounce values can be derived from one another: InBounce(0.5) = 1 - OutBounce(0.5) = 1 -
// 0.765625 = 0.234375, and InOutBounce(0.25) is half of that, 0.1171875. For OutQuad, 1 - 0.75 *
// 0.75 = 0.4375 at 0.25.
TEST(TweenEase, PennerCurvesAtKnownPoints) {
    const std::vector<EaseCase> cases = {
        {Ease::Linear, 0.25f, 0.25f},           {Ease::Linear, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.75f, 0.8535534f},   {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},      {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutBounce, 0.25f, 0.4726563f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},     {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.75f, 0.8828125f}, {Ease::InOutBounce, 0.1f, 0.03f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-6f);
    }
    // Every curve starts and ends exactly, also when asked outside 0..1.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // The loop treats the eases as consecutive numbers from 0 to InOutBounce. An ease declared
        // after InOutBounce needs a new upper bound to be covered.
        const auto ease = static_cast<Ease>(e);
        // Compared exactly, without a tolerance, because tweens are expected to end on their end
        // value to the last bit.
        EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(engine::EaseValue(ease, -2.0f), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 3.0f), 1.0f);
    }
}

// A scene on a bare context with the tween service ticked where the engine ticks it: after the
// frame's updates and routines. The service is declared first, so it outlives the scene.
struct TweenRig : ::testing::Test {
    engine::Tweens tweens;
    engine::SceneTestRig rig;

    // The service is put in the context and attached to the scene before Load, so it is already in
    // place when the scene comes up.
    TweenRig() {
        rig.context.tweens = &tweens;
        tweens.AttachScene(rig.scene);
        rig.Load();
    }
    // The deltas are read after StepFrame, so Tick gets the time of the frame just stepped. What a
    // tween sets is seen by node updates from the next frame on.
    void Frame() {
        rig.StepFrame();
        tweens.Tick(rig.clock.DeltaTime(), rig.clock.UnscaledDeltaTime());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    Node& AddNode(const std::string& name) { return rig.scene.Root().AddChild(name); }
};

struct FrameCase {
    int fps;
    float duration;
    int frames;  // the frame on which the end value is reached
};

// The pickup's landing shrink, 1 -> 0.9 over 0.5 s in-out sine, and the bounce's 0.1 s halves.
TEST_F(TweenRig, ScaleTweenEndsExactlyOnItsFrame) {
    // Frames are fps times duration, for example 30 * 0.5 = 15. The float deltas need not add up
    // to exactly the duration, so a tween that ends one frame late through rounding would show
    // here.
    const std::vector<FrameCase> cases = {
        {60, 0.5f, 30}, {30, 0.5f, 15}, {20, 0.5f, 10}, {60, 0.1f, 6}, {30, 0.1f, 3}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps, " << c.duration << " s");
        rig.clock.SetTargetFrameRate(c.fps);
        Node& pickup = AddNode("Pickup");
        int completions = 0;
        tweens.Scale(pickup, 0.9f, c.duration,
                     {.ease = Ease::InOutSine, .onComplete = [&] { ++completions; }});
        // Integer division: 30 frames give 15, 15 give 7. Only an even count lands on the middle,
        // where in-out sine is 0.5 and the scale is 1 - 0.1 * 0.5 = 0.95.
        Frames(c.frames / 2);
        if (c.frames % 2 == 0) {
            EXPECT_NEAR(pickup.transform.localScale.x, 0.95f, 1e-6f)
                << "half way in time is half way in value";
        }
        // Stops one frame before the end: 15 + 14 = 29 of 30, or 7 + 7 = 14 of 15. The scale must
        // still be above 0.9 and the completion not yet run.
        Frames(c.frames - c.frames / 2 - 1);
        EXPECT_GT(pickup.transform.localScale.x, 0.9f);
        EXPECT_EQ(completions, 0);
        Frame();
        // Exact on purpose: the last frame has to leave the end value itself, not an interpolation
        // close to it.
        EXPECT_EQ(pickup.transform.localScale, (Vec2{0.9f, 0.9f}));
        EXPECT_EQ(completions, 1);
        Frames(10);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0);
        pickup.Destroy();
    }
}

struct LoopCase {
    const char* name;
    // Counts passes including the first. With yoyo, the way there and the way back are one pass
    // each, and 0 repeats without end.
    int loops;
    bool yoyo;
    std::vector<float> expected;  // value after each 0.025 s tick of a 0 -> 1, 0.1 s linear tween
    bool completes;
};

TEST_F(TweenRig, LoopsAndYoyo) {
    // On the tick where a pass ends, a restarting tween already shows the start of the next pass
    // (0), while a yoyo shows its turning point (1). The final pass keeps its end value, so two
    // yoyo passes finish at 0 and three at 1.
    const std::vector<LoopCase> cases = {
        {"once", 1, false, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, true},
        {"restart twice", 2, false, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, true},
        {"there and back", 2, true, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, true},
        {"there, back, there", 3, true, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, true},
        {"pulse for ever", 0, true, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}, false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lies outside 0..1, so the first comparison also shows that the setter was called.
        float value = -1.0f;
        int completions = 0;
        const TweenHandle handle =
            tweens.Float([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 0.1f,
                         {.loops = c.loops, .yoyo = c.yoyo, .onComplete = [&] { ++completions; }});
        // The three-pass case lists a value for each half pass, so it needs steps of 0.05 s, while
        // the others use quarters of 0.1 s.
        const float step = c.loops == 3 ? 0.05f : 0.025f;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            tweens.Tick(step, step);
            EXPECT_NEAR(value, c.expected[i], 1e-5f) << "tick " << i + 1;
        }
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_EQ(tweens.IsActive(handle), !c.completes);
        // The endless pulse is still running here, and its setter writes to value. It has to be
        // stopped before this pass of the loop ends and value goes away.
        tweens.KillAll();
    }
}

TEST_F(TweenRig, CompletionFiresOnceAndKillCanComplete) {
    float alpha = 1.0f;
    int done = 0;
    // The getter supplies the start value: alpha is 1, so the tween fades from 1 to 0 and stands
    // at 0.75 after a quarter of its second.
    const TweenHandle fade = tweens.Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f,
                                          {.onComplete = [&] { ++done; }});
    tweens.Tick(0.25f, 0.25f);
    EXPECT_NEAR(alpha, 0.75f, 1e-6f);
    // With true, Kill sets the end value and runs the completion before it returns, with no
    // further Tick needed.
    EXPECT_TRUE(tweens.Kill(fade, true));
    EXPECT_EQ(alpha, 0.0f) << "completing jumps to the end value";
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.Kill(fade, true)) << "an ended tween cannot complete again";
    tweens.Tick(1.0f, 1.0f);
    EXPECT_EQ(done, 1);

    // Killed without completing: stays where it is, no completion.
    alpha = 1.0f;
    const TweenHandle other = tweens.Float([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f,
                                           {.onComplete = [&] { ++done; }});
    tweens.Tick(0.5f, 0.5f);
    EXPECT_TRUE(tweens.Kill(other));
    tweens.Tick(1.0f, 1.0f);
    EXPECT_NEAR(alpha, 0.5f, 1e-6f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenRig, KillAllRunsNoCompletion) {
    Node& text = AddNode("Text");
    Node& card = AddNode("Card");
    int done = 0;
    std::int64_t gold = 0;
    tweens.Scale(text, 1.05f, 0.5f, {.ease = Ease::InOutSine, .loops = 0, .yoyo = true});
    tweens.Move(card, {3.0f, 0.0f}, 0.5f, {.onComplete = [&] { ++done; }});
    tweens.Counter(0, 1000, 0.5f, [&](std::int64_t v) { gold = v; }, {.onComplete = [&] { ++done; }});
    // Six frames are 0.1 s, so this tween is still waiting out its delay when KillAll comes and
    // has not touched the card's scale.
    tweens.Scale(card, 2.0f, 0.5f, {.delay = 1.0f, .onComplete = [&] { ++done; }});
    Frames(6);
    const Vec2 cardAt = card.transform.Position();
    const std::int64_t goldShown = gold;
    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // Two seconds, past the moment when even the delayed tween would have ended at 1.5 s. A
    // survivor would show in done, the position or the gold.
    Frames(120);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(card.transform.Position(), cardAt) << "stopped where it was";
    EXPECT_EQ(gold, goldShown);
    EXPECT_EQ(card.transform.localScale, Vec2::One()) << "the delayed tween never started";
}

TEST_F(TweenRig, TweensOfADestroyedNodeEndWithoutCompleting) {
    Node& pickup = AddNode("Pickup");
    Node& other = AddNode("Other");
    int done = 0;
    int setterCalls = 0;
    const TweenHandle shrink = tweens.Scale(pickup, 0.9f, 0.5f, {.onComplete = [&] { ++done; }});
    // A Float tween has no node of its own. The target option ties it to the pickup, so it ends
    // together with that node.
    tweens.Float([] { return 1.0f; }, [&](float) { ++setterCalls; }, 0.0f, 1.0f,
                 {.target = &pickup, .onComplete = [&] { ++done; }});
    const TweenHandle unrelated = tweens.Scale(other, 2.0f, 5.0f);
    Frames(3);
    const int callsBefore = setterCalls;
    pickup.Destroy();
    Frame();  // the node goes at the end of this frame
    Frames(60);
    EXPECT_FALSE(tweens.IsActive(shrink));
    EXPECT_EQ(done, 0);
    // The count was taken before the frame in which the node goes, so not even that frame's Tick
    // may call the setter.
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_TRUE(tweens.IsActive(unrelated));

    // Hiding is not destroying: a hidden node's tween runs on.
    other.SetActive(false);
    // 5 s need 300 frames. With the 64 stepped before, the tween has had ample time to finish
    // while hidden.
    Frames(300);
    EXPECT_EQ(other.transform.localScale, (Vec2{2.0f, 2.0f}));
}

TEST_F(TweenRig, SceneReloadStopsEverything) {
    int done = 0;
    float value = 0.0f;
    tweens.Float([] { return 0.0f; }, [&](float v) { value = v; }, 1.0f, 1.0f,
                 {.onComplete = [&] { ++done; }});
    Frames(2);
    // The reload takes place within the next frame. This tween has no target node, so it is the
    // reload itself that has to stop it.
    rig.scene.RequestReload();
    Frame();
    const float atReload = value;
    Frames(120);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(value, atReload);
}

// The shared press feedback: scale set to 1, up to 1.1 in 0.1 s (in-out sine), then back to 1 in 0.1 s
// (in-out bounce). A press during a running bounce starts a whole new one from 1.
struct Bouncer {
    engine::Tweens& tweens;
    // Counts how many ways up were completed and so started a way back.
    int secondHalves = 0;
    // Writing the scale first makes the new tween start from 1. A second Scale on the same node
    // takes over from the running one without its completion, so an interrupted way up starts no
    // way back. The completion keeps this object and the node by reference, so both must outlive
    // the tween.
    void Bounce(Node& node) {
        node.transform.localScale = Vec2::One();
        tweens.Scale(node, 1.1f, 0.1f, {.ease = Ease::InOutSine, .onComplete = [this, &node] {
                                            ++secondHalves;
                                            tweens.Scale(node, 1.0f, 0.1f, {.ease = Ease::InOutBounce});
                                        }});
    }
};

TEST_F(TweenRig, BounceRestartedMidBounceRunsWholeFromOne) {
    Node& button = AddNode("Button");
    Bouncer bouncer{tweens};
    // Each half takes 6 frames, so 3 is in the middle of the way up and 8 is two frames into the
    // way back.
    for (const int pressAgainAfter : {3, 8}) {  // during the way up, during the way back
        SCOPED_TRACE(pressAgainAfter);
        bouncer.secondHalves = 0;
        bouncer.Bounce(button);
        Frames(pressAgainAfter);
        EXPECT_NE(button.transform.localScale.x, 1.0f);
        // 0 when pressed again after 3 frames and 1 after 8. Either way the new bounce must add
        // exactly one.
        const int halvesBefore = bouncer.secondHalves;
        bouncer.Bounce(button);
        EXPECT_EQ(button.transform.localScale, Vec2::One());
        std::vector<float> scales;
        for (int i = 0; i < 14; ++i) {
            Frame();
            scales.push_back(button.transform.localScale.x);
        }
        // Index 5 is the 6th frame, the end of the way up. The way back starts on the 7th and ends
        // on the 12th, index 11.
        EXPECT_EQ(scales[5], 1.1f) << "the top on the 6th frame";
        EXPECT_GT(scales[10], 1.0f);
        EXPECT_EQ(scales[11], 1.0f) << "back to exactly 1 after 0.2 s";
        EXPECT_EQ(scales[13], 1.0f);
        EXPECT_EQ(bouncer.secondHalves, halvesBefore + 1) << "the interrupted bounce never comes back";
        EXPECT_EQ(tweens.ActiveCount(), 0);
    }
}

struct CounterCase {
    std::int64_t from;
    std::int64_t to;
};

// The gold counter: from the old amount to the new one over 0.5 s, whole numbers, exact at the end.
TEST_F(TweenRig, CounterCountsToTheExactAmount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The large amounts check the arithmetic: doubles cannot hold each whole number of that size,
    // and the distance from -kMax to kMax does not fit in an int64.
    const std::vector<CounterCase> cases = {
        {0, 1000},        {500, 100},    {7, 7}, {0, 7'777'777'777'777'777'777},
        {kMax - 3, kMax}, {-kMax, kMax}, {0, 1},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        std::vector<std::int64_t> shown;
        int done = 0;
        tweens.Counter(c.from, c.to, 0.5f, [&](std::int64_t v) { shown.push_back(v); },
                       {.onComplete = [&] { ++done; }});
        // 30 frames for the 0.5 s and one more, which must bring neither another value nor a
        // second completion.
        Frames(31);
        // Holds for 7 -> 7 too: a counter that has nothing to count still reports its amount once.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_EQ(done, 1);
        EXPECT_LE(shown.size(), 30u) << "one value per frame at most, only when it changes";
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_NE(shown[i], shown[i - 1]);
            // Both sides are booleans, so one check covers counting up and counting down.
            EXPECT_EQ(shown[i] > shown[i - 1], c.to > c.from) << "monotonic";
        }
    }
    // 0 -> 1000 linear at 60 fps: 1000 / 30 per frame, rounded.
    std::vector<std::int64_t> shown;
    tweens.Counter(0, 1000, 0.5f, [&](std::int64_t v) { shown.push_back(v); });
    Frames(3);
    // The exact values are 33.33, 66.67 and 100. Rounding down would give 66 on the second frame.
    EXPECT_EQ(shown, (std::vector<std::int64_t>{33, 67, 100}));
}

TEST_F(TweenRig, CallbacksMayAddAndKillTweens) {
    Node& a = AddNode("A");
    Node& b = AddNode("B");
    float value = 0.0f;
    TweenHandle chained;
    tweens.Scale(a, 2.0f, 0.1f, {.onComplete = [&] {
                     tweens.KillAll();  // also stops B's tween
                     chained = tweens.Scale(a, 3.0f, 0.1f);
                 }});
    tweens.Scale(b, 2.0f, 1.0f);
    // A setter that kills its own tween on the way.
    TweenHandle self;
    // self is assigned only when Float returns. The setter captures it by reference and first runs
    // in a later Tick, so it finds the real handle there.
    self = tweens.Float([] { return 0.0f; },
                        [&](float v) {
                            value = v;
                            if (v >= 0.5f) {
                                tweens.Kill(self);
                            }
                        },
                        1.0f, 0.1f);
    // 0.1 s: A reaches 2 on the last of these frames, and its completion kills B's tween and
    // starts the chained one. The self-killing tween had already stopped about half way.
    Frames(6);
    EXPECT_EQ(a.transform.localScale, (Vec2{2.0f, 2.0f}));
    EXPECT_TRUE(tweens.IsActive(chained)) << "added in a completion, it starts on the next frame";
    const float bAt = b.transform.localScale.x;
    // The chained tween gets its full 6 frames from here to reach 3, while B must stay where
    // KillAll left it.
    Frames(6);
    EXPECT_EQ(a.transform.localScale, (Vec2{3.0f, 3.0f}));
    EXPECT_EQ(b.transform.localScale.x, bAt);
    EXPECT_GE(value, 0.5f);
    EXPECT_LT(value, 1.0f);
}

TEST_F(TweenRig, DelayUnscaledTimeAndReplacementByKey) {
    Node& icon = AddNode("Icon");
    // The start value is read when the delay ends.
    tweens.Scale(icon, 1.0f, 0.1f, {.delay = 0.1f});
    Frames(3);
    // Changed in the middle of the 6-frame delay. A tween that had read its start value when it
    // was added would begin from the old scale.
    icon.transform.localScale = {3.0f, 3.0f};
    Frames(3);
    EXPECT_NEAR(icon.transform.localScale.x, 3.0f, 1e-5f) << "starts from the value when the delay ends";
    // Frame 9 of 12, half way through the tween itself, so the scale lies between 3 and 1.
    Frames(3);
    EXPECT_GT(icon.transform.localScale.x, 1.0f);
    EXPECT_LT(icon.transform.localScale.x, 3.0f);
    Frames(3);
    EXPECT_EQ(icon.transform.localScale, Vec2::One());

    // Paused game time: only the unscaled tween moves.
    rig.clock.SetTimeScale(0.0f);
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.Float([] { return 0.0f; }, [&](float v) { scaled = v; }, 1.0f, 0.1f);
    tweens.Float([] { return 0.0f; }, [&](float v) { unscaled = v; }, 1.0f, 0.1f, {.unscaled = true});
    // The clock hands out a scaled delta of 0 but keeps its unscaled delta, so in 6 frames one
    // tween ends and the other stays at its start.
    Frames(6);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    rig.clock.SetTimeScale(1.0f);
    tweens.KillAll();

    // Two fades of the same sprite: the second replaces the first.
    engine::Color color = engine::Color::White();
    int firstDone = 0;
    // Only the address of this variable serves as the key. Its value is not used.
    const int sprite = 0;
    const auto get = [&] { return color; };
    const auto set = [&](engine::Color c) { color = c; };
    const TweenHandle first = tweens.ColorTo(get, set, engine::Color::Clear(), 1.0f,
                                             {.key = &sprite, .onComplete = [&] { ++firstDone; }});
    // Half of the first fade's second, so it is still running when the second one is added.
    Frames(30);
    const TweenHandle second =
        tweens.ColorTo(get, set, engine::Color::White().WithAlpha(0.5f), 0.5f, {.key = &sprite});
    // The replacement happens as soon as the second fade is added, before any Tick, and the first
    // fade's completion is not run.
    EXPECT_FALSE(tweens.IsActive(first));
    Frames(30);
    EXPECT_EQ(firstDone, 0);
    EXPECT_FALSE(tweens.IsActive(second));
    EXPECT_EQ(color.a, 0.5f);
    EXPECT_EQ(color.r, 1.0f);
}

}  // namespace
