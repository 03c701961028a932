#pragma once

#include <cstdint>

// One cave map's entry and prize: the grade that opens it and what its golem pays once, when first felled
// (gem and dark gem pickups of a fixed worth each, and perhaps an artifact).
struct CaveMapData {
    std::int32_t gradeNeeded = 0;
    std::int32_t gemPickups = 0;
    std::int32_t gemWorth = 0;
    std::int32_t darkGemPickups = 0;
    std::int32_t darkGemWorth = 0;
    std::int32_t artifact = -1;  // the artifact the kill drops, -1 for none

    std::int64_t PrizeGems() const { return std::int64_t{gemPickups} * gemWorth; }
    std::int64_t PrizeDarkGems() const { return std::int64_t{darkGemPickups} * darkGemWorth; }
};
