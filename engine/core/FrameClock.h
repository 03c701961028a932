#pragma once

#include <cstdint>

namespace engine {

/// The only source of game time. The engine calls Advance once at the start of every frame;
/// everything during that frame reads the same values.
class FrameClock {
public:
    /// Length of one physics step in seconds.
    static constexpr float fixedDeltaTime = 0.02f;
    /// Longest frame the clock accepts; longer frames (a stall, a debugger) are clipped to it.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    /// Starts a new frame that lasted `unscaledDt` real seconds (negative -> 0, clipped to maximumDeltaTime).
    void Advance(float unscaledDt);

    /// Scaled length of the current frame in seconds (unscaledDeltaTime * timeScale).
    float DeltaTime() const { return deltaTime; }
    /// Real length of the current frame in seconds, unaffected by the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Scaled game time since start-up, in seconds.
    double Time() const { return time; }
    /// Unscaled time since start-up, in seconds.
    double UnscaledTime() const { return unscaledTime; }
    /// Number of frames advanced so far (0 before the first frame, 1 during the first).
    std::int64_t FrameCount() const { return frameCount; }

    /// Factor applied to game time (1 = normal, 0 = paused).
    float TimeScale() const { return timeScale; }
    /// Sets the time scale (negative -> 0).
    void SetTimeScale(float scale);

    /// Frames per second the loop aims for; headless runs advance exactly 1 / rate per frame.
    int TargetFrameRate() const { return targetFrameRate; }
    /// Sets the target frame rate (values below 1 become 1).
    void SetTargetFrameRate(int rate);
    /// 1 / TargetFrameRate() in seconds.
    float TargetDeltaTime() const { return 1.0f / static_cast<float>(targetFrameRate); }

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
};

}  // namespace engine
