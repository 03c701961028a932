/*
 * Checks how FrameClock turns raw frame times into scaled and unscaled time, and how it limits bad
 * input. Time builds up over successive Advance calls, so the expected values depend on the order
 * of the steps within a test.
 */
#include "engine/core/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::FrameClock;

TEST(FrameClock, AdvanceScalesAndAccumulates) {
    FrameClock clock;
    EXPECT_EQ(clock.TargetFrameRate(), 60);
    EXPECT_EQ(clock.FrameCount(), 0);
    for (int i = 0; i < 60; ++i) {
        clock.Advance(clock.TargetDeltaTime());
    }
    EXPECT_EQ(clock.FrameCount(), 60);
    EXPECT_NEAR(clock.Time(), 1.0, 1e-6);
    clock.SetTimeScale(0.5f);
    clock.Advance(0.1f);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.1f);
    // After 1 s of normal frames, 0.1 s at half scale adds 0.05 to scaled time and 0.1 to unscaled
    // time.
    EXPECT_NEAR(clock.Time(), 1.05, 1e-6);
    EXPECT_NEAR(clock.UnscaledTime(), 1.1, 1e-6);
    EXPECT_EQ(FrameClock::fixedDeltaTime, 0.02f);
}

TEST(FrameClock, RejectsBadInput) {
    FrameClock clock;
    clock.Advance(-1.0f);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    // NaN compares false with everything, so a plain test for a negative delta would let it
    // through and spoil the running time.
    clock.Advance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    clock.Advance(10.0f);  // a stall is clipped
    // The limit applies to the unscaled delta too, not just to the scaled one.
    EXPECT_EQ(clock.UnscaledDeltaTime(), FrameClock::maximumDeltaTime);
    clock.SetTimeScale(-2.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    clock.SetTargetFrameRate(0);
    // A floor of 1 keeps the target delta, one over the rate, from dividing by zero.
    EXPECT_EQ(clock.TargetFrameRate(), 1);
    clock.SetTargetFrameRate(30);
    EXPECT_FLOAT_EQ(clock.TargetDeltaTime(), 1.0f / 30.0f);
}

}  // namespace
