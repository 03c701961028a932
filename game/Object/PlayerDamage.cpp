// The damage roll of one swing.
//
// Every step saturates instead of wrapping: a product that overflows reaches the cap by itself, and a
// huge power or multiplier can never come back as a small or negative hit.
#include "Object/PlayerDamage.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "Manager/Singleton/DM.h"
#include "Manager/SpawnManager.h"
#include "Object/AxeBaseDamage.h"
#include "Object/PlayerLinks.h"
#include "Object/PlayerStats.h"
#include "Object/Target.h"
#include "Types/QuestNumber.h"
#include "engine/core/Numbers.h"

void PlayerDamage::SetDamage(int64_t value) {
    m_damage = std::clamp<int64_t>(value, 1, kMaxDamage);
}

void PlayerDamage::StrikeShock(const PlayerLinks& links, int32_t type) {
    // No target stands between a felling and the next tree.
    if (Target* target = links.spawnManager.currentTarget) {
        target->TakeShock(type);
    }
}

int32_t PlayerDamage::GetBaseAxeDamage(int32_t nAxeIndex, const DM& dm) {
    // The evaluation's parts are kept as members besides the returned result, so asking about
    // another axe overwrites the values left by the last swing.
    const AxeBaseDamage::Parts parts =
        AxeBaseDamage::Evaluate(nAxeIndex, stats.indexPerAxeDamage, PlayerStats::HeldAxes(dm, nAxeIndex));
    addAxeDamagePerTen = parts.perTen;
    addAxeIndexPerTen = parts.indexPerTen;
    baseAxeDamage = parts.base;
    upperClassExtraDamage = parts.upper;
    return parts.result;
}

// Builds the hit in stages: power, axe, power swing, axe bonuses, then critical. The result is
// returned unclamped; the caller stores it through SetDamage.
int64_t PlayerDamage::DamageCalculate(const PlayerLinks& links) {
    using engine::MulTruncF;
    using engine::SatAdd;
    DM& dm = links.dm;
    const auto roll = [&dm](float percent) { return dm.OddsCalculator(percent); };

    numberType = NumberType::DAMAGE;
    artifactCacluatedPower = engine::SatMul(stats.power, stats.artifactPointPerPowerFactor);
    const int64_t p = artifactCacluatedPower;
    basePower = SatAdd(p, stats.superPower);
    if (dm.HasJuiceTime()) {
        // The juice share is taken from `p`, so super power is not multiplied: with p = 100, super
        // power 50 and factors adding up to 0.5, the base is 150 + 50 = 200.
        basePower = SatAdd(basePower, MulTruncF(p, stats.juicePowerFactor + stats.artifactJuicePowerFactor));
    }
    const int64_t a = GetBaseAxeDamage(stats.axeIndex, dm);
    const int64_t mix = SatAdd(basePower, a);

    if (roll(stats.skinAddedKickRate + stats.kickRate)) {
        numberType = NumberType::KICK;
        int64_t m = mix;
        if (stats.addBuffPower) {
            // The buff is added before the amplification and so is amplified too. A mix of 100
            // becomes 150; with amplify 0.5 a power swing gives 150 + 75 = 225, and a double one
            // with factor 2 gives 150 + 150 = 300.
            m = SatAdd(m, MulTruncF(mix, 0.5f));
        }
        powerAxeMixDamage = m;
        const float amplify = stats.powerSwingAmplifyRate + stats.skinAddedPowerswingEfficiency;
        if (roll(stats.doublePowerSwingRate)) {
            dm.AddQuestComplateCount(QuestNumber::kDoublePowerSwing, 1);
            numberType = NumberType::DKICK;
            const float scaled =
                amplify * static_cast<float>(m) * static_cast<float>(stats.artifactDoublePowerSwingFactor);
            baseDamage = SatAdd(m, engine::TruncToInt64(scaled));
        } else {
            baseDamage = SatAdd(m, MulTruncF(m, amplify));
        }
    } else {
        baseDamage = mix;
        if (stats.addBuffPower) {
            baseDamage = SatAdd(baseDamage, MulTruncF(mix, 0.5f));
        }
    }

    // Lightning lands before the swing's own damage.
    if (stats.superShock) {
        StrikeShock(links, 1);
    }
    if (roll(stats.shockRate)) {
        StrikeShock(links, 0);
    }

    const int32_t i = stats.axeIndex;
    const int64_t b = baseDamage;
    float bonus = 0.0f;
    // Up to index 69 each step adds 3%, so index 0 gives 3% and index 69 gives 210%. From 70 on a
    // step adds 2%, plus the axe's extra percent times its distance from 69.
    if (i <= 69) {
        bonus = static_cast<float>(i + 1) * 0.03f;
    } else {
        bonus = static_cast<float>(i + 1) * 0.02f +
                static_cast<float>(engine::Mul32(AxeBaseDamage::GetExtraPercentDamage(i), i - 69)) * 0.01f;
    }
    const int64_t c = SatAdd(b, MulTruncF(b, bonus));
    // Both bonuses are taken from `b` and added, not compounded: with b = 1000, 30% and 50% give
    // about 1800, not 1950.
    calculatingDamage = SatAdd(c, MulTruncF(b, stats.axeProficPercent * 0.01f));

    baseCritical = stats.criticalRate;
    if (dm.HasCookieTime()) {
        baseCritical += stats.cookieAddCiriticalFactor;
    }
    calculatingCritical =
        std::min(baseCritical + stats.skinAddedCriticalRate, stats.artifactMaxCtirialChance + 80.0f) +
        stats.addBuffCritical;

    if (!roll(calculatingCritical)) {
        // One swing without a critical ends the streak, so the next critical starts again with no
        // combo bonus.
        comboCnt = 0;
        comboEfficiency = 0.0f;
        return calculatingDamage;
    }

    if (numberType == NumberType::DKICK) {
        numberType = NumberType::DKCRITICAL;
    } else if (numberType == NumberType::KICK) {
        numberType = NumberType::KCRITICAL;
        dm.AddQuestComplateCount(QuestNumber::kCriticalPowerSwing, 1);
    } else {
        numberType = NumberType::CRITICAL;
    }

    // `k` is the streak before this hit: the first critical adds 0, the second 0.5, the third 1.0.
    // The counter stops at its maximum instead of overflowing.
    const int32_t k = comboCnt;
    comboCnt = k < std::numeric_limits<int32_t>::max() ? k + 1 : k;
    comboEfficiency = k <= 0 ? 0.0f : 0.5f * static_cast<float>(k);

    if (k >= 2) {
        dm.AddQuestComplateCount(QuestNumber::kCriticalStreak, 1);
        blockMaxEnhancedShockRate = std::min(stats.EnhancedShockRate, 5.0f);
        questIndex = dm.GetQuestIndex();
        const auto& assisted = QuestNumber::kEnhancedLightning;
        // The range test must precede the indexing; a negative index turns into a huge unsigned
        // value and fails it too. While such a quest is unfinished, a rate of 8 is capped to 5 and
        // then raised to 25.
        if (std::find(assisted.begin(), assisted.end(), questIndex) != assisted.end() &&
            static_cast<std::size_t>(questIndex) < dm.questDatas.size() &&
            dm.GetCurrentQuestIndexComplateCount() <
                dm.questDatas[static_cast<std::size_t>(questIndex)].questCompleteCount) {
            blockMaxEnhancedShockRate += 20.0f;
        }
        if (roll(blockMaxEnhancedShockRate)) {
            for (int32_t quest : QuestNumber::kEnhancedLightning) {
                dm.AddQuestComplateCount(quest, 1);
            }
            StrikeShock(links, 1);
        }
    }

    // The combo is added to the multiplier: 2.0 + 0.5 + 1.0 turns 1000 into 3500.
    const float multiplier = stats.criticalEfficiency + stats.skinAddedCriticalEfficiency + comboEfficiency;
    return MulTruncF(calculatingDamage, multiplier);
}
