#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/WallClock.h"

namespace engine {

class FrameClock;
class RoutineRunner;

/// Awaitable: resume once the scaled game time accumulated since the wait began reaches `seconds`.
/// The frame in which the wait begins does not count; Seconds{0} (or less) resumes next frame.
struct Seconds {
    /// A wait of the given scaled seconds.
    explicit constexpr Seconds(float s) : seconds(s) {}
    float seconds;
};

/// Awaitable: like Seconds but counts unscaled time (runs while the game is paused by the time scale).
struct SecondsRealtime {
    /// A wait of the given unscaled seconds.
    explicit constexpr SecondsRealtime(float s) : seconds(s) {}
    float seconds;
};

/// Awaitable: resume `frames` frames later (Frames{1} = next frame; values below 1 count as 1).
struct Frames {
    /// A wait of the given number of frames.
    explicit constexpr Frames(int n) : frames(n) {}
    int frames;
};

/// Awaitable: resume in the first later frame in which the condition holds (checked once per frame,
/// starting the frame after the wait began).
struct WaitUntil {
    /// A wait on the given condition.
    explicit WaitUntil(std::function<bool()> fn) : condition(std::move(fn)) {}
    std::function<bool()> condition;
};

/// Awaitable: resume in the first later frame in which `clock` shows at least `seconds` more than when
/// the wait began (real time; headless runs use a simulated wall clock).
struct WallSeconds {
    /// A wait of the given wall-clock seconds on the given clock.
    WallSeconds(const WallClock& c, double s) : clock(&c), seconds(s) {}
    const WallClock* clock;
    double seconds;
};

/// A timed routine: a C++20 coroutine that runs a few steps, waits, and goes on. Move-only.
/// Write `Routine Foo() { ...; co_await Seconds{1}; ... }`, then `id = routines.Start(Foo())`.
/// A routine can `co_await Bar()` on another Routine: Bar runs at once up to its first wait, and when
/// it finishes the caller continues in the same frame. Only the awaitables above can be awaited.
/// A created routine does nothing until a RoutineRunner starts it (or another routine awaits it).
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// What a suspended routine is waiting for.
    enum class WaitKind { None, Seconds, SecondsRealtime, Frames, Until };

    /// The wait a suspended routine is blocked on; polled by its runner once per frame.
    struct Wait {
        WaitKind kind = WaitKind::None;
        double target = 0.0;         // seconds to wait, or frames
        double elapsed = 0.0;        // seconds or frames counted so far
        std::int64_t lastFrame = 0;  // last frame counted; the frame the wait began counts as counted
        std::function<bool()> condition;
    };

    struct promise_type {
        /// Builds the Routine object that owns this frame.
        Routine get_return_object() noexcept;
        /// Routines start suspended; their runner (or awaiting parent) starts them.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        /// At the end a nested routine hands control back to its parent.
        FinalAwaiter final_suspend() noexcept { return {}; }
        /// Nothing to return.
        void return_void() noexcept {}
        /// An exception escaping a routine is logged and aborts the whole routine chain.
        void unhandled_exception() noexcept;

        struct SuspendAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            Handle child;  // owned by the awaited Routine, which lives in the parent's frame meanwhile
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept;
            void await_resume() const noexcept {}
        };
        /// co_await Seconds{s}.
        SuspendAwaiter await_transform(Seconds wait);
        /// co_await SecondsRealtime{s}.
        SuspendAwaiter await_transform(SecondsRealtime wait);
        /// co_await Frames{n}.
        SuspendAwaiter await_transform(Frames wait);
        /// co_await WaitUntil{fn}.
        SuspendAwaiter await_transform(WaitUntil wait);
        /// co_await WallSeconds{clock, s}.
        SuspendAwaiter await_transform(WallSeconds wait);
        /// co_await OtherRoutine(): runs the child to completion, then resumes here.
        ChildAwaiter await_transform(Routine&& child) noexcept;

        promise_type* root = this;             // outermost routine of the chain
        std::coroutine_handle<> continuation;  // parent waiting on this one (nested routines)
        // Kept on the root only:
        Handle leaf;  // innermost suspended routine of the chain
        Wait wait;
        const FrameClock* clock = nullptr;  // frame source for stamping waits
        bool stopRequested = false;
        bool faulted = false;

    private:
        void BeginWait(Wait w);
    };

    /// An empty routine (does nothing when started).
    Routine() = default;
    /// Takes over another routine's frame.
    Routine(Routine&& other) noexcept;
    /// Destroys the current frame and takes over another's.
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// Destroys the coroutine frame (and any nested routine it is awaiting).
    ~Routine();

    /// True when this object holds a coroutine frame.
    bool Valid() const { return static_cast<bool>(handle); }
    /// True when the routine ran to its end.
    bool Done() const { return handle && handle.done(); }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : handle(h) {}

    // Runner interface.
    void Resume();
    bool PollWait(const FrameClock& clock);
    // Inline: the runner calls these for every routine on every tick.
    void SetClock(const FrameClock* clock) { handle.promise().clock = clock; }
    bool Faulted() const { return handle.promise().faulted; }
    void RequestStop();
    bool StopRequested() const;
    void Reset();

    Handle handle;
};

}  // namespace engine
