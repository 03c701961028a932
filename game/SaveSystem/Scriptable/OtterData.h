#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"

// One otter skin. Row 0 is the default otter and gives no bonus.
struct OtterData {
    DisplayName otterName;
    std::string uiSprite;
    std::int32_t SkinPrice = 0;         // gems
    std::int32_t criticalAdd = 0;       // critical chance, percentage points
    std::int32_t criticalPowerAdd = 0;  // critical multiplier, hundredths

    const std::string& Name(int language) const { return NameIn(otterName, language); }
};
