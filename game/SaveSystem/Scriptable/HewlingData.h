#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"

// One hero skin. Row 0 is the default skin and gives no bonus.
struct HewlingData {
    DisplayName hewlingName;
    std::string uiSprite;
    std::int32_t SkinPrice = 0;           // gems
    std::int32_t powerkickAdd = 0;        // power-swing chance, percentage points
    std::int32_t powerswingScaleAdd = 0;  // power-swing multiplier, hundredths

    const std::string& Name(int language) const { return NameIn(hewlingName, language); }
};
