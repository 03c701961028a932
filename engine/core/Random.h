#pragma once

#include <cstdint>

namespace engine {

/// The game's one seeded random source: xoshiro256** seeded through splitmix64, with its own range
/// mappings, so the same seed gives the same draws on every platform and compiler.
class Random {
public:
    /// A source seeded with `seed`.
    explicit Random(std::uint64_t seed = 0);

    /// Restarts the sequence from a seed and resets the draw count.
    void Seed(std::uint64_t seed);
    /// The seed last given.
    std::uint64_t SeedValue() const { return seed; }
    /// Number of 64-bit draws made since the last Seed (for replay checks).
    std::uint64_t DrawCount() const { return draws; }

    /// The next raw 64-bit value.
    std::uint64_t Next();
    /// Uniform integer in the half-open range [min, max); min when max <= min.
    std::int32_t Range(std::int32_t min, std::int32_t max);
    /// Uniform integer in the half-open range [min, max); min when max <= min.
    std::int64_t Range64(std::int64_t min, std::int64_t max);
    /// Uniform float in the closed range [min, max] (either order of the bounds).
    float Range(float min, float max);
    /// Uniform float in the closed range [0, 1] (24-bit steps).
    float Value();

private:
    std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound), bound > 0, without bias

    std::uint64_t state[4] = {};
    std::uint64_t seed = 0;
    std::uint64_t draws = 0;
};

}  // namespace engine
