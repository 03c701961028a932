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

    // Rewards paid so far as a weight level: R = 0 or below U gives 0, then U, 2U, 3U ... are taken off R
    // until less than U is left, and the level is how many were taken (U gives 1, 2U 2, 4U 3, 7U 4).
    int32_t GetWeightLevel() const;
    // The weighted threshold of `level`: U x (level x (level + 1) / 2 + 1), so U, 2U, 4U, 7U, 11U ...;
    // kept as calculateRewardUnit. Exact, then saturated: a threshold past the counter's range is never
    // reached, where a wrapped one would be ready forever.
    int32_t GetRewardUnit(int32_t nLevel);
    // A reward can be claimed.
    bool RewardState() const;
    // Records one paid reward: U more paid without weight, the current threshold paid with it.
    void AddRewardCount();
    // The count at which the next reward is ready.
    int32_t GetCurrentRewardCount() const;
    // Records every reward that is ready, as AddRewardCount while RewardState would, without walking
    // them one by one; how many were paid.
    int64_t AddAllRewardCounts();

    // Equality over the stored fields only: what a save keeps.
    bool SameStoredFields(const ArchievementData& other) const;
};
