/*
 * Converts floating-point amounts to integers and does 64-bit arithmetic that saturates at the
 * type's limits. The rounding functions settle NaN and infinity first, round in double, then pass
 * the result to the truncating functions, which hold the range checks. The multiply-by-factor
 * functions end in the same truncation, so they saturate alike.
 */
#include "engine/core/Numbers.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kTwo63 = 9223372036854775808.0;  // 2^63: the first double past INT64_MAX
constexpr double kTwo31 = 2147483648.0;

// Nearest integer, halves to even, independent of the floating-point rounding mode.
double RoundHalfEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;  // exact for every finite double
    if (fraction > 0.5) {
        return down + 1.0;
    }
    if (fraction < 0.5) {
        return down;
    }
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace

std::int64_t TruncToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kTwo63) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strict, because -2^63 is itself a valid result and exact in double.
    if (value < -kTwo63) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t TruncToInt64(float value) {
    return TruncToInt64(static_cast<double>(value));
}

std::int32_t TruncToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kTwo31) {
        return std::numeric_limits<std::int32_t>::max();
    }
    // Values between -2^31 - 1 and -2^31 still truncate into range: -2147483648.9 becomes
    // -2147483648.
    if (value <= -kTwo31 - 1.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t RoundHalfEvenToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Infinity minus its own floor is NaN, which RoundHalfEven cannot classify, so infinities are
    // settled before it.
    if (std::isinf(value)) {
        return value > 0 ? std::numeric_limits<std::int32_t>::max()
                         : std::numeric_limits<std::int32_t>::min();
    }
    return TruncToInt32(RoundHalfEven(value));
}

std::int64_t RoundHalfEvenToInt64(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (std::isinf(value)) {
        return value > 0 ? std::numeric_limits<std::int64_t>::max()
                         : std::numeric_limits<std::int64_t>::min();
    }
    return TruncToInt64(RoundHalfEven(value));
}

std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        // An addition overflows only when both operands share a sign, so the sign of b tells the
        // direction.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

std::int64_t SatSub(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out)) {
        // Overflow here needs operands of opposite sign, and subtracting a negative b pushes
        // upward.
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

std::int64_t SatMul(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
        // A zero operand never overflows, so differing signs mean the true product is below the
        // minimum.
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return out;
}

std::int64_t MulTruncF(std::int64_t amount, float factor) {
    // Float holds 24 significant bits, so an amount of 16777217 times 1 yields 16777216.
    const float product = static_cast<float>(amount) * factor;
    return TruncToInt64(product);
}

std::int64_t MulTruncD(std::int64_t amount, double factor) {
    return TruncToInt64(static_cast<double>(amount) * factor);
}

}  // namespace engine
