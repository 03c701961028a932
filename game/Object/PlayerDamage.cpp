// The damage roll of one swing and the base damage of an axe grade.
//
// Every step saturates instead of wrapping: a product that overflows reaches the cap by itself, and a
// huge power or multiplier can never come back as a small or negative hit.
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "Manager/Singleton/DM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "Types/QuestNumber.h"
#include "engine/core/Numbers.h"

#include "Object/Target.h"

namespace {

constexpr int32_t kFirstUpperGrade = 70;
// Index step and extra percent of the axe grades 70 to 89.
constexpr std::array<int32_t, 20> kIndexStep{12,  15,  20,  28,  36,  48,  65,  85,  110,  150,
                                             200, 260, 330, 410, 510, 610, 730, 870, 1030, 1300};
constexpr std::array<int32_t, 20> kExtraPercent{75,  76,  77,  80,  85,  93,  103, 115, 130, 148,
                                                168, 190, 215, 232, 262, 294, 328, 358, 393, 430};

std::size_t UpperRow(int32_t nAxeIndex) {
    return static_cast<std::size_t>(std::clamp(nAxeIndex - kFirstUpperGrade, 0, 19));
}

}  // namespace

void Player::SetDamage(int64_t value) {
    m_damage = std::clamp<int64_t>(value, 1, kMaxDamage);
}

bool Player::Roll(float percent) {
    return Linked() && links->dm.OddsCalculator(percent);
}

void Player::StrikeShock(int32_t type) {
    if (Linked() && links->spawnManager.currentTarget != nullptr) {
        links->spawnManager.currentTarget->TakeShock(type);
    }
}

int32_t Player::GetAddIndexPerAxeindex(int32_t nAxeIndex) {
    if (nAxeIndex < 20) {
        return 2;
    }
    if (nAxeIndex < 40) {
        return 3;
    }
    if (nAxeIndex < 50) {
        return 4;
    }
    if (nAxeIndex < 60) {
        return 6;
    }
    if (nAxeIndex < 70) {
        return 9;
    }
    if (nAxeIndex <= 89) {
        return kIndexStep[UpperRow(nAxeIndex)];
    }
    return 100;
}

int32_t Player::GetExtraPercentDamage(int32_t nAxeIndex) {
    return kExtraPercent[UpperRow(nAxeIndex)];
}

int32_t Player::GetUpperClassExtraDamagePerCount(int32_t nAxeIndex) {
    if (nAxeIndex < 70) {
        return 1;
    }
    if (nAxeIndex <= 79) {
        return 5 * (nAxeIndex - 68);
    }
    return 10 * (nAxeIndex - 68);
}

int32_t Player::GetUpperClassExtraDamage(int32_t nAxeIndex) {
    if (nAxeIndex < 70) {
        return 0;
    }
    const int64_t n = nAxeIndex - 70;
    const int64_t unit = nAxeIndex <= 79 ? 10'000 : 12'000;
    return engine::SatToInt32(engine::SatMul(engine::SatMul(unit, n), n + 1) / 2);
}

Player::AxeDamageParts Player::EvaluateAxe(int32_t nAxeIndex) const {
    AxeDamageParts parts;
    parts.perTen = nAxeIndex / 10;
    // 32-bit values as the rule gives them, but products that would pass 2^31 stop at the limit.
    parts.indexPerTen = engine::SatToInt32(engine::SatMul(nAxeIndex / 10, GetAddIndexPerAxeindex(nAxeIndex)));
    const int64_t a = static_cast<int64_t>(nAxeIndex) + parts.indexPerTen;
    parts.base = engine::SatToInt32(
        engine::SatAdd(1, engine::SatMul(engine::SatMul(indexPerAxeDamage, a), a + 1) / 2));
    parts.upper = GetUpperClassExtraDamage(nAxeIndex);
    int32_t held = 0;
    if (Linked() && nAxeIndex >= 0 &&
        static_cast<std::size_t>(nAxeIndex) < links->dm.gameData.axeCounts.size()) {
        held = links->dm.gameData.axeCounts[static_cast<std::size_t>(nAxeIndex)];
    }
    // A large stack of the top grades would pass 2^31 here too.
    const int64_t extra = engine::SatMul(engine::SatMul(static_cast<int64_t>(held) - 1, a + 1),
                                         GetUpperClassExtraDamagePerCount(nAxeIndex));
    parts.result = engine::SatToInt32(engine::SatAdd(engine::SatAdd(parts.base, extra), parts.upper));
    return parts;
}

int32_t Player::GetBaseAxeDamage(int32_t nAxeIndex) {
    const AxeDamageParts parts = EvaluateAxe(nAxeIndex);
    addAxeDamagePerTen = parts.perTen;
    addAxeIndexPerTen = parts.indexPerTen;
    baseAxeDamage = parts.base;
    upperClassExtraDamage = parts.upper;
    return parts.result;
}

int64_t Player::DamageCalculate() {
    using engine::MulTruncF;
    using engine::SatAdd;

    numberType = NumberType::DAMAGE;
    artifactCacluatedPower = engine::SatMul(power, artifactPointPerPowerFactor);
    const int64_t p = artifactCacluatedPower;
    basePower = SatAdd(p, superPower);
    if (Linked() && links->dm.HasJuiceTime()) {
        basePower = SatAdd(basePower, MulTruncF(p, juicePowerFactor + artifactJuicePowerFactor));
    }
    const int64_t a = GetBaseAxeDamage(axeIndex);
    const int64_t mix = SatAdd(basePower, a);

    if (Roll(skinAddedKickRate + kickRate)) {
        numberType = NumberType::KICK;
        int64_t m = mix;
        if (addBuffPower) {
            m = SatAdd(m, MulTruncF(mix, 0.5f));
        }
        powerAxeMixDamage = m;
        const float amplify = powerSwingAmplifyRate + skinAddedPowerswingEfficiency;
        if (Roll(doublePowerSwingRate)) {
            links->dm.AddQuestComplateCount(QuestNumber::kDoublePowerSwing, 1);
            numberType = NumberType::DKICK;
            const float scaled =
                amplify * static_cast<float>(m) * static_cast<float>(artifactDoublePowerSwingFactor);
            baseDamage = SatAdd(m, engine::TruncToInt64(scaled));
        } else {
            baseDamage = SatAdd(m, MulTruncF(m, amplify));
        }
    } else {
        baseDamage = mix;
        if (addBuffPower) {
            baseDamage = SatAdd(baseDamage, MulTruncF(mix, 0.5f));
        }
    }

    // Lightning lands before the swing's own damage.
    if (superShock) {
        StrikeShock(1);
    }
    if (Roll(shockRate)) {
        StrikeShock(0);
    }

    const int32_t i = axeIndex;
    const int64_t b = baseDamage;
    float bonus = 0.0f;
    if (i <= 69) {
        bonus = static_cast<float>(i + 1) * 0.03f;
    } else {
        bonus = static_cast<float>(i + 1) * 0.02f +
                static_cast<float>(engine::Mul32(GetExtraPercentDamage(i), i - 69)) * 0.01f;
    }
    const int64_t c = SatAdd(b, MulTruncF(b, bonus));
    calculatingDamage = SatAdd(c, MulTruncF(b, axeProficPercent * 0.01f));

    baseCritical = criticalRate;
    if (Linked() && links->dm.HasCookieTime()) {
        baseCritical += cookieAddCiriticalFactor;
    }
    calculatingCritical =
        std::min(baseCritical + skinAddedCriticalRate, artifactMaxCtirialChance + 80.0f) + addBuffCritical;

    if (!Roll(calculatingCritical)) {
        comboCnt = 0;
        comboEfficiency = 0.0f;
        return calculatingDamage;
    }

    if (numberType == NumberType::DKICK) {
        numberType = NumberType::DKCRITICAL;
    } else if (numberType == NumberType::KICK) {
        numberType = NumberType::KCRITICAL;
        links->dm.AddQuestComplateCount(QuestNumber::kCriticalPowerSwing, 1);
    } else {
        numberType = NumberType::CRITICAL;
    }

    const int32_t k = comboCnt;
    comboCnt = k < std::numeric_limits<int32_t>::max() ? k + 1 : k;
    comboEfficiency = k <= 0 ? 0.0f : 0.5f * static_cast<float>(k);

    if (k >= 2) {
        links->dm.AddQuestComplateCount(QuestNumber::kCriticalStreak, 1);
        blockMaxEnhancedShockRate = std::min(EnhancedShockRate, 5.0f);
        questIndex = links->dm.GetQuestIndex();
        const auto& assisted = QuestNumber::kEnhancedLightning;
        if (std::find(assisted.begin(), assisted.end(), questIndex) != assisted.end() &&
            static_cast<std::size_t>(questIndex) < links->dm.questDatas.size() &&
            links->dm.GetCurrentQuestIndexComplateCount() <
                links->dm.questDatas[static_cast<std::size_t>(questIndex)].questCompleteCount) {
            blockMaxEnhancedShockRate += 20.0f;
        }
        if (Roll(blockMaxEnhancedShockRate)) {
            for (int32_t quest : QuestNumber::kEnhancedLightning) {
                links->dm.AddQuestComplateCount(quest, 1);
            }
            StrikeShock(1);
        }
    }

    const float multiplier = criticalEfficiency + skinAddedCriticalEfficiency + comboEfficiency;
    return MulTruncF(calculatingDamage, multiplier);
}
