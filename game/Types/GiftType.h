#pragma once

#include <cstdint>

// The kind of a gift box. No kind has the value 1.
enum class GiftType : int32_t {
    OTTER = 0,
    ADS = 2,
    GOLD1 = 3,
    GOLD10 = 4,
    GOLD50 = 5,
    UPADS = 6,
    UPGOLD1 = 7,
    UPGOLD10 = 8,
    UPGOLD50 = 9,
};
