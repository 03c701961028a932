#pragma once

#include "engine/core/WallClock.h"

namespace engine {

/// A wall clock that only moves when told to: headless runs advance it by each frame's unscaled time.
class SimulatedWallClock final : public WallClock {
public:
    /// The simulated time in seconds.
    double NowSeconds() const override { return now; }
    /// Moves the clock forward (negative values are ignored).
    void Advance(double seconds) {
        if (seconds > 0.0) {
            now += seconds;
        }
    }
    /// Sets the clock to a time (ignored when it would go backwards).
    void Set(double seconds) {
        if (seconds > now) {
            now = seconds;
        }
    }

private:
    double now = 0.0;
};

}  // namespace engine
