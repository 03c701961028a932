// Where the hero's stats come from and how they are refreshed when their sources change.
#include "Object/PlayerStats.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/AxeBaseDamage.h"
#include "Object/PlayerLinks.h"
#include "UI/StatusPanelUI.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

namespace {

// A skin sum rounded to one decimal, halves to even (0.25 -> 0.2, 0.35 -> 0.4).
float RoundToTenth(float sum) {
    // The sum is scaled to tenths, rounded to a whole number and scaled back: 1.26 becomes 12.6,
    // then 13, then 1.3.
    return static_cast<float>(engine::RoundHalfEvenToInt32(static_cast<double>(sum * 10.0f))) * 0.1f;
}

// A row beyond the end of the unlock record counts as not owned, so a skin table may be longer
// than the record.
bool Owned(const std::vector<int32_t>& unlocks, std::size_t row) {
    return row < unlocks.size() && unlocks[row] != 0;
}

// An upgrade the record does not hold is taken as level 1, not 0, so its table row still yields
// the points of a first level.
int32_t UpgradeLevelOf(int32_t upgradeNumber, const DM& dm) {
    const auto& levels = dm.gameData.upgradeLevels;
    if (upgradeNumber < 0 || static_cast<std::size_t>(upgradeNumber) >= levels.size()) {
        return 1;
    }
    return levels[static_cast<std::size_t>(upgradeNumber)];
}

// The upgrade table is checked apart from the level record, because the two lengths need not
// match.
bool HasUpgradeRow(int32_t upgradeNumber, const DM& dm) {
    return upgradeNumber >= 0 && static_cast<std::size_t>(upgradeNumber) < dm.upgradeDatas.size();
}

// An upgrade without a table row gives 0; otherwise the row converts the recorded level into
// points.
int64_t UpgradePoint(int32_t upgradeNumber, const DM& dm) {
    if (!HasUpgradeRow(upgradeNumber, dm)) {
        return 0;
    }
    return dm.upgradeDatas[static_cast<std::size_t>(upgradeNumber)].GetLevelPerPoint(
        UpgradeLevelOf(upgradeNumber, dm));
}

float UpgradePointFloat(int32_t upgradeNumber, const DM& dm) {
    if (!HasUpgradeRow(upgradeNumber, dm)) {
        return 0.0f;
    }
    return dm.upgradeDatas[static_cast<std::size_t>(upgradeNumber)].GetLevelPerPointFloat(
        UpgradeLevelOf(upgradeNumber, dm));
}

}  // namespace

// Fills the sheet in the order weapon, upgrades, artifacts. The artifacts come last because that
// step may redraw the status sheet, and by then the weapon and upgrade values are in place. Base
// factors and skin sums are not touched here; InitFactor and SetSkinAddedAllStats bring those.
void PlayerStats::InitStatus(const PlayerLinks& links) {
    const auto& axes = links.dm.axeDatas;
    if (!axes.empty()) {
        const int32_t last = static_cast<int32_t>(axes.size()) - 1;
        // The recorded number is clamped to the table, so with 5 rows a 9 picks row 4. SetWeapon
        // clamps axeIndex the same way, which keeps axeData and axeIndex on one row.
        const int32_t selected = std::clamp(links.dm.gameData.selectedAxeNumber, 0, last);
        SetWeapon(axes[static_cast<std::size_t>(selected)], links.dm);
    } else {
        // With no axe table a default axe is set, and SetWeapon brings axeIndex to 0.
        SetWeapon(AxeData{}, links.dm);
    }
    // These are the upgrades that UpdateStatus stores in a field; another number would fall
    // through to its default case.
    for (int32_t upgrade : {0, 1, 2, 3, 6, 7, 9, 10}) {
        UpdateStatus(upgrade, links.dm);
    }
    SetArtifactStat(links);
}

// Has to run before the skin sums are built: they multiply by notUsedSkinFactor and would
// otherwise use the value from the class declaration.
void PlayerStats::InitFactor(const GM& gm) {
    notUsedSkinFactor = gm.baseNotUsedSkinFactor;
    juicePowerFactor = gm.baseJuicePowerFactor;
    cookieAddCiriticalFactor = gm.baseCookieAddCiriticalFactor;
}

// The fields are copies, so after a level changes this must be called with that upgrade's number
// before the new points count.
void PlayerStats::UpdateStatus(int32_t upgradeNumber, const DM& dm) {
    switch (upgradeNumber) {
        case 0:
            power = UpgradePoint(0, dm);
            break;
        case 1:
            criticalRate = UpgradePointFloat(1, dm);
            break;
        case 2:
            criticalEfficiency = UpgradePointFloat(2, dm);
            break;
        case 3:
            kickRate = UpgradePointFloat(3, dm);
            break;
        case 6:
            powerSwingAmplifyRate = UpgradePointFloat(6, dm);
            break;
        case 7:
            doublePowerSwingRate = UpgradePointFloat(7, dm);
            break;
        case 9:
            EnhancedShockRate = UpgradePointFloat(9, dm);
            break;
        case 10:
            axeProficPercent = UpgradePointFloat(10, dm);
            break;
        default:
            break;  // 4, 5 and 8 are read where they are used
    }
}

// axeIndex is taken from the game data and not from the axe passed in, so selectedAxeNumber must
// already name that axe when this is called.
void PlayerStats::SetWeapon(const AxeData& axe, const DM& dm) {
    axeData = axe;
    axeIndex = dm.gameData.selectedAxeNumber;
    // An empty table gives a last row of 0, so an index other than 0 is logged and replaced by 0.
    const int32_t lastRow = !dm.axeDatas.empty() ? static_cast<int32_t>(dm.axeDatas.size()) - 1 : 0;
    if (axeIndex < 0 || axeIndex > lastRow) {
        engine::LogWarn("hero: selected axe {} is not a row of the axe table; grade {} is used", axeIndex,
                        std::clamp(axeIndex, 0, lastRow));
        axeIndex = std::clamp(axeIndex, 0, lastRow);
    }
    SetWeaponSprite(dm);
    // Grade 0 has a rate of 1 and a grade adds 0.1 up to the cap: grade 12 gives 2.2, and grades
    // from 50 on give 6.
    shockRate = std::min(1.0f + 0.1f * static_cast<float>(axeIndex), 6.0f);
    lightningLimit = shockRate;
}

void PlayerStats::SetWeaponSprite(const DM& dm) {
    // The equipped axe's sprite is set first and stays when the skin number is 0 or has no row.
    weaponSprite = axeData.axeSprite;
    const int32_t skin = dm.gameData.selectedAxeSkinNumber;
    if (skin != 0) {
        // Skin numbers are shifted by one because 0 stands for no skin: skin 3 shows the sprite of
        // row 2.
        const int32_t row = skin - 1;
        if (row >= 0 && static_cast<std::size_t>(row) < dm.axeDatas.size()) {
            weaponSprite = dm.axeDatas[static_cast<std::size_t>(row)].axeSprite;
        } else {
            engine::LogWarn("hero: axe skin {} has no axe row; the equipped axe is shown", skin);
        }
    }
}

// Each artifact field is written for both the held and the missing case, so a repeated call leaves
// no bonus behind from an earlier state.
void PlayerStats::SetArtifactStat(const PlayerLinks& links) {
    const DM& dm = links.dm;
    artifactDoublePowerSwingFactor = dm.HasArtifact(0) ? 4 : 2;
    artifactPointPerPowerFactor = dm.HasArtifact(1) ? 3 : 1;
    artifactJuicePowerFactor = dm.HasArtifact(2) ? 1.0f : 0.0f;
    artifactMaxCtirialChance = dm.HasArtifact(3) ? 5.0f : 0.0f;
    hasGoldenSton = dm.HasArtifact(4);
    if (dm.HasArtifact(3)) {
        RedrawStatusSheet(links.gm);
    }
}

void PlayerStats::RedrawStatusSheet(const GM& gm) {
    if (gm.statusPanelUI != nullptr) {
        gm.statusPanelUI->DisplayStatus();
    }
}

void PlayerStats::SetSkinAddedAllStats(const PlayerLinks& links) {
    SetSkinAddedHewling(links.dm);
    SetSkinAddedOtter(links.dm);
    SetSkinAddedPlace(links);
}

// Sums the hewling skins from row 1 on; row 0 adds nothing. The selected skin counts in full and
// the other owned ones by notUsedSkinFactor: a selected kick of 10 and an owned one of 5 at a
// factor of 0.3 make 11.5.
void PlayerStats::SetSkinAddedHewling(const DM& dm) {
    float kick = 0.0f;
    float swing = 0.0f;
    const auto& rows = dm.HewlingDatas;
    const int32_t selected = dm.gameData.hewlingSkinNumber;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const HewlingData& row = rows[i];
        if (static_cast<int32_t>(i) == selected) {
            kick += static_cast<float>(row.powerkickAdd);
            // The table holds whole percents and the sum holds a fraction, so 25 adds 0.25.
            swing += static_cast<float>(row.powerswingScaleAdd) * 0.01f;
        } else if (Owned(dm.gameData.hewlingUnlock, i)) {
            // A negative value counts only while its skin is selected; owning the skin brings no
            // penalty.
            if (row.powerkickAdd > 0) {
                kick += notUsedSkinFactor * static_cast<float>(row.powerkickAdd);
            }
            if (row.powerswingScaleAdd >= 1) {
                swing += static_cast<float>(row.powerswingScaleAdd) * 0.01f * notUsedSkinFactor;
            }
        }
    }
    // Both forms are kept because the readings differ: DisplayPowerSwingRateForStatus adds the
    // rounded kick, DisplayPowerSwingAmplifyStatus the unrounded swing.
    skinAddedKickRateSummary = kick;
    skinAddedPowerswingEfficiencySummary = swing;
    skinAddedKickRate = RoundToTenth(kick);
    skinAddedPowerswingEfficiency = RoundToTenth(swing);
}

// Follows the scheme of the hewling sums. A selected criticalPowerAdd of 40 and an owned one of 20
// at a factor of 0.3 give 0.4 + 0.06 = 0.46, which is stored as 0.5 in the rounded field.
void PlayerStats::SetSkinAddedOtter(const DM& dm) {
    float critical = 0.0f;
    float multiplier = 0.0f;
    const auto& rows = dm.otterDatas;
    const int32_t selected = dm.gameData.otterSkinNumber;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const OtterData& row = rows[i];
        if (static_cast<int32_t>(i) == selected) {
            critical += static_cast<float>(row.criticalAdd);
            multiplier += static_cast<float>(row.criticalPowerAdd) * 0.01f;
        } else if (Owned(dm.gameData.otterUnlock, i)) {
            if (row.criticalAdd > 0) {
                critical += notUsedSkinFactor * static_cast<float>(row.criticalAdd);
            }
            if (row.criticalPowerAdd > 0) {
                multiplier += static_cast<float>(row.criticalPowerAdd) * 0.01f * notUsedSkinFactor;
            }
        }
    }
    skinAddedCriticalRateSummary = critical;
    skinAddedCriticalEfficiencySummary = multiplier;
    skinAddedCriticalRate = RoundToTenth(critical);
    skinAddedCriticalEfficiency = RoundToTenth(multiplier);
}

void PlayerStats::SetSkinAddedPlace(const PlayerLinks& links) {
    const DM& dm = links.dm;
    float apple = 0.0f;
    float gold = 0.0f;
    const auto& rows = dm.placeDatas;
    const int32_t selected = dm.gameData.placeSkinNumber;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const PlaceData& row = rows[i];
        if (static_cast<int32_t>(i) == selected) {
            // The place rates are added as they stand, without the 0.01 that turns percents into
            // fractions in the other two sums.
            apple += row.addAppleDropRate;
            gold += row.addGoldRate;
        } else if (Owned(dm.gameData.placeUnlock, i) && row.addAppleDropRate > 0.0f) {
            apple += notUsedSkinFactor * row.addAppleDropRate;
            gold += notUsedSkinFactor * row.addGoldRate;
        }
    }
    skinAddAppDropRateSummary = apple;
    skinAddedGoldRateSummary = gold;
    skinAddedGoldRate = RoundToTenth(gold);
    // Assigned from the default rather than added to the old value, so repeated refreshes do not
    // pile up: a default of 1.5 and a sum of 0.34 give 1.8.
    appleDropRate = links.gm.defaultApplDropRate + RoundToTenth(apple);
}

int32_t PlayerStats::HeldAxes(const DM& dm, int32_t nAxeIndex) {
    const auto& counts = dm.gameData.axeCounts;
    if (nAxeIndex < 0 || static_cast<std::size_t>(nAxeIndex) >= counts.size()) {
        return 0;
    }
    return counts[static_cast<std::size_t>(nAxeIndex)];
}

// Builds the shown power in steps: upgrade power times the artifact factor, plus the juice share,
// plus the damage of the held axes, plus one percent of that sum per grade. The grade share counts
// from one, so axeIndex 0 already adds about 1 percent and axeIndex 4 about 5.
int64_t PlayerStats::DisplayPowerForStatus(const DM& dm) const {
    int64_t p = engine::SatMul(power, artifactPointPerPowerFactor);
    if (dm.HasJuiceTime()) {
        // The juice part is added on top of p: a factor of 1 doubles it, and the artifact's
        // further 1 makes it three times p.
        p = engine::SatAdd(p, engine::MulTruncF(p, juicePowerFactor + artifactJuicePowerFactor));
    }
    const int64_t a = AxeBaseDamage::Evaluate(axeIndex, indexPerAxeDamage, HeldAxes(dm, axeIndex)).result;
    const int64_t sum = engine::SatAdd(p, a);
    const float share = static_cast<float>(axeIndex + 1) * 0.01f;
    return engine::SatAdd(sum, engine::MulTruncF(sum, share));
}

// Adds the rounded skin sum: a rate of 12 with cookie time worth 10, skins worth 0.3 and a buff of
// 5 reads 27.3.
float PlayerStats::DisplayCriticalForStatus(const DM& dm) const {
    float rate = criticalRate;
    if (dm.HasCookieTime()) {
        rate += cookieAddCiriticalFactor;
    }
    return rate + skinAddedCriticalRate + addBuffCritical;
}
