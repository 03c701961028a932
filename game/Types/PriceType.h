#pragma once

#include <cstdint>

// The currency or box a price or a reward is counted in. Stored by number in tables and saves.
enum class PriceType : std::int32_t {
    GOLD = 0,
    APPLE = 1,
    GEM = 2,
    DARKGEM = 3,
    BOX = 4,
    UPBOX = 5,
};
