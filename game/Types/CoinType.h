#pragma once

#include <cstdint>

// The kind of a flying coin link and what it credits when it arrives.
enum class CoinType : int32_t {
    GEM = 0,
    DARKGEM = 1,
    INGAMEGEM = 2,
    ARCHIVEMENTGEM = 3,
    INGAMEDARKGEM = 4,
    INGAMEGOLD = 5,
    INGAMEAPPLE = 6,
    UICLOVER = 7,
    UIAPPLE = 8,
    APPLE = 9,
    JUICE = 10,
    COOKIE = 11,
    UIMAPLE = 12,
};
