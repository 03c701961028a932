#pragma once

#include "engine/core/WallClock.h"

namespace engine {

/// The machine's monotonic clock (windowed runs).
class SystemWallClock final : public WallClock {
public:
    /// Seconds of the system's steady clock.
    double NowSeconds() const override;
};

}  // namespace engine
