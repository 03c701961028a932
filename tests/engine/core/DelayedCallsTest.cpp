/*
 * Checks on which frame DelayedCalls runs its callbacks, and what happens when callbacks cancel or
 * book calls themselves. A small Loop fixture stands in for the frame loop: it advances a
 * FrameClock by one target frame and then ticks the calls. Most timing expectations are frame
 * numbers taken from that clock, so a call that is one frame early or late fails the test.
 */
#include "engine/core/DelayedCalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameClock.h"

namespace {

using engine::DelayedCalls;
using engine::FrameClock;

// Calls keep a pointer to the clock, and recorders keep a pointer to the Loop, so a Loop must stay
// at one address while calls are pending.
struct Loop {
    explicit Loop(int fps) { clock.SetTargetFrameRate(fps); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the tick, so callbacks see the new frame number and the first
            // step is frame 1.
            clock.Advance(clock.TargetDeltaTime());
            calls.Tick(clock);
        }
    }
    // The returned function refers to out without copying it, so the vector must outlive the
    // pending call.
    std::function<void()> Recorder(std::vector<std::int64_t>& out) {
        return [this, &out] { out.push_back(clock.FrameCount()); };
    }
    // Declared before calls, which is given its address and is destroyed first.
    FrameClock clock;
    DelayedCalls calls{&clock};
};

TEST(DelayedCalls, FireInExactFrames) {
    struct Case {
        const char* name;
        int fps;
        bool repeating;
        float delay;
        float period;
        int frames;
        // Frame numbers on which the callback must run, in order. A delay of 1 s at 60 fps means
        // frame 60.
        std::vector<std::int64_t> expected;
    };
    const Case cases[] = {
        {"once after 1 s at 60 fps", 60, false, 1.0f, 0, 200, {60}},
        {"once after 1 s at 30 fps", 30, false, 1.0f, 0, 100, {30}},
        {"once after 0.5 s", 60, false, 0.5f, 0, 100, {30}},
        {"zero delay is next frame", 60, false, 0.0f, 0, 10, {1}},
        {"repeating 0.5 then every 1 s", 60, true, 0.5f, 1.0f, 300, {30, 90, 150, 210, 270}},
        {"repeating at 30 fps", 30, true, 1.0f, 1.0f, 95, {30, 60, 90}},
        // 0.05 s at 30 fps: due at 0.05, 0.10, 0.15, 0.20 ... so frames 2, 3, 5, 6, 8, 9. Re-arming from
        // the firing frame instead of from what is left would drift to 2, 4, 6, 8.
        {"period not a whole number of frames", 30, true, 0.05f, 0.05f, 9, {2, 3, 5, 6, 8, 9}},
        // Shorter than a frame: at most once per frame, the rest owed to the next frames.
        {"period shorter than a frame", 30, true, 0.01f, 0.01f, 4, {1, 2, 3, 4}},
        {"zero period fires every frame", 60, true, 0.0f, 0.0f, 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Loop loop(c.fps);
        std::vector<std::int64_t> fired;
        if (c.repeating) {
            loop.calls.InvokeRepeating("call", c.delay, c.period, loop.Recorder(fired));
        } else {
            loop.calls.Invoke("call", c.delay, loop.Recorder(fired));
        }
        loop.Step(c.frames);
        EXPECT_EQ(fired, c.expected) << c.name;
    }
}

// 6000 frames at 60 fps are 100 s, so a 0.1 s period fires 1000 times, on frames 6, 12, 18 and so
// on. Neither 0.1 nor 1/60 is exact in floating point, so error that built up from call to call
// would in time move a firing to a neighbouring frame.
TEST(DelayedCalls, RepeatingCallDoesNotDriftOverALongRun) {
    Loop loop(60);
    std::vector<std::int64_t> fired;
    loop.calls.InvokeRepeating("tick", 0.1f, 0.1f, loop.Recorder(fired));
    loop.Step(6000);
    ASSERT_EQ(fired.size(), 1000u);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        ASSERT_EQ(fired[i], static_cast<std::int64_t>(6 * (i + 1)));
    }
}

TEST(DelayedCalls, CancelAndInvokeFromInsideCallbacks) {
    Loop loop(60);
    int selfCancelling = 0;
    loop.calls.InvokeRepeating("self", 0.0f, 0.1f, [&] {
        // The call removes its own entry during its third run, and the count must stay at 3 for
        // the rest of the 120 frames.
        if (++selfCancelling == 3) {
            loop.calls.Cancel("self");
        }
    });
    int victim = 0;
    loop.calls.Invoke("killer", 0.5f, [&] { loop.calls.Cancel("victim"); });
    loop.calls.Invoke("victim", 0.5f, [&] { ++victim; });  // due in the same frame, after the killer
    std::vector<std::int64_t> again;
    loop.calls.Invoke("again", 0.1f, [&] {
        again.push_back(loop.clock.FrameCount());
        // A one-shot call no longer counts as pending while its callback runs, so the same name
        // can be booked again from inside. Booked on frame 6 for 0.1 s, the second call lands on
        // frame 12, and it does not book another.
        EXPECT_FALSE(loop.calls.IsInvoking("again"));
        if (again.size() < 3) {
            loop.calls.Invoke("again", 0.1f, [&] { again.push_back(loop.clock.FrameCount()); });
        }
    });
    loop.Step(120);
    EXPECT_EQ(selfCancelling, 3);
    EXPECT_FALSE(loop.calls.IsInvoking("self"));
    EXPECT_EQ(victim, 0);
    EXPECT_EQ(again, (std::vector<std::int64_t>{6, 12}));
    // Without a name the query covers all pending calls, so this checks that nothing is left over.
    EXPECT_FALSE(loop.calls.IsInvoking());
}

TEST(DelayedCalls, CancelAllFromInsideACallbackStopsTheRest) {
    Loop loop(60);
    std::vector<int> order;
    loop.calls.Invoke("a", 0.1f, [&] { order.push_back(1); });
    loop.calls.Invoke("b", 0.1f, [&] {
        order.push_back(2);
        loop.calls.CancelAll();
    });
    loop.calls.Invoke("c", 0.1f, [&] { order.push_back(3); });
    loop.calls.InvokeRepeating("d", 0.0f, 0.01f, [&] { order.push_back(4); });
    loop.Step(20);
    // The call d has no delay and a period shorter than a frame, so it runs once on each of frames
    // 1 to 5. On frame 6 a and b come first, being booked earlier, and b's CancelAll drops c and d
    // before their turn in that same frame.
    EXPECT_EQ(order, (std::vector<int>{4, 4, 4, 4, 4, 1, 2}));
}

TEST(DelayedCalls, SharedNamesAndQueries) {
    Loop loop(60);
    int fired = 0;
    loop.calls.Invoke("x", 0.5f, [&] { ++fired; });
    loop.calls.Invoke("x", 1.0f, [&] { ++fired; });
    EXPECT_TRUE(loop.calls.IsInvoking("x"));
    EXPECT_FALSE(loop.calls.IsInvoking("y"));
    EXPECT_FALSE(loop.calls.Cancel("y"));
    // Cancel takes a name, not a single call, and its result tells whether there was anything to
    // cancel. The 100 frames below run past both due times, 30 and 60.
    EXPECT_TRUE(loop.calls.Cancel("x"));  // both go
    loop.Step(100);
    EXPECT_EQ(fired, 0);
}

TEST(DelayedCalls, CallMadeMidFrameDoesNotCountThatFrame) {
    Loop loop(60);
    loop.Step(4);
    loop.clock.Advance(loop.clock.TargetDeltaTime());  // frame 5 has begun
    std::vector<std::int64_t> fired;
    loop.calls.Invoke("late", 0.5f, loop.Recorder(fired));
    // This tick belongs to frame 5, which had begun before the call was booked, so its time must
    // not be taken off the delay. Half a second is 30 frames, giving 5 + 30 = 35; counting the
    // current frame would give 34.
    loop.calls.Tick(loop.clock);
    loop.Step(60);
    EXPECT_EQ(fired, std::vector<std::int64_t>{35});
}

}  // namespace
