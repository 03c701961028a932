#pragma once

#include <cstdint>
#include <limits>

// The game's number rules in one place: amounts are int64_t, counts int32_t, rates float.
// Every conversion from floating point saturates instead of invoking undefined behaviour.

namespace engine {

/// Truncates toward zero into int64_t, saturating: NaN -> 0, >= 2^63 -> INT64_MAX, < -2^63 -> INT64_MIN.
std::int64_t TruncToInt64(double value);
/// Float overload of TruncToInt64 (the value is exact in double, so the same rules apply).
std::int64_t TruncToInt64(float value);
/// Truncates toward zero into int32_t, saturating; NaN -> 0.
std::int32_t TruncToInt32(double value);
/// Rounds to nearest, halves to even (0.5 -> 0, 1.5 -> 2, -1.5 -> -2), saturating to int32_t; NaN -> 0.
std::int32_t RoundHalfEvenToInt32(double value);
/// Rounds to nearest, halves to even, saturating to int64_t; NaN -> 0.
std::int64_t RoundHalfEvenToInt64(double value);

/// a + b saturated to the int64_t range.
std::int64_t SatAdd(std::int64_t a, std::int64_t b);
/// a - b saturated to the int64_t range.
std::int64_t SatSub(std::int64_t a, std::int64_t b);
/// a * b saturated to the int64_t range.
std::int64_t SatMul(std::int64_t a, std::int64_t b);

/// a * b computed in 32 bits with two's-complement wrap-around (for rules that ask for a 32-bit product).
constexpr std::int32_t Mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
/// a + b computed in 32 bits with two's-complement wrap-around.
constexpr std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
/// a * b as an exact 64-bit product of two 32-bit values (cannot overflow).
constexpr std::int64_t Mul32To64(std::int32_t a, std::int32_t b) {
    return static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b);
}

/// amount * factor computed in single precision (the amount rounded to float first), truncated and saturated.
std::int64_t MulTruncF(std::int64_t amount, float factor);
/// amount * factor computed in double precision, truncated toward zero and saturated.
std::int64_t MulTruncD(std::int64_t amount, double factor);

/// value clamped to [lo, hi] (lo <= hi expected; when not, lo wins).
constexpr std::int64_t ClampInt64(std::int64_t value, std::int64_t lo, std::int64_t hi) {
    return value > hi ? (hi < lo ? lo : hi) : (value < lo ? lo : value);
}
/// value clamped to [lo, hi] (lo <= hi expected; when not, lo wins).
constexpr std::int32_t ClampInt32(std::int32_t value, std::int32_t lo, std::int32_t hi) {
    return value > hi ? (hi < lo ? lo : hi) : (value < lo ? lo : value);
}
/// An int64_t saturated into the int32_t range.
constexpr std::int32_t SatToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(ClampInt64(value, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max()));
}

}  // namespace engine
