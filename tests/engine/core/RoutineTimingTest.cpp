#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

namespace {

using engine::FrameClock;
using engine::Frames;
using engine::Routine;
using engine::RoutineRunner;
using engine::Seconds;
using engine::SecondsRealtime;
using engine::WaitUntil;

using Marks = std::vector<std::pair<std::string, std::int64_t>>;

// Waits `seconds` (scaled or not) or `frames` over and over, marking each resumption with its frame.
Routine Repeat(Marks* marks, const FrameClock* clock, std::string name, float seconds, int frames,
               bool realtime) {
    while (true) {
        if (frames > 0) {
            co_await Frames{frames};
        } else if (realtime) {
            co_await SecondsRealtime{seconds};
        } else {
            co_await Seconds{seconds};
        }
        marks->emplace_back(name, clock->FrameCount());
    }
}

struct Waiter {
    std::string name;
    float seconds = 0.0f;
    int frames = 0;
    bool realtime = false;
    std::int64_t startFrame = 0;  // started in this frame, before its Tick (listed in start order)
};

// The rule the waits promise, counted the plain way: from the frame after a wait began, each frame adds
// its time, in order, to what the wait has counted; the wait is over once that reaches its length
// (1e-6 tolerance), or once it has counted its frames.
Marks Expected(const std::vector<float>& scaled, const std::vector<float>& unscaled,
               const std::vector<Waiter>& waiters) {
    struct Counting {
        double elapsed = 0.0;
        std::int64_t began = 0;
        bool started = false;
    };
    std::vector<Counting> counting(waiters.size());
    Marks marks;
    for (std::size_t f = 1; f <= scaled.size(); ++f) {
        const auto frame = static_cast<std::int64_t>(f);
        for (std::size_t i = 0; i < waiters.size(); ++i) {
            const Waiter& w = waiters[i];
            Counting& c = counting[i];
            if (!c.started) {
                if (w.startFrame == frame) {
                    c = {0.0, frame, true};
                }
                continue;
            }
            c.elapsed +=
                w.frames > 0 ? 1.0 : static_cast<double>(w.realtime ? unscaled[f - 1] : scaled[f - 1]);
            const bool due = w.frames > 0 ? c.elapsed >= w.frames : c.elapsed + 1e-6 >= w.seconds;
            if (due) {
                marks.emplace_back(w.name, frame);
                c = {0.0, frame, true};
            }
        }
    }
    return marks;
}

struct TimingCase {
    const char* name;
    std::function<float(std::int64_t frame)> frameTime;  // unscaled seconds of each frame
    std::function<float(std::int64_t frame)> timeScale;
    int frames;
};

// Frame times of every kind, including ones whose sums a double cannot hold exactly (very short frames
// next to long ones): every routine resumes in the frame the rule gives, and those due in one frame
// resume in the order they were started.
TEST(RoutineTiming, WaitsEndInTheFrameTheirCountGivesWhateverTheFrameTimes) {
    const std::vector<TimingCase> cases = {
        {"steady 60 fps", [](std::int64_t) { return 1.0f / 60.0f; }, [](std::int64_t) { return 1.0f; }, 400},
        {"uneven frames", [](std::int64_t f) { return 0.011f + 0.0037f * static_cast<float>(f % 7); },
         [](std::int64_t) { return 1.0f; }, 400},
        {"slow motion and pauses", [](std::int64_t) { return 1.0f / 30.0f; },
         [](std::int64_t f) { return f % 50 < 10 ? 0.0f : (f % 50 < 30 ? 0.37f : 1.0f); }, 400},
        {"a tiny frame mid-way", [](std::int64_t f) { return f == 37 ? 1e-30f : 1.0f / 60.0f; },
         [](std::int64_t) { return 1.0f; }, 400},
        {"a fast-forward, then slow motion",
         [](std::int64_t f) { return f <= 100 ? 1.0f / 3.0f : 1.0f / 60.0f; },
         [](std::int64_t f) { return f <= 100 ? 3e8f : 1e-3f; }, 400},
        {"tiny frames between long ones", [](std::int64_t f) { return f % 3 == 0 ? 3e-9f : 0.0231f; },
         [](std::int64_t) { return 1.0f; }, 400},
    };
    const std::vector<Waiter> waiters = {
        {"half", 0.5f, 0, false, 1},     {"frames", 0.0f, 7, false, 1}, {"real", 0.25f, 0, true, 2},
        {"one", 1.0f, 0, false, 3},      {"odd", 0.1234f, 0, false, 5}, {"zero", 0.0f, 0, false, 40},
        {"slow", 0.002f, 0, false, 120}, {"late", 0.5f, 0, false, 150}, {"next", 0.0f, 1, false, 200},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameClock clock;
        RoutineRunner runner(&clock);
        Marks marks;
        std::vector<float> scaled;
        std::vector<float> unscaled;
        for (int f = 1; f <= c.frames; ++f) {
            clock.SetTimeScale(c.timeScale(f));
            clock.Advance(c.frameTime(f));
            scaled.push_back(clock.DeltaTime());
            unscaled.push_back(clock.UnscaledDeltaTime());
            for (const Waiter& w : waiters) {
                if (w.startFrame == f) {
                    runner.Start(Repeat(&marks, &clock, w.name, w.seconds, w.frames, w.realtime));
                }
            }
            runner.Tick(clock);
            runner.Tick(clock);  // a second Tick in the same frame counts nothing
        }
        EXPECT_EQ(marks, Expected(scaled, unscaled, waiters));
    }
}

Routine MarkWhen(Marks* marks, const FrameClock* clock, std::string name, std::function<bool()> ready) {
    co_await WaitUntil{std::move(ready)};
    marks->emplace_back(std::move(name), clock->FrameCount());
}

Routine MarkAfter(Marks* marks, const FrameClock* clock, std::string name, float seconds) {
    co_await Seconds{seconds};
    marks->emplace_back(std::move(name), clock->FrameCount());
}

// Waits on time and on conditions that end in the same frame resume in the order they were started,
// and a routine stopped by one that resumed before it that frame does not resume.
TEST(RoutineTiming, RoutinesDueTogetherResumeInTheOrderTheyStarted) {
    FrameClock clock;
    RoutineRunner runner(&clock);
    Marks marks;
    runner.Start(MarkAfter(&marks, &clock, "a", 1.0f));
    runner.Start(MarkWhen(&marks, &clock, "b", [&clock] { return clock.FrameCount() >= 60; }));
    engine::RoutineId victim;
    runner.Start(MarkWhen(&marks, &clock, "c", [&runner, &victim, &clock] {
        if (clock.FrameCount() == 60) {
            runner.Stop(victim);
            return true;
        }
        return false;
    }));
    clock.Advance(1.0f / 60.0f);
    runner.Tick(clock);
    runner.Start(MarkAfter(&marks, &clock, "d", 59.0f / 60.0f));
    victim = runner.Start(MarkAfter(&marks, &clock, "e", 59.0f / 60.0f));
    runner.Start(MarkAfter(&marks, &clock, "f", 59.0f / 60.0f));
    for (int f = 2; f <= 80; ++f) {
        clock.Advance(1.0f / 60.0f);
        runner.Tick(clock);
    }
    EXPECT_EQ(marks, (Marks{{"a", 60}, {"b", 60}, {"c", 60}, {"d", 60}, {"f", 60}}));
    EXPECT_EQ(runner.RunningCount(), 0);
}

}  // namespace
