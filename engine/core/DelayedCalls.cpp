/*
 * Keeps a list of named countdowns that Tick reduces by the scaled frame time and fires when they
 * run out. Invoke and InvokeRepeating both feed Add, which appends, so list order is age order.
 * Cancelling only marks an entry; Compact frees marked entries, and does so only outside Tick,
 * because callbacks may add or cancel calls while the list is being walked.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr double kTimeTolerance = 1e-6;

}  // namespace

DelayedCalls::DelayedCalls(const FrameClock* frameClock) : clock(frameClock) {}

// Empties the member before destroying the callbacks, so a captured object whose destructor calls
// back in finds a valid, empty list.
DelayedCalls::~DelayedCalls() {
    auto dying = std::move(calls);
    calls.clear();
    dying.clear();
}

void DelayedCalls::SetClock(const FrameClock& frameClock) {
    clock = &frameClock;
}

void DelayedCalls::Invoke(std::string name, float delay, std::function<void()> fn) {
    Add(std::move(name), delay, 0.0f, false, std::move(fn));
}

void DelayedCalls::InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn) {
    Add(std::move(name), delay, period, true, std::move(fn));
}

void DelayedCalls::Add(std::string name, float delay, float period, bool repeating,
                       std::function<void()> fn) {
    auto call = std::make_unique<Call>();
    call->name = std::move(name);
    call->fn = std::move(fn);
    call->remaining = static_cast<double>(delay);
    call->period = period > 0.0f ? static_cast<double>(period) : 0.0;
    call->repeating = repeating;
    // Without a clock the stamp is -1, so the first Tick already counts towards the delay.
    call->lastFrame = clock != nullptr ? clock->FrameCount() : -1;  // this frame never counts
    calls.push_back(std::move(call));
    if (onWorkGiven) {
        onWorkGiven();
    }
}

bool DelayedCalls::Cancel(std::string_view name) {
    bool any = false;
    for (auto& call : calls) {
        if (!call->cancelled && call->name == name) {
            call->cancelled = true;
            any = true;
        }
    }
    Compact();
    return any;
}

void DelayedCalls::CancelAll() {
    for (auto& call : calls) {
        call->cancelled = true;
    }
    Compact();
}

bool DelayedCalls::IsInvoking(std::string_view name) const {
    return std::any_of(calls.begin(), calls.end(),
                       [name](const auto& call) { return !call->cancelled && call->name == name; });
}

bool DelayedCalls::IsInvoking() const {
    return std::any_of(calls.begin(), calls.end(), [](const auto& call) { return !call->cancelled; });
}

void DelayedCalls::Tick(const FrameClock& frameClock) {
    if (tickDepth > 0) {
        LogWarn("DelayedCalls::Tick called from inside one of its own calls; ignored");
        return;
    }
    // Set before any callback runs, so calls made from one are stamped with this frame.
    clock = &frameClock;
    if (calls.empty()) {
        return;
    }
    ++tickDepth;
    const std::int64_t frame = frameClock.FrameCount();
    const std::size_t count = calls.size();  // calls made during this Tick wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        Call& call = *calls[i];  // calls are never freed during Tick, so a firing one stays put
        // The frame comparison also stops a second Tick in the same frame from counting its time
        // twice.
        if (call.cancelled || frame <= call.lastFrame) {
            continue;
        }
        call.lastFrame = frame;
        call.remaining -= static_cast<double>(frameClock.DeltaTime());
        if (call.remaining > kTimeTolerance) {
            continue;
        }
        if (call.repeating) {
            // With a period of 0.1 and 0.1 remaining, a 0.3 s frame leaves -0.2, re-armed to -0.1,
            // so the call fires again next frame. A period of 0 keeps it due every frame.
            call.remaining += call.period;  // re-arm from what is left: no drift
        } else {
            call.cancelled = true;  // done before the call, so it may Invoke the same name again
        }
        try {
            if (call.fn) {
                call.fn();
            }
        } catch (const std::exception& e) {
            LogError("Delayed call '{}' threw: {}", call.name, e.what());
            // A throwing call is dropped even if it repeats, and the loop goes on to the others.
            call.cancelled = true;
        } catch (...) {
            LogError("Delayed call '{}' threw an unknown exception", call.name);
            call.cancelled = true;
        }
    }
    // Must precede Compact, which does nothing while the depth is above zero.
    --tickDepth;
    Compact();
}

void DelayedCalls::Compact() {
    if (tickDepth == 0) {
        // Freed after the list is consistent again: a callback's captures may call back in when destroyed.
        const auto firstDead = std::stable_partition(calls.begin(), calls.end(),
                                                     [](const auto& call) { return !call->cancelled; });
        // The partition is stable, so surviving calls keep firing oldest first.
        std::vector<std::unique_ptr<Call>> dead(std::make_move_iterator(firstDead),
                                                std::make_move_iterator(calls.end()));
        calls.erase(firstDead, calls.end());
    }
}

}  // namespace engine
