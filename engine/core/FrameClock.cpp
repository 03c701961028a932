/*
 * Advance turns a real frame length into clipped real and scaled times, accumulating both in
 * double. A new time scale takes effect at the next Advance.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace engine {

void FrameClock::Advance(float unscaledDt) {
    const float dt = std::clamp(unscaledDt, 0.0f, maximumDeltaTime);  // NaN becomes 0 below
    unscaledDeltaTime = dt == dt ? dt : 0.0f;
    deltaTime = unscaledDeltaTime * timeScale;
    time += static_cast<double>(deltaTime);
    unscaledTime += static_cast<double>(unscaledDeltaTime);
    ++frameCount;
}

void FrameClock::SetTimeScale(float scale) {
    // NaN fails the comparison and pauses time.
    timeScale = scale > 0.0f ? scale : 0.0f;
}

void FrameClock::SetTargetFrameRate(int rate) {
    targetFrameRate = std::max(rate, 1);
}

}  // namespace engine
