/*
 * Checks in which frame, and in which order, coroutines run by a RoutineRunner resume, and what
 * stopping, nesting, exceptions and destruction do to them. Loop ties a clock, a runner and a
 * Trace together; test routines mark the Trace with the current frame number, and the tests
 * compare those marks with exact frames. Start runs a routine up to its first wait, so marks made
 * there carry the frame in which Start was called. After that, each Step advances the clock and
 * then ticks the runner, which resumes the routines that are due.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SimulatedWallClock.h"

namespace {

using engine::FrameClock;
using engine::Frames;
using engine::Routine;
using engine::RoutineId;
using engine::RoutineRunner;
using engine::RoutineState;
using engine::Seconds;
using engine::SecondsRealtime;
using engine::WaitUntil;

// A record of "what happened in which frame".
struct Trace {
    const FrameClock* clock = nullptr;
    std::vector<std::pair<std::string, std::int64_t>> marks;
    // Needs clock to be set first, since the mark takes its frame number from it.
    void Mark(std::string what) { marks.emplace_back(std::move(what), clock->FrameCount()); }
    std::vector<std::int64_t> FramesOf(const std::string& what) const {
        std::vector<std::int64_t> out;
        for (const auto& [name, frame] : marks) {
            if (name == what) {
                out.push_back(frame);
            }
        }
        return out;
    }
};

// A clock, a runner and a trace; Step advances whole frames as the engine does.
struct Loop {
    // The trace and the runner both keep the address of this object's clock, so a Loop has to stay
    // where it was built.
    explicit Loop(int fps = 60) {
        clock.SetTargetFrameRate(fps);
        trace.clock = &clock;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the tick, so the first Step resumes routines in frame 1, and
            // marks made by Start before any Step fall in frame 0.
            clock.Advance(clock.TargetDeltaTime());
            runner.Tick(clock);
        }
    }
    // Declared before the runner, so it is destroyed after the runner that points to it.
    FrameClock clock;
    RoutineRunner runner{&clock};
    Trace trace;
};

// Routines take everything they use as parameters: parameters are copied into the coroutine frame.
Routine MarkAfterSeconds(Trace* t, float s) {
    co_await Seconds{s};
    t->Mark("done");
}

Routine MarkAfterRealtime(Trace* t, float s) {
    co_await SecondsRealtime{s};
    t->Mark("done");
}

Routine MarkAfterFrames(Trace* t, int n) {
    co_await Frames{n};
    t->Mark("done");
}

Routine Countdown(Trace* t) {
    for (int n = 3; n >= 0; --n) {
        t->Mark(std::to_string(n));
        // Leaves before the wait, so "go" is marked in the same frame as "0" and not a second
        // later.
        if (n == 0) {
            break;
        }
        co_await Seconds(1);
    }
    t->Mark("go");
}

// At 60 fps the waits add up as 60, then 60 + 1 = 61, then 61 + 30 = 91, then 92, because a wait
// of zero seconds still takes one frame.
Routine Sequence(Trace* t) {
    co_await Seconds{1.0f};
    t->Mark("a");
    co_await Frames{1};
    t->Mark("b");
    co_await Seconds{0.5f};
    t->Mark("c");
    co_await Seconds{0.0f};
    t->Mark("d");
}

struct WaitCase {
    const char* name;
    int fps;
    float timeScale;
    std::function<Routine(Trace*)> make;
    // Empty means the routine must still be waiting when the test stops stepping.
    std::vector<std::int64_t> expected;  // frames in which "done" is marked
};

TEST(Routine, WaitsResumeInExactFrames) {
    // A wait ends in the first frame where the counted time reaches its length. At 60 fps a frame
    // is about 0.0167 s, so 0.02 s needs two frames; at half time scale each frame adds half as
    // much, so 1 s needs 120. Zero, negative and very short waits all end in the next frame, never
    // in the one where they began.
    const WaitCase cases[] = {
        {"1 s at 60 fps", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 1.0f); }, {60}},
        {"1 s at 30 fps", 30, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 1.0f); }, {30}},
        {"0.5 s at 60 fps", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 0.5f); }, {30}},
        {"1.5 s at 60 fps", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 1.5f); }, {90}},
        {"0.1 s at 30 fps", 30, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 0.1f); }, {3}},
        {"1 s in 0.02 s frames", 50, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 1.0f); }, {50}},
        {"0 s is next frame", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 0.0f); }, {1}},
        {"negative is next frame", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, -3.0f); }, {1}},
        {"shorter than a frame", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 0.001f); }, {1}},
        {"just over a frame", 60, 1.0f, [](Trace* t) { return MarkAfterSeconds(t, 0.02f); }, {2}},
        {"half time scale", 60, 0.5f, [](Trace* t) { return MarkAfterSeconds(t, 1.0f); }, {120}},
        {"paused game time", 60, 0.0f, [](Trace* t) { return MarkAfterSeconds(t, 0.1f); }, {}},
        {"realtime ignores pause", 60, 0.0f, [](Trace* t) { return MarkAfterRealtime(t, 1.0f); }, {60}},
        {"1 frame", 60, 1.0f, [](Trace* t) { return MarkAfterFrames(t, 1); }, {1}},
        {"3 frames", 30, 1.0f, [](Trace* t) { return MarkAfterFrames(t, 3); }, {3}},
        {"0 frames is next frame", 60, 1.0f, [](Trace* t) { return MarkAfterFrames(t, 0); }, {1}},
    };
    for (const auto& c : cases) {
        Loop loop(c.fps);
        loop.clock.SetTimeScale(c.timeScale);
        const RoutineId id = loop.runner.Start(c.make(&loop.trace));
        // Longer than the latest expected frame, 120, so an empty result means a wait that really
        // did not end.
        loop.Step(200);
        EXPECT_EQ(loop.trace.FramesOf("done"), c.expected) << c.name;
        // A routine that reached its mark has also finished, so it runs on only where no mark is
        // expected.
        EXPECT_EQ(loop.runner.IsRunning(id), c.expected.empty()) << c.name;
    }
}

TEST(Routine, StartRunsToFirstWaitAndStepsFollowInOrder) {
    for (const int fps : {60, 30}) {
        Loop loop(fps);
        loop.runner.Start(Countdown(&loop.trace));
        EXPECT_EQ(loop.trace.FramesOf("3"), std::vector<std::int64_t>{0});  // synchronously, in Start
        // Four seconds of frames cover the three one-second waits: at 30 fps the marks fall in
        // frames 30, 60 and 90.
        loop.Step(4 * fps);
        EXPECT_EQ(loop.trace.FramesOf("2"), std::vector<std::int64_t>{fps});
        EXPECT_EQ(loop.trace.FramesOf("1"), std::vector<std::int64_t>{std::int64_t{2} * fps});
        EXPECT_EQ(loop.trace.FramesOf("0"), std::vector<std::int64_t>{std::int64_t{3} * fps});
        EXPECT_EQ(loop.trace.FramesOf("go"), std::vector<std::int64_t>{std::int64_t{3} * fps});
    }
    Loop loop;
    loop.runner.Start(Sequence(&loop.trace));
    loop.Step(200);
    EXPECT_EQ(loop.trace.marks, (std::vector<std::pair<std::string, std::int64_t>>{
                                    {"a", 60}, {"b", 61}, {"c", 91}, {"d", 92}}));
}

TEST(Routine, WaitStartedMidFrameDoesNotCountThatFrame) {
    Loop loop;
    loop.Step(5);
    loop.clock.Advance(loop.clock.TargetDeltaTime());  // frame 6 has begun; its Tick has not run yet
    loop.runner.Start(MarkAfterSeconds(&loop.trace, 1.0f));
    loop.runner.Tick(loop.clock);
    loop.Step(100);
    // The wait began in frame 6, whose tick adds nothing to it. Sixty counted frames later is 66;
    // counting frame 6 as well would give 65.
    EXPECT_EQ(loop.trace.FramesOf("done"), std::vector<std::int64_t>{66});
}

Routine WaitForFlag(Trace* t, const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    t->Mark("done");
}

TEST(Routine, WaitUntilIsCheckedOncePerFrameFromTheNext) {
    Loop loop;
    bool flag = true;  // already true: still resumes only in the next frame
    loop.runner.Start(WaitForFlag(&loop.trace, &flag));
    // Start does not test the condition, or at least does not resume on it, even though the flag
    // is already true.
    EXPECT_TRUE(loop.trace.marks.empty());
    loop.Step();
    EXPECT_EQ(loop.trace.FramesOf("done"), std::vector<std::int64_t>{1});

    Loop later;
    bool ready = false;
    int checks = 0;
    // The lambda takes parameters and captures nothing, because captures live in the lambda
    // object, which is gone once this statement ends, while the coroutine runs on.
    later.runner.Start([](Trace* t, const bool* f, int* n) -> Routine {
        co_await WaitUntil{[f, n] {
            ++*n;
            return *f;
        }};
        t->Mark("done");
    }(&later.trace, &ready, &checks));
    later.Step(9);
    ready = true;
    later.Step(5);
    EXPECT_EQ(later.trace.FramesOf("done"), std::vector<std::int64_t>{10});
    // Nine checks find false and the tenth finds true. Start adds no check, and neither do the
    // four frames after the routine has finished.
    EXPECT_EQ(checks, 10);
}

TEST(Routine, WallSecondsFollowTheWallClockNotGameTime) {
    Loop loop;
    engine::SimulatedWallClock wall;
    loop.clock.SetTimeScale(0.0f);  // game paused: wall time still runs
    loop.runner.Start([](Trace* t, const engine::WallClock* w) -> Routine {
        co_await engine::WallSeconds{*w, 2.0};
        t->Mark("done");
    }(&loop.trace, &wall));
    for (int i = 0; i < 10; ++i) {
        // Wall time moves before the frame is ticked, so the fourth pass sees 4 * 0.5 = 2.0
        // seconds and the wait ends in frame 4.
        wall.Advance(0.5);
        loop.Step();
    }
    EXPECT_EQ(loop.trace.FramesOf("done"), std::vector<std::int64_t>{4});
}

// Nested routines -------------------------------------------------------------------------------

struct Flag {
    bool* destroyed;
    // Runs when the coroutine frame holding this object is torn down, whether the body finished or
    // was stopped at a wait. That lets a test see the destruction from outside.
    ~Flag() { *destroyed = true; }
};

Routine Child(Trace* t, bool* destroyed) {
    Flag f{destroyed};
    t->Mark("c1");
    co_await Seconds{1};
    t->Mark("c2");
}

// Has no wait, so a parent that awaits it goes on in the same frame.
Routine Instant(Trace* t) {
    t->Mark("instant");
    co_return;
}

Routine Grandchild(Trace* t) {
    co_await Frames{2};
    t->Mark("g");
}

Routine Middle(Trace* t) {
    t->Mark("m1");
    co_await Grandchild(t);
    t->Mark("m2");
    // A last wait after the final mark: the parent may resume only when this whole body has
    // finished, one frame after "m2".
    co_await Frames{1};
}

Routine Parent(Trace* t, bool* childDestroyed) {
    t->Mark("p1");
    co_await Child(t, childDestroyed);
    t->Mark("p2");
    co_await Instant(t);
    t->Mark("p3");
    co_await Middle(t);
    t->Mark("p4");
}

TEST(Routine, NestedRoutineRunsToCompletionThenParentResumes) {
    Loop loop;
    bool childDestroyed = false;
    const RoutineId id = loop.runner.Start(Parent(&loop.trace, &childDestroyed));
    loop.Step(100);
    using M = std::vector<std::pair<std::string, std::int64_t>>;
    // Awaiting a child or returning from one costs no frame; only the waits do. Child's second
    // ends in frame 60, and everything up to "m1" follows at once. Grandchild's two frames lead to
    // 62 and Middle's last one to 63.
    EXPECT_EQ(loop.trace.marks, (M{{"p1", 0},
                                   {"c1", 0},
                                   {"c2", 60},
                                   {"p2", 60},
                                   {"instant", 60},
                                   {"p3", 60},
                                   {"m1", 60},
                                   {"g", 62},
                                   {"m2", 62},
                                   {"p4", 63}}));
    // Child's locals are gone once it has completed.
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(loop.runner.IsRunning(id));
}

TEST(Routine, StoppingAParentDestroysTheChildItAwaits) {
    Loop loop;
    bool childDestroyed = false;
    const RoutineId id = loop.runner.Start(Parent(&loop.trace, &childDestroyed));
    // Frame 30 is halfway through Child's one-second wait, so the parent is suspended inside its
    // child when it is stopped.
    loop.Step(30);
    loop.runner.Stop(id);
    // Checked before another Step, so Stop itself has to destroy the waiting chain and not leave
    // that to the next tick.
    EXPECT_TRUE(childDestroyed);
    EXPECT_EQ(loop.runner.State(id), RoutineState::Aborted);
    loop.Step(100);
    EXPECT_TRUE(loop.trace.FramesOf("c2").empty());
    EXPECT_TRUE(loop.trace.FramesOf("p2").empty());
}

// Stopping during Tick ---------------------------------------------------------------------------

struct Shared {
    Trace* trace;
    RoutineRunner* runner;
    // Filled in by the test as it starts the routines. The bodies read the slots only when they
    // resume, so a routine can name one started after it.
    RoutineId ids[3];
};

// The name is taken by value, so the coroutine frame owns its copy across the waits.
Routine StopsOther(Shared* s, std::string name, int victim) {
    co_await Seconds{1};
    s->trace->Mark(name);
    s->runner->Stop(s->ids[victim]);
    co_await Frames{1};
    s->trace->Mark(name + " after");
}

Routine Plain(Shared* s, std::string name) {
    co_await Seconds{1};
    s->trace->Mark(name);
    co_await Frames{1};
    s->trace->Mark(name + " after");
}

TEST(Routine, StopFromInsideAnotherRoutine) {
    // Both routines wait one second and are due in frame 60, where they resume in start order. A
    // victim started second is stopped before its turn and marks nothing; one started first has
    // already marked "victim" and loses only its "after".
    struct Case {
        const char* name;
        bool stopperFirst;  // is the stopper resumed before its victim in the frame?
        std::vector<std::pair<std::string, std::int64_t>> expected;
    };
    const Case cases[] = {
        {"victim later in the frame never runs", true, {{"stopper", 60}, {"stopper after", 61}}},
        {"victim already ran this frame stops after",
         false,
         {{"victim", 60}, {"stopper", 60}, {"stopper after", 61}}},
    };
    for (const auto& c : cases) {
        Loop loop;
        Shared s{&loop.trace, &loop.runner, {}};
        if (c.stopperFirst) {
            s.ids[0] = loop.runner.Start(StopsOther(&s, "stopper", 1));
            s.ids[1] = loop.runner.Start(Plain(&s, "victim"));
        } else {
            s.ids[1] = loop.runner.Start(Plain(&s, "victim"));
            s.ids[0] = loop.runner.Start(StopsOther(&s, "stopper", 1));
        }
        loop.Step(100);
        EXPECT_EQ(loop.trace.marks, c.expected) << c.name;
        // Right after Stop the state would be Aborted; the later ticks have dropped the record,
        // and the id is no longer known.
        EXPECT_EQ(loop.runner.State(s.ids[1]), RoutineState::Unknown) << c.name;  // cleaned up
        EXPECT_EQ(loop.runner.RunningCount(), 0) << c.name;
    }
}

Routine StopsItself(Shared* s) {
    co_await Seconds{1};
    s->trace->Mark("before");
    s->runner->Stop(s->ids[0]);
    // Stopping itself changes the state at once, but the body keeps running until its next wait.
    EXPECT_EQ(s->runner->State(s->ids[0]), RoutineState::Aborted);
    co_await Frames{1};  // its frame is destroyed here
    s->trace->Mark("after");
}

// Stops itself during Start, before it has waited even once, so its id must be in the Shared slot
// beforehand.
Routine StopsItselfThenAwaitsChild(Shared* s) {
    s->runner->Stop(s->ids[0]);
    co_await Instant(s->trace);  // must not start
    s->trace->Mark("after");
}

// The stopper is among the routines it stops, so it gets as far as its next wait and no further.
Routine StopsAll(Shared* s) {
    co_await Seconds{1};
    s->trace->Mark("stopper");
    s->runner->StopAll();
    co_await Frames{1};
    s->trace->Mark("stopper after");
}

Routine StartsAnother(Shared* s) {
    co_await Frames{10};
    s->trace->Mark("starter");
    s->ids[2] = s->runner->Start(Plain(s, "late"));
    s->trace->Mark("starter after start");
}

TEST(Routine, StopSelfStopAllAndStartDuringTick) {
    {
        Loop loop;
        Shared s{&loop.trace, &loop.runner, {}};
        s.ids[0] = loop.runner.Start(StopsItself(&s));
        loop.Step(100);
        EXPECT_EQ(loop.trace.marks, (std::vector<std::pair<std::string, std::int64_t>>{{"before", 60}}));
        EXPECT_EQ(loop.runner.RunningCount(), 0);
    }
    {
        Loop loop;
        Shared s{&loop.trace, &loop.runner, {}};
        // The id is assigned before the body runs, so Stop inside the first step needs it: start via a
        // wrapper that has the id ready.
        s.ids[0] = RoutineId{1};  // the first id this runner hands out
        const RoutineId id = loop.runner.Start(StopsItselfThenAwaitsChild(&s));
        EXPECT_EQ(id, s.ids[0]);
        loop.Step(5);
        // An empty trace shows that neither Instant's body nor the rest of the parent ran after
        // the stop.
        EXPECT_TRUE(loop.trace.marks.empty());
        EXPECT_FALSE(loop.runner.IsRunning(id));
    }
    {
        Loop loop;
        Shared s{&loop.trace, &loop.runner, {}};
        // All three are due in frame 60 in this order: "first" marks before StopAll, while "third"
        // would resume after it and so leaves no mark.
        s.ids[0] = loop.runner.Start(Plain(&s, "first"));
        s.ids[1] = loop.runner.Start(StopsAll(&s));
        s.ids[2] = loop.runner.Start(Plain(&s, "third"));
        loop.Step(100);
        EXPECT_EQ(loop.trace.marks,
                  (std::vector<std::pair<std::string, std::int64_t>>{{"first", 60}, {"stopper", 60}}));
        EXPECT_EQ(loop.runner.RunningCount(), 0);
    }
    {
        Loop loop;
        Shared s{&loop.trace, &loop.runner, {}};
        // The late routine begins its one-second wait in frame 10, so it marks in frame 70, and
        // its one-frame wait ends in 71.
        loop.runner.Start(StartsAnother(&s));
        loop.Step(100);
        // The new routine ran synchronously up to its first wait inside the starter's step.
        EXPECT_EQ(loop.trace.marks,
                  (std::vector<std::pair<std::string, std::int64_t>>{
                      {"starter", 10}, {"starter after start", 10}, {"late", 70}, {"late after", 71}}));
    }
}

TEST(Routine, StaleIdNeverStopsANewerRoutine) {
    Loop loop;
    // Finishes in frame 1, so after two steps its id refers to nothing that still runs.
    const RoutineId first = loop.runner.Start(MarkAfterFrames(&loop.trace, 1));
    loop.Step(2);
    EXPECT_FALSE(loop.runner.IsRunning(first));
    const RoutineId second = loop.runner.Start(MarkAfterFrames(&loop.trace, 5));
    EXPECT_NE(first, second);
    loop.runner.Stop(first);
    EXPECT_TRUE(loop.runner.IsRunning(second));
    loop.Step(10);
    // The second routine began in frame 2 and waits five frames, hence 7; the stale Stop did not
    // touch it.
    EXPECT_EQ(loop.trace.FramesOf("done"), (std::vector<std::int64_t>{1, 7}));
    // A default-constructed Routine holds no coroutine, so there is nothing to start and the id
    // that comes back is invalid.
    EXPECT_FALSE(loop.runner.Start(Routine{}).Valid());
}

TEST(Routine, StateIsExplicit) {
    Loop loop;
    const RoutineId running = loop.runner.Start(MarkAfterFrames(&loop.trace, 3));
    // Completes inside Start. Its id still reports Finished until the next tick, after which it
    // becomes Unknown.
    const RoutineId finishedAtOnce = loop.runner.Start(Instant(&loop.trace));
    const RoutineId stopped = loop.runner.Start(MarkAfterFrames(&loop.trace, 3));
    loop.runner.Stop(stopped);
    EXPECT_EQ(loop.runner.State(running), RoutineState::Running);
    EXPECT_EQ(loop.runner.State(finishedAtOnce), RoutineState::Finished);
    EXPECT_EQ(loop.runner.State(stopped), RoutineState::Aborted);
    // An id that was not handed out is answered with Unknown, not treated as an error.
    EXPECT_EQ(loop.runner.State(RoutineId{999}), RoutineState::Unknown);
    loop.Step();
    EXPECT_EQ(loop.runner.State(finishedAtOnce), RoutineState::Unknown);
}

Routine Throws(Trace* t) {
    co_await Frames{1};
    t->Mark("throwing");
    throw std::runtime_error("boom");
}

// Does not catch, so the child's exception ends this routine too and its mark is not reached.
Routine AwaitsThrowing(Trace* t) {
    co_await Throws(t);
    t->Mark("parent after");
}

TEST(Routine, AnExceptionAbortsTheChainAndIsContained) {
    Loop loop;
    const RoutineId id = loop.runner.Start(AwaitsThrowing(&loop.trace));
    // The throw happens inside the tick of frame 1. Had it left Tick, it would have ended this
    // test here.
    loop.Step(5);
    EXPECT_EQ(loop.trace.marks, (std::vector<std::pair<std::string, std::int64_t>>{{"throwing", 1}}));
    EXPECT_FALSE(loop.runner.IsRunning(id));
}

TEST(Routine, DestroyingTheRunnerFreesSuspendedRoutines) {
    bool destroyed = false;
    Trace trace;
    FrameClock clock;
    trace.clock = &clock;
    {
        // The clock is declared outside the block, so it outlives the runner. No tick ever runs:
        // Child is still at its first wait when the runner's destructor has to free it.
        RoutineRunner runner(&clock);
        runner.Start(Child(&trace, &destroyed));
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
