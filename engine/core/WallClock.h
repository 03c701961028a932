#pragma once

namespace engine {

/// Real (wall-clock) time, behind an interface so that headless runs can simulate it.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// Seconds since an arbitrary fixed origin; never goes backwards.
    virtual double NowSeconds() const = 0;
};

}  // namespace engine
