/*
 * Table-driven checks of ResamplePcm16, which fills a caller-sized buffer with 16-bit frames read
 * from a source at a fractional position and step. Each row gives the input of one call and the
 * samples, returned position and ended flag it must produce, and a single test body runs the whole
 * table. The rows cover interpolation, looping, stereo, empty input, and steps of zero and below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Resample.h"

namespace engine {
namespace {

using Samples = std::vector<std::int16_t>;

struct ResampleCase {
    const char* name;
    Samples in;
    int channels;
    double position;
    double step;
    bool loop;
    std::size_t outFrames;
    Samples out;
    double endPosition;
    bool ended;
};

class Resample : public testing::TestWithParam<ResampleCase> {};

TEST_P(Resample, WritesTheExpectedFrames) {
    const ResampleCase& c = GetParam();
    // The buffer starts at 12345, a value no row expects, so a sample left unwritten shows up as a
    // mismatch. Silence has to be written as real zeros.
    Samples out(c.outFrames * std::size_t(c.channels), 12345);
    bool ended = false;
    const double end = ResamplePcm16(c.in, c.channels, c.position, c.step, c.loop, out, ended);
    EXPECT_EQ(out, c.out);
    EXPECT_DOUBLE_EQ(end, c.endPosition);
    EXPECT_EQ(ended, c.ended);
}

// In HalfRateInterpolates the read positions are 0, 0.5, 1 and 1.5, giving 0, 50, 100 and 150, and
// the returned 2 is where the next call would go on. That is still inside three frames, so it has
// not ended, while SameRate returns 4 of 4 and has.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resample,
    testing::Values(
        ResampleCase{"SameRate", {0, 100, 200, 300}, 1, 0, 1, false, 4, {0, 100, 200, 300}, 4, true},
        ResampleCase{"HalfRateInterpolates", {0, 100, 200}, 1, 0, 0.5, false, 4, {0, 50, 100, 150}, 2, false},
        ResampleCase{"DoubleRateSkips", {0, 100, 200, 300, 400, 500}, 1, 0, 2, false, 2, {0, 200}, 4, false},
        // Past the end of a one-shot: silence, and it says it has ended.
        ResampleCase{"OneShotEndsInSilence", {10, 20}, 1, 1, 1, false, 3, {20, 0, 0}, 2, true},
        // A loop wraps round, interpolating from its last frame back to its first.
        ResampleCase{"LoopWraps", {0, 100}, 1, 1, 0.5, true, 4, {100, 50, 0, 50}, 1, false},
        ResampleCase{"LoopEndsOnItsStart", {0, 100}, 1, 0, 1, true, 4, {0, 100, 0, 100}, 0, false},
        ResampleCase{
            "StereoKeepsChannels", {0, 1000, 100, 2000}, 2, 0, 0.5, false, 2, {0, 1000, 50, 1500}, 1, false},
        ResampleCase{"StandingStill", {7, 8}, 1, 0, 0, false, 3, {7, 7, 7}, 0, false},
        ResampleCase{"NothingToPlay", {}, 1, 0, 1, false, 2, {0, 0}, 0, true},
        ResampleCase{"BackwardsIsRefused", {1, 2}, 1, 0, -1, false, 2, {0, 0}, 0, true}),
    [](const testing::TestParamInfo<ResampleCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
