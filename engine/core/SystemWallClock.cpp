/*
 * Converts the steady clock's reading to fractional seconds, unaffected by changes to the system
 * time.
 */
#include "engine/core/SystemWallClock.h"

#include <chrono>

namespace engine {

double SystemWallClock::NowSeconds() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

}  // namespace engine
