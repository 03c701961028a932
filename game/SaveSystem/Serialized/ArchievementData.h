#pragma once

#include <cstdint>

// Stored progress of one achievement, one per row of the achievement table.
// Only the first four fields are saved; the rest are scratch values recomputed on every use.
class ArchievementData {
public:
    int32_t count = 0;
    int32_t rewardedCount = 0;
    int32_t rewardUnit = 0;
    bool hasWeight = false;

    // Working values, never written to the save.
    int32_t calculateRewardUnit = 0;
    int32_t multiBackup = 0;
    int32_t level = 0;
    int32_t rewardedCountTemp = 0;
    int32_t rewardUnitTemp = 0;

    // Calls visit(name, field) for every stored field, in save order.
    // With several records, visit(name, a.field, b.field, ...) walks them in step.
    template <class Visit, class... Records>
    static void VisitStoredFields(Visit&& visit, Records&... records) {
        visit("count", records.count...);
        visit("rewardedCount", records.rewardedCount...);
        visit("rewardUnit", records.rewardUnit...);
        visit("hasWeight", records.hasWeight...);
    }

    // Starts the record afresh from its table row.
    void SetArchievementData(int32_t nRewardUnit, bool nHasWeight);

    // Equality over the stored fields only: what a save keeps.
    bool SameStoredFields(const ArchievementData& other) const;
};
