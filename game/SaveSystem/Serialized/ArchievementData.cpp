/*
 * Resets one achievement record for a new table row and compares two records by their four saved
 * fields; neither job touches the working values.
 */
#include "SaveSystem/Serialized/ArchievementData.h"

void ArchievementData::SetArchievementData(int32_t nRewardUnit, bool nHasWeight) {
    count = 0;
    rewardedCount = 0;
    rewardUnit = nRewardUnit;
    hasWeight = nHasWeight;
}

bool ArchievementData::SameStoredFields(const ArchievementData& other) const {
    bool same = true;
    VisitStoredFields([&](const char*, const auto& a, const auto& b) { same = same && a == b; }, *this,
                      other);
    return same;
}
