#include "SaveSystem/Serialized/ArchievementData.h"

#include <algorithm>

#include "engine/core/Numbers.h"

namespace {

// The unit the thresholds step by; a stored unit below 1 is mended before use, this only keeps a stray
// one from dividing by zero or standing still.
int64_t UnitOf(const ArchievementData& data) {
    return std::max<int64_t>(data.rewardUnit, 1);
}

// U x (L x (L + 1) / 2 + 1) in 64 bits: exact for every 32-bit unit and level that can occur.
int64_t Threshold(int64_t unit, int32_t level) {
    if (level <= 0) {
        return unit;
    }
    const int64_t l = level;
    return engine::SatMul(unit, l * (l + 1) / 2 + 1);
}

}  // namespace

void ArchievementData::SetArchievementData(int32_t nRewardUnit, bool nHasWeight) {
    count = 0;
    rewardedCount = 0;
    rewardUnit = nRewardUnit;
    hasWeight = nHasWeight;
}

int32_t ArchievementData::GetWeightLevel() const {
    const int64_t unit = UnitOf(*this);
    int64_t left = rewardedCount;
    if (left == 0 || left < unit) {
        return 0;
    }
    int32_t weight = 0;
    do {
        ++weight;
        left -= unit * weight;
    } while (left >= unit);
    return weight;
}

int32_t ArchievementData::GetRewardUnit(int32_t nLevel) {
    calculateRewardUnit = engine::SatToInt32(Threshold(UnitOf(*this), nLevel));
    return calculateRewardUnit;
}

bool ArchievementData::RewardState() const {
    const int64_t unit = UnitOf(*this);
    if (!hasWeight) {
        return static_cast<int64_t>(count) - rewardedCount >= unit;
    }
    return count >= Threshold(unit, GetWeightLevel());
}

void ArchievementData::AddRewardCount() {
    if (!hasWeight) {
        rewardedCount = engine::SatToInt32(static_cast<int64_t>(rewardedCount) + UnitOf(*this));
        return;
    }
    rewardedCount = GetRewardUnit(GetWeightLevel());
}

int32_t ArchievementData::GetCurrentRewardCount() const {
    const int64_t unit = UnitOf(*this);
    if (!hasWeight) {
        return engine::SatToInt32(unit * (rewardedCount / unit + 1));
    }
    return engine::SatToInt32(Threshold(unit, GetWeightLevel()));
}

int64_t ArchievementData::AddAllRewardCounts() {
    const int64_t unit = UnitOf(*this);
    if (!hasWeight) {
        const int64_t ready = (static_cast<int64_t>(count) - rewardedCount) / unit;
        if (ready <= 0) {
            return 0;
        }
        rewardedCount = engine::SatToInt32(rewardedCount + ready * unit);
        return ready;
    }
    // Paying threshold L leaves exactly U x M(L) paid, whose weight level is L + 1: the walk needs no
    // recount, and the thresholds grow fast enough that it is short even at the counter's top.
    int64_t paid = 0;
    for (int32_t weight = GetWeightLevel(); count >= Threshold(unit, weight); ++weight) {
        rewardedCount = engine::SatToInt32(Threshold(unit, weight));
        ++paid;
    }
    return paid;
}

bool ArchievementData::SameStoredFields(const ArchievementData& other) const {
    bool same = true;
    VisitStoredFields([&](const char*, const auto& a, const auto& b) { same = same && a == b; }, *this,
                      other);
    return same;
}
