/*
 * Generates a repeatable pseudo-random sequence from a 64-bit seed. Seed expands it into four
 * state words, and Next is the single source of bits that also counts draws. The integer ranges go
 * through Below for an unbiased result, the float range through Value. One request can take zero,
 * one or several draws, so the order and kind of calls affect everything drawn later.
 */
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since a shift by 64 is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Full 64 x 64 -> 128-bit product, portable (no compiler extensions).
void Mul128(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
    const std::uint64_t aLo = a & 0xFFFFFFFFull, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFull, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    // Three values below 2^32 cannot overflow 64 bits, and the carry ends up in the upper half of
    // mid.
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFull) + (hl & 0xFFFFFFFFull);
    lo = (mid << 32) | (ll & 0xFFFFFFFFull);
    hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
}

}  // namespace

Random::Random(std::uint64_t seedValue) {
    Seed(seedValue);
}

void Random::Seed(std::uint64_t seedValue) {
    seed = seedValue;
    std::uint64_t x = seedValue;
    for (auto& word : state) {
        // The four words come from distinct counter values through a one-to-one mix, so they
        // differ and the state is never all zero, where Next would stay stuck.
        word = SplitMix64(x);
    }
    draws = 0;
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
    // Saved before state[1] changes; the updates below depend on their order.
    const std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    ++draws;
    return result;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    // Multiply-and-keep-the-high-word with rejection of the few low words that would bias the result.
    std::uint64_t hi = 0, lo = 0;
    Mul128(Next(), bound, hi, lo);
    if (lo < bound) {
        // This is 2^64 mod bound, and the division runs only when lo is small enough to matter.
        // For a bound of 6 it is 4, so low words 0 to 3 are redrawn.
        const std::uint64_t threshold = (0 - bound) % bound;
        while (lo < threshold) {
            Mul128(Next(), bound, hi, lo);
        }
    }
    return hi;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    // An empty range returns without using a draw.
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The maximum is exclusive: Range(1, 7) has a span of 6 and gives 1 to 6.
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(Below(span)));
}

std::int64_t Random::Range64(std::int64_t min, std::int64_t max) {
    if (max <= min) {
        return min;
    }
    // Unsigned subtraction stays correct where the signed difference would overflow.
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + Below(span));
}

float Random::Value() {
    const auto steps = static_cast<float>(Next() >> 40);  // 24 bits: exact in a float
    // Dividing by the largest 24-bit value makes both 0 and 1 reachable.
    return steps / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float lo = std::min(min, max);
    const float hi = std::max(min, max);
    const float t = Value();
    // Double precision keeps (hi - lo) finite for the widest float ranges.
    const double value = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t;
    // Keeps rounding from stepping outside the bounds, which may be given in either order.
    return std::clamp(static_cast<float>(value), lo, hi);
}

}  // namespace engine
