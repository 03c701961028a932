#include "SaveSystem/Scriptable/UpgradeData.h"

#include <limits>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? kMax : kMin;
    return r;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? kMin : kMax;
    return r;
}

// Float to int64 by truncation; the float is at most 2^31 * 2^31-ish here, but stay safe.
std::int64_t TruncF(float v) {
    if (!(v == v))
        return 0;
    if (v >= 9.2233720e18f)
        return kMax;
    if (v <= -9.2233720e18f)
        return kMin;
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::int64_t UpgradeData::GetLevelPerCost(std::int32_t level) const {
    if (level < 2) {
        cost = baseCost;
        return cost;
    }
    // Every full hundred levels adds 10 % of the step, counted in single precision and truncated.
    const std::int32_t hundreds = level / 100;
    extraFactor = static_cast<float>(hundreds) * 0.1f;
    const std::int64_t addCost = static_cast<std::int64_t>(levelPerAddCost) +
                                 TruncF(static_cast<float>(levelPerAddCost) * extraFactor);
    // baseCost + addCost * (1 + 2 + ... + (level - 1)); the triangle number fits easily in 64 bits.
    const std::int64_t steps = static_cast<std::int64_t>(level - 1) * level / 2;
    cost = SaturatingAdd(baseCost, SaturatingMul(addCost, steps));
    return cost;
}

std::int64_t UpgradeData::GetLevelPerPoint(std::int32_t level) const {
    if (level < 2) {
        point = basePoint;
        return point;
    }
    point = SaturatingAdd(basePoint, SaturatingMul(levelPerPoint, static_cast<std::int64_t>(level) - 1));
    return point;
}

float UpgradeData::GetLevelPerPointFloat(std::int32_t level) const {
    if (level < 2) {
        pointf = basePointFlot;
        return pointf;
    }
    pointf = basePointFlot + levelPerPointFloat * static_cast<float>(level - 1);
    return pointf;
}
