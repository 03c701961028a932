/*
 * Checks the number helpers at the points where plain C++ arithmetic overflows, loses precision or
 * is undefined. Conversions from floating point must saturate and turn NaN into 0, the Sat
 * functions must stop at the int64 limits, and the 32-bit ones must wrap. Expected values are
 * exact integers, many of them on either side of a limit, so a bound that is off by one step
 * shows.
 */
#include "engine/core/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::ClampInt64;
using engine::Mul32;
using engine::MulTruncF;
using engine::RoundHalfEvenToInt32;
using engine::SatAdd;
using engine::SatMul;
using engine::SatSub;
using engine::TruncToInt32;
using engine::TruncToInt64;

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// 2^63 is one more than kMax64 and exact as a double. kMax64 itself is not: converted to double it
// rounds up to this value, so a check of the form "in > kMax64" would let 2^63 through.
constexpr double kTwo63 = 9223372036854775808.0;

struct DoubleCase {
    double in;
    std::int64_t out;
};

// Casting an out-of-range double or a NaN to an integer is undefined in C++, so the limits have to
// be tested before the cast. Doubles just below 2^63 are 1024 apart, which is why the largest one
// in range is 9223372036854774784 and why 7777777777777777777 comes back as ...664.
TEST(Numbers, TruncToInt64SaturatesAndTruncatesTowardZero) {
    const DoubleCase cases[] = {
        {kNaN, 0},
        {-kNaN, 0},
        {kInf, kMax64},
        {-kInf, kMin64},
        {9.2233720368547758e18, kMax64},                     // this literal is 2^63: out of range
        {std::nextafter(kTwo63, 0.0), 9223372036854774784},  // the largest double below 2^63 is exact
        {-kTwo63, kMin64},                                   // -2^63 is in range
        {std::nextafter(-kTwo63, -kInf), kMin64},
        {1e300, kMax64},
        {-1e300, kMin64},
        {1.9, 1},
        {-1.9, -1},
        {0.999999, 0},
        {-0.0, 0},
        {7777777777777777777.0, 7777777777777777664},  // nearest double of the gold cap
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncToInt64(c.in), c.out) << "in=" << c.in;
    }
}

TEST(Numbers, TruncToInt64FromFloat) {
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const float infF = std::numeric_limits<float>::infinity();
    EXPECT_EQ(TruncToInt64(nanF), 0);
    EXPECT_EQ(TruncToInt64(infF), kMax64);
    EXPECT_EQ(TruncToInt64(-infF), kMin64);
    EXPECT_EQ(TruncToInt64(9.2233720368547758e18f), kMax64);  // 2^63 as float
    // Floats just below 2^63 are 2^39 apart, so the largest one in range is 2^63 - 549755813888.
    EXPECT_EQ(TruncToInt64(std::nextafter(9.2233720368547758e18f, 0.0f)), 9223371487098961920);
    EXPECT_EQ(TruncToInt64(-9.2233720368547758e18f), kMin64);
    EXPECT_EQ(TruncToInt64(2.75f), 2);
    EXPECT_EQ(TruncToInt64(-2.75f), -2);
}

// Truncation comes before the range check in effect: 2147483647.9 and -2147483648.9 lie beyond the
// limits but truncate onto them, while 2147483648.0 and -2147483649.0 really saturate.
TEST(Numbers, TruncToInt32AtTheEdges) {
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {
        {kNaN, 0},
        {kInf, kMax32},
        {-kInf, kMin32},
        {2147483647.9, kMax32},
        {2147483648.0, kMax32},
        {-2147483648.9, kMin32},
        {-2147483649.0, kMin32},
        {-2147483647.5, -2147483647},
        {123.99, 123},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TruncToInt32(c.in), c.out) << "in=" << c.in;
    }
}

TEST(Numbers, RoundHalfEvenToInt32) {
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},  // the largest double below 0.5 must not round up
        {1.4999999999999998, 1},
        {2.5000000000000004, 3},
        {-0.7, -1},
        {2147483646.5, 2147483646},
        {2147483647.4, kMax32},
        {2147483647.5, kMax32},   // rounds to 2^31: saturates
        {-2147483648.5, kMin32},  // ties to the even -2^31
        {-2147483649.5, kMin32},
        {1e20, kMax32},
        {-1e20, kMin32},
        {kNaN, 0},
        {kInf, kMax32},
        {-kInf, kMin32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEvenToInt32(c.in), c.out) << "in=" << c.in;
    }
}

TEST(Numbers, SaturatingArithmetic) {
    EXPECT_EQ(SatAdd(kMax64, 1), kMax64);
    EXPECT_EQ(SatAdd(kMin64, -1), kMin64);
    // Operands of opposite sign cannot overflow, so the exact sum is due even with both at their
    // limits.
    EXPECT_EQ(SatAdd(kMax64, kMin64), -1);
    EXPECT_EQ(SatAdd(40, 2), 42);
    EXPECT_EQ(SatSub(kMin64, 1), kMin64);
    EXPECT_EQ(SatSub(kMax64, -1), kMax64);
    // The true result is 2^63, one too many. Subtraction cannot be done by negating the second
    // operand and adding, since -kMin64 does not fit in an int64.
    EXPECT_EQ(SatSub(0, kMin64), kMax64);
    // This one is exact, not saturated: -1 - (2^63 - 1) is -2^63.
    EXPECT_EQ(SatSub(-1, kMax64), kMin64);
    EXPECT_EQ(SatMul(kMax64, 2), kMax64);
    EXPECT_EQ(SatMul(kMax64, -2), kMin64);
    EXPECT_EQ(SatMul(kMin64, -1), kMax64);
    EXPECT_EQ(SatMul(kMin64, 1), kMin64);
    // These two lines straddle the limit: 3037000500 squared is 9223372037000250000, just over
    // 2^63, while 3037000499 squared still fits.
    EXPECT_EQ(SatMul(-3037000500, 3037000500), kMin64);
    EXPECT_EQ(SatMul(3037000499, 3037000499), 9223372030926249001);
}

TEST(Numbers, Mul32WrapsLikeA32BitProduct) {
    // The product is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(Mul32(65536, 65536), 0);
    EXPECT_EQ(Mul32(46341, 46341), -2147479015);  // 2147488281 wrapped
    EXPECT_EQ(Mul32(kMin32, -1), kMin32);
    EXPECT_EQ(Mul32(-7, 6), -42);
    EXPECT_EQ(engine::Add32(kMax32, 1), kMin32);
    // The operands must be widened before the multiplication, or the product would already have
    // wrapped.
    EXPECT_EQ(engine::Mul32To64(kMax32, kMax32), 4611686014132420609);
    // Signed overflow is not allowed in a constant expression, so this compiles only if the wrap
    // is done some other way, such as in unsigned or wider arithmetic. 10^10 less twice 2^32 is
    // 1410065408.
    static_assert(Mul32(100000, 100000) == 1410065408);
}

TEST(Numbers, MulTruncFUsesSinglePrecision) {
    EXPECT_EQ(MulTruncF(1000, 1.1f), 1100);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. The double version below
    // keeps it.
    EXPECT_EQ(MulTruncF(16777217, 1.0f), 16777216);  // the amount is rounded to float first
    // The product is about -5.5 and is cut toward zero, giving -5 and not -6.
    EXPECT_EQ(MulTruncF(-10, 0.55f), -5);
    EXPECT_EQ(MulTruncF(kMax64, 2.0f), kMax64);
    EXPECT_EQ(MulTruncF(kMin64, 2.0f), kMin64);
    EXPECT_EQ(MulTruncF(5, std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(engine::MulTruncD(16777217, 1.0), 16777217);
}

TEST(Numbers, Clamps) {
    EXPECT_EQ(ClampInt64(5, 0, 3), 3);
    EXPECT_EQ(ClampInt64(-5, 0, 3), 0);
    EXPECT_EQ(ClampInt64(2, 0, 3), 2);
    // Narrowing stops at the int32 limits instead of keeping the low 32 bits, which for kMax64
    // would be -1.
    EXPECT_EQ(engine::SatToInt32(kMax64), kMax32);
    EXPECT_EQ(engine::SatToInt32(kMin64), kMin32);
    EXPECT_EQ(engine::SatToInt32(-12), -12);
}

}  // namespace
