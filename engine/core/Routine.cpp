/*
 * Runs a chain of nested coroutines as one unit whose wait, clock, innermost handle and stop and
 * fault flags live on the outermost promise. Awaiting a wait type stores a Wait there through
 * BeginWait, then suspends back to the runner. The runner calls PollWait each frame and, once the
 * wait is due, Resume, which continues the innermost routine directly. Awaiting another Routine
 * starts it at once, and its final suspension passes control back to its parent.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// 60 frames of 1/60 s, or 50 physics-length frames of 0.02f, must make exactly one second.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Routine Routine::promise_type::get_return_object() noexcept {
    return Routine{Handle::from_promise(*this)};
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& self = h.promise();
    // A stopped or failed chain goes no further: control returns to the runner, which destroys it.
    if (self.continuation && !self.root->faulted && !self.root->stopRequested) {
        return self.continuation;
    }
    // The outermost routine has no continuation, so the no-op handle returns control to whoever
    // called Resume.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing the current exception is the way to get at its type and message here.
        throw;
    } catch (const std::exception& e) {
        LogError("A routine was aborted by an exception: {}", e.what());
    } catch (...) {
        LogError("A routine was aborted by an unknown exception");
    }
    // The flag goes on the root because the runner sees only that promise. It is set before the
    // final suspension, where FinalAwaiter reads it and leaves the parent suspended.
    root->faulted = true;
}

void Routine::promise_type::SuspendAwaiter::await_suspend(Handle h) noexcept {
    h.promise().root->leaf = h;
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& top = *parent.promise().root;
    if (top.stopRequested || top.faulted) {
        // Stopped while executing: park here without starting the child; the runner destroys the chain.
        top.leaf = parent;
        // PollWait never reports a wait of kind None as due, so the parked chain is not resumed.
        top.wait = Wait{};
        return std::noop_coroutine();
    }
    promise_type& sub = child.promise();
    // Links must be in place before the child runs, since its first wait writes through root. If A
    // awaits B and B awaits C, C gets A as root and B as continuation.
    sub.root = &top;
    sub.continuation = parent;
    return child;  // the child runs now, up to its first wait
}

void Routine::promise_type::BeginWait(Wait w) {
    // The frame in which the wait begins never counts toward it.
    w.lastFrame = root->clock != nullptr ? root->clock->FrameCount() : -1;
    root->wait = std::move(w);
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(Seconds wait) {
    BeginWait(Wait{WaitKind::Seconds, static_cast<double>(wait.seconds), 0.0, 0, {}});
    return {};
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(SecondsRealtime wait) {
    BeginWait(Wait{WaitKind::SecondsRealtime, static_cast<double>(wait.seconds), 0.0, 0, {}});
    return {};
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(Frames wait) {
    // Frames{3} begun in frame 10 counts frames 11, 12 and 13 and resumes in 13.
    BeginWait(Wait{WaitKind::Frames, static_cast<double>(wait.frames < 1 ? 1 : wait.frames), 0.0, 0, {}});
    return {};
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    BeginWait(Wait{WaitKind::Until, 0.0, 0.0, 0, std::move(wait.condition)});
    return {};
}

Routine::promise_type::SuspendAwaiter Routine::promise_type::await_transform(WallSeconds wait) {
    const WallClock* clock = wait.clock;
    // The deadline is fixed once, when the wait begins. The condition keeps a pointer to the
    // clock, which must outlive the wait.
    const double deadline = clock->NowSeconds() + wait.seconds;
    BeginWait(Wait{WaitKind::Until, 0.0, 0.0, 0,
                   [clock, deadline] { return clock->NowSeconds() + kTimeTolerance >= deadline; }});
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
    // The awaiter only borrows the handle. An empty or finished child counts as ready, so the
    // parent goes on without suspending.
    return ChildAwaiter{child.handle};
}

Routine::Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    Reset();
}

void Routine::Reset() {
    if (handle) {
        // Detach first: destructors of the routine's locals may call back into its owner.
        const Handle dying = std::exchange(handle, {});
        // Destroying the outer frame also destroys the awaited Routine objects living in it, and
        // so their nested frames.
        dying.destroy();
    }
}

void Routine::Resume() {
    promise_type& top = handle.promise();
    // No leaf is recorded before the first run, so the routine starts from its own handle.
    const Handle target = top.leaf ? top.leaf : handle;
    // Both are cleared before resuming, because the code that runs next may record a new leaf and
    // wait.
    top.leaf = {};
    top.wait = Wait{};
    target.resume();
}

bool Routine::PollWait(const FrameClock& clock) {
    promise_type& top = handle.promise();
    Wait& wait = top.wait;
    const std::int64_t frame = clock.FrameCount();
    // The frame check also keeps a second poll in the same frame from counting time twice.
    if (wait.kind == WaitKind::None || frame <= wait.lastFrame) {
        return false;
    }
    wait.lastFrame = frame;
    switch (wait.kind) {
        case WaitKind::Seconds:
            wait.elapsed += static_cast<double>(clock.DeltaTime());
            // Fifty steps of 0.02f sum to about 0.99999998, so without the tolerance Seconds{1}
            // would need a 51st step.
            return wait.elapsed + kTimeTolerance >= wait.target;
        case WaitKind::SecondsRealtime:
            wait.elapsed += static_cast<double>(clock.UnscaledDeltaTime());
            return wait.elapsed + kTimeTolerance >= wait.target;
        case WaitKind::Frames:
            wait.elapsed += 1.0;
            return wait.elapsed >= wait.target;
        case WaitKind::Until:
            // Calling an empty std::function would throw, so a missing condition counts as met.
            if (!wait.condition) {
                return true;
            }
            try {
                return wait.condition();
            } catch (const std::exception& e) {
                LogError("A routine's wait condition threw: {}", e.what());
            } catch (...) {
                LogError("A routine's wait condition threw an unknown exception");
            }
            // A throwing condition ends the whole chain: the runner checks the fault flag right
            // after polling.
            top.faulted = true;
            return false;
        case WaitKind::None:
            break;
    }
    return false;
}

void Routine::RequestStop() {
    handle.promise().stopRequested = true;
}

bool Routine::StopRequested() const {
    return handle.promise().stopRequested;
}

}  // namespace engine
