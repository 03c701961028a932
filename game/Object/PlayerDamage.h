#pragma once

#include <cstdint>

#include "Types/NumberType.h"

class DM;
class PlayerStats;
struct PlayerLinks;

// The damage roll of one swing from the hero's stat sheet: power swing, double power swing, lightning, the
// axe bonuses, criticals and their combo, and the kind of the hit. Keeps the working values of the last
// swing, which the status sheet and the floating numbers read.
class PlayerDamage {
public:
    // The damage of one swing never exceeds this.
    static constexpr int64_t kMaxDamage = 9'000'000'000'000'000'000;

    explicit PlayerDamage(const PlayerStats& stats) : stats(stats) {}

    int64_t DamageCalculate(const PlayerLinks& links);
    // The axe's base damage, keeping the evaluation's working values.
    int32_t GetBaseAxeDamage(int32_t nAxeIndex, const DM& dm);
    // The damage of the last swing. Stored between 1 and kMaxDamage: a value below 1 becomes 1, one
    // above the cap becomes the cap.
    int64_t GetDamage() const { return m_damage; }
    void SetDamage(int64_t value);

    int64_t artifactCacluatedPower = 0;
    int64_t basePower = 0;
    int64_t powerAxeMixDamage = 0;
    int64_t baseDamage = 0;
    int64_t calculatingDamage = 0;
    float baseCritical = 0.0f;
    float calculatingCritical = 0.0f;
    float comboEfficiency = 0.0f;
    float blockMaxEnhancedShockRate = 0.0f;
    NumberType numberType = NumberType::DAMAGE;
    int32_t comboCnt = 0;
    int32_t questIndex = 0;
    int32_t addAxeDamagePerTen = 0;
    int32_t addAxeIndexPerTen = 0;
    int32_t baseAxeDamage = 0;
    int32_t upperClassExtraDamage = 0;

private:
    static void StrikeShock(const PlayerLinks& links, int32_t type);

    const PlayerStats& stats;
    int64_t m_damage = 1;
};
