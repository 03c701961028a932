/*
 * Plays text scripts against a simulated clock and checks in which frame each action reaches the
 * input state. ScriptRun repeats one fixed order per frame: advance the clock, begin the input
 * frame, then let the player inject whatever has fallen due. Run records the frames in which
 * something was visible, and the tests compare those with frame numbers worked out from time and
 * frame rate. Clock, input and player keep their state between calls, so a second Run carries on
 * where the first stopped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FrameClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {
namespace {

// What the game would see in one frame.
struct Seen {
    std::int64_t frame;
    std::vector<TouchPhase> phases;
    bool back;
};

// Runs a script at a frame rate for `frames` frames, the way the engine orders a frame: clock, input
// frame start, script.
class ScriptRun {
public:
    ScriptRun(const std::string& text, int rate = 60) : player(Parse(text)) {
        clock.SetTargetFrameRate(rate);
        input.SetScreenSize(540, 960);
    }
    static InputScript Parse(const std::string& text) {
        auto script = InputScript::Parse(text);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The message, and with it the call to error(), is evaluated only when
        // the check fails.
        EXPECT_TRUE(script.has_value()) << script.error();
        return script.value_or(InputScript{});
    }
    std::vector<Seen> Run(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            clock.Advance(clock.TargetDeltaTime());
            // Has to come before the player: it ages or removes the touches of the previous frame,
            // and a touch injected ahead of it would already have lost its first phase when read.
            input.BeginFrame();
            player.Play(clock.Time(), input);
            Seen s{clock.FrameCount(), {}, input.BackKeyDown()};
            for (int t = 0; t < input.TouchCount(); ++t) {
                s.phases.push_back(input.GetTouch(t).phase);
            }
            // Quiet frames are left out, so the size of the result counts the frames with
            // activity.
            if (!s.phases.empty() || s.back) {
                seen.push_back(s);
            }
        }
        return seen;
    }
    FrameClock clock;
    Input input;
    InputScriptPlayer player;
};

using P = TouchPhase;

TEST(InputScriptPlayer, TapAtHalfASecondBeginsInFrame30At60Fps) {
    ScriptRun run("0.5 tap 0.5 0.6");
    auto seen = run.Run(40);
    // A tap is two frames long, Began in 0.5 x 60 = 30 and Ended in 31; after that the touch is
    // gone.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 30);
    EXPECT_EQ(seen[0].phases, std::vector<P>{P::Began});
    EXPECT_EQ(seen[1].frame, 31);
    EXPECT_EQ(seen[1].phases, std::vector<P>{P::Ended});
    EXPECT_TRUE(run.player.Finished());
}

TEST(InputScriptPlayer, TapPositionIsAFractionOfTheScreen) {
    ScriptRun run("0 tap 0.5 0.25");
    // One frame is driven by hand because Run records phases but not positions. The result is 0.5
    // x 540 = 270 and 0.25 x 960 = 240.
    run.clock.Advance(run.clock.TargetDeltaTime());
    run.input.BeginFrame();
    run.player.Play(run.clock.Time(), run.input);
    ASSERT_EQ(run.input.TouchCount(), 1);
    EXPECT_EQ(run.input.GetTouch(0).position, (Vec2{270, 240}));
}

TEST(InputScriptPlayer, FramesOfActionsAtOtherRates) {
    struct Case {
        std::string line;
        int rate;
        // Time multiplied by rate, rounded up, and at least 1. For example 0.051 x 20 = 1.02 gives
        // frame 2, while 0.05 x 20 = 1 stays in frame 1.
        std::int64_t firstFrame;
    };
    const Case cases[] = {
        {"0 tap 0 0", 60, 1},  // due before the first frame: fires in it
        {"1 tap 0 0", 60, 60},    {"1 tap 0 0", 20, 20}, {"0.05 tap 0 0", 20, 1},
        {"0.051 tap 0 0", 20, 2}, {"2.5 back", 30, 75},  {"0.0166 back", 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " at " + std::to_string(c.rate));
        ScriptRun run(c.line, c.rate);
        // Three seconds are enough for the latest case, which is due at 2.5 s.
        auto seen = run.Run(c.rate * 3);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].frame, c.firstFrame);
    }
}

TEST(InputScriptPlayer, HoldStaysDownForItsDuration) {
    ScriptRun run("1.0 hold 0.5 0.6 2.0");
    auto seen = run.Run(200);
    ASSERT_EQ(seen.size(), 121u);  // frames 60..180
    EXPECT_EQ(seen.front().frame, 60);
    EXPECT_EQ(seen.front().phases, std::vector<P>{P::Began});
    // The 119 frames between the first and the last must report the finger as held without moving.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].phases, std::vector<P>{P::Stationary}) << "frame " << seen[i].frame;
    }
    EXPECT_EQ(seen.back().frame, 180);
    EXPECT_EQ(seen.back().phases, std::vector<P>{P::Ended});
}

TEST(InputScriptPlayer, EveryRepeatsOnItsGridUntilTheRunEnds) {
    ScriptRun run("5.0 every 0.5 tap 0.5 0.6");
    auto seen = run.Run(60 * 8);
    std::vector<std::int64_t> began;
    for (const Seen& s : seen) {
        // The script contains only taps, so a recorded frame has at least one phase. The frames
        // with Ended are skipped.
        if (s.phases.front() == P::Began) {
            began.push_back(s.frame);
        }
    }
    EXPECT_EQ(began, (std::vector<std::int64_t>{300, 330, 360, 390, 420, 450, 480}));
    // A repeating action always has a next occurrence, so the player never counts as finished.
    EXPECT_FALSE(run.player.Finished());
}

TEST(InputScriptPlayer, EveryShorterThanAFrameFiresOncePerFrame) {
    ScriptRun run("0 every 0.001 back", 60);
    auto seen = run.Run(10);
    // About 16 repeats fall due within one frame of 1/60 s, yet a frame is recorded at most once.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(InputScriptPlayer, PressOfAMissingControlIsCountedAndTheRunGoesOn) {
    ScriptRun run("0.1 press AutoButton\n0.2 press Missing\n0.3 back\n");
    int presses = 0;
    // A null activity test means that the control can always be pressed.
    run.input.controls.Register("AutoButton", nullptr, [&] { ++presses; });
    auto seen = run.Run(30);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(run.player.MissedPresses(), 1);
    // Presses create neither a touch nor a back key, so the only recorded frame is 0.3 x 60 = 18.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].back);
    EXPECT_EQ(seen[0].frame, 18);
}

TEST(InputScriptPlayer, OverlappingTouchesKeepTheirOwnFingers) {
    ScriptRun run("0.5 hold 0.1 0.1 0.1\n0.5 tap 0.9 0.9\n");
    auto first = run.Run(30);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phases, (std::vector<P>{P::Began, P::Began}));
    ASSERT_EQ(run.input.TouchCount(), 2);
    EXPECT_NE(run.input.GetTouch(0).fingerId, run.input.GetTouch(1).fingerId);
    EXPECT_NE(run.input.GetTouch(0).fingerId, Input::kMouseFinger);
    // Continues with frame 31, where the tap ends while the 0.1 s hold still has its finger down.
    auto next = run.Run(1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].phases, (std::vector<P>{P::Stationary, P::Ended}));
}

}  // namespace
}  // namespace engine
