/*
 * Pins down the Random generator: its exact output for given seeds, its repeatability, and the
 * bounds of its ranges. Integer ranges leave out the upper bound while float ranges include it,
 * and the draw count is checked along with the values. Seeds are fixed throughout, so even the
 * statistical checks give the same result on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Random;

// Fixed first values: a change of generator, seeding or mapping (or a platform difference) shows here.
TEST(Random, KnownFirstValues) {
    Random a(42);
    EXPECT_EQ(a.Next(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(a.Next(), 0x6104d9866d113a7eull);
    EXPECT_EQ(a.Next(), 0xae17533239e499a1ull);
    // Seed 0 must still give a usable start; some generators stay at zero for ever from an
    // all-zero state.
    Random zero(0);
    EXPECT_EQ(zero.Next(), 0x99ec5f36cb75f2b4ull);

    Random ints(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) {
        got.push_back(ints.Range(0, 10));
    }
    // The values follow the high bits of the raw draws above. The second draw, 0x6104..., is about
    // 0.379 of 2^64, so Range(0, 10) gives 3, and Value gives 0.3789... further down.
    EXPECT_EQ(got, (std::vector<int>{0, 3, 6, 9, 9, 7, 7, 8}));

    Random shifted(7);
    got.clear();
    for (int i = 0; i < 8; ++i) {
        got.push_back(shifted.Range(-5, 5));
    }
    EXPECT_EQ(got, (std::vector<int>{2, -3, 3, 4, 4, 3, -5, -4}));

    Random floats(42);
    EXPECT_EQ(floats.Value(), 0.08386296778917313f);
    EXPECT_EQ(floats.Value(), 0.3789802491664886f);
    EXPECT_EQ(floats.Value(), 0.6800434589385986f);

    Random wide(123);
    // The width of this range is 2^64 - 1, which overflows a signed int64, so it has to be worked
    // out unsigned.
    EXPECT_EQ(
        wide.Range64(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
        -5595001661884962312);
    EXPECT_EQ(
        wide.Range64(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
        8662079903856676189);
}

TEST(Random, SameSeedSameSequenceAndDrawCount) {
    Random a(2024);
    Random b(2024);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(a.DrawCount(), b.DrawCount());
    // At least one draw for each of the 2000 calls; the check leaves room for a mapping that draws
    // again.
    EXPECT_GE(a.DrawCount(), 2000u);

    Random c(2025);
    int same = 0;
    Random d(2024);
    for (int i = 0; i < 100; ++i) {
        same += c.Next() == d.Next() ? 1 : 0;
    }
    // Neighbouring seeds must not give related sequences. With 64-bit outputs even one match in
    // 100 would be very unlikely, so the limit is loose.
    EXPECT_LT(same, 3);

    a.Seed(2024);
    // Seeding again must reset the count as well as the sequence.
    EXPECT_EQ(a.DrawCount(), 0u);
    EXPECT_EQ(a.SeedValue(), 2024u);
    Random fresh(2024);
    EXPECT_EQ(a.Next(), fresh.Next());
}

TEST(Random, IntegerRangeIsHalfOpen) {
    Random r(1);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[static_cast<std::size_t>(v)];
    }
    for (int count : counts) {
        // The spread expected by chance is about 82 per bucket, so 500 is some six times that.
        EXPECT_NEAR(count, 10000, 500);  // a biased or off-by-one mapping falls outside
    }
    // Degenerate ranges give min without drawing.
    const auto before = r.DrawCount();
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range64(9, 9), 9);
    EXPECT_EQ(r.DrawCount(), before);
    // A range one wide has a single possible result, its lower bound.
    EXPECT_EQ(r.Range(7, 8), 7);
    // The whole int32 range never returns max.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(r.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()),
                  std::numeric_limits<std::int32_t>::max());
    }
}

TEST(Random, FloatRangeIsClosed) {
    Random r(3);
    // The two start the wrong way round so that the first draw replaces both.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float w = r.Range(0.1f, 0.3f);
        ASSERT_GE(w, 0.1f);
        ASSERT_LE(w, 0.3f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // Bounds in the wrong order still give a value between them, unlike the integer form, which
    // returns its first argument.
    const float swapped = r.Range(3.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 3.0f);
    // The width of this range is twice the largest float and would be infinite in single
    // precision, so the result must be reached without that overflow.
    const float widest = r.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isfinite(widest));
}

}  // namespace
