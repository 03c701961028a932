#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"

// One place: the scenery behind the tree.
struct PlaceData {
    DisplayName PlaceName;
    std::string PlaceSpriteDay;
    std::string PlaceSpriteNight;
    float addAppleDropRate = 0.0f;  // percentage points
    float addGoldRate = 0.0f;       // share of a target's price (0.05 = 5 %)
    std::int32_t PlacePrice = 0;    // gems

    const std::string& Name(int language) const { return NameIn(PlaceName, language); }
};
