#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/DisplayName.h"

// One achievement: rows 0 to 3 count felled targets, felled gold trees, apples and axe boxes; row
// 4 + u counts purchases of upgrade u.
struct ArchieveInitData {
    DisplayName archiveName;
    std::int32_t unitCount = 1;  // counts per reward; copied into a new record as rewardUnit
    bool hasWeight = false;      // thresholds grow with each reward

    const std::string& Name(int language) const { return NameIn(archiveName, language); }
};
