#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FrameClock;

/// Named delayed calls of one owner (a component), on scaled game time. A call made with delay d in
/// frame f fires in the first later frame in which the deltaTime accumulated since frame f reaches d
/// (1e-6 tolerance). A repeating call re-arms by adding its period to what is left, so it never
/// drifts; it fires at most once per frame and a long frame leaves the rest owed to the next frames.
/// Cancel or Invoke from inside a callback is safe; a cancelled call never fires again.
class DelayedCalls {
public:
    /// Delayed calls; `clock` (may be null until SetClock or the first Tick) stamps when calls are made.
    explicit DelayedCalls(const FrameClock* clock = nullptr);
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;
    /// Drops every pending call.
    ~DelayedCalls();

    /// Sets the frame clock whose frame count marks the frame in which a call is made.
    void SetClock(const FrameClock& clock);
    /// Called each time a call is made: the owner lists itself for ticks.
    void SetOnWorkGiven(std::function<void()> fn) { onWorkGiven = std::move(fn); }

    /// Calls `fn` once after `delay` seconds (0 or less: next frame). Several calls may share a name.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    /// Calls `fn` after `delay` seconds and then every `period` seconds (period <= 0: every frame).
    void InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn);
    /// Cancels every pending call with this name; true if there was one.
    bool Cancel(std::string_view name);
    /// Cancels every pending call.
    void CancelAll();
    /// True while a call with this name is pending.
    bool IsInvoking(std::string_view name) const;
    /// True while any call is pending.
    bool IsInvoking() const;
    /// True when no call is held, pending or cancelled: a Tick would do nothing.
    bool Idle() const { return calls.empty(); }

    /// Once per frame: counts this frame's deltaTime and fires the calls that are due, oldest first.
    /// Calls made during Tick are first counted on the next Tick.
    void Tick(const FrameClock& clock);

private:
    struct Call {
        std::string name;
        std::function<void()> fn;
        double remaining = 0.0;
        double period = 0.0;
        bool repeating = false;
        bool cancelled = false;
        std::int64_t lastFrame = -1;
    };

    void Add(std::string name, float delay, float period, bool repeating, std::function<void()> fn);
    void Compact();

    const FrameClock* clock = nullptr;
    std::function<void()> onWorkGiven;
    std::vector<std::unique_ptr<Call>> calls;  // unique_ptr: a firing call stays put while others are added
    int tickDepth = 0;
};

}  // namespace engine
