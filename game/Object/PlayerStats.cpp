// Where the hero's stats come from and how they are refreshed when their sources change.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Node.h"

#if __has_include("UI/StatusPanelUI.h")
#include "UI/StatusPanelUI.h"
#define LUMBRITH_HAS_STATUS_PANEL 1
#endif

namespace {

// A skin sum rounded to one decimal, halves to even (0.25 -> 0.2, 0.35 -> 0.4).
float RoundToTenth(float sum) {
    return static_cast<float>(engine::RoundHalfEvenToInt32(static_cast<double>(sum * 10.0f))) * 0.1f;
}

bool Owned(const std::vector<int32_t>& unlocks, std::size_t row) {
    return row < unlocks.size() && unlocks[row] != 0;
}

}  // namespace

bool Player::Linked() const {
    if (links) {
        return true;
    }
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    if (gm == nullptr || dm == nullptr || gm->uIManager == nullptr || gm->spawnManager == nullptr ||
        gm->placeManager == nullptr) {
        if (!linkMissingLogged) {
            engine::LogError(
                "hero: the game, data, HUD, spawn or place manager is missing; the hero keeps "
                "its default stats and does not swing");
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(Links{*gm, *dm, *gm->uIManager, *gm->spawnManager, *gm->placeManager});
    return true;
}

void Player::Start() {
    speed0 = 0.25f;
    speed1 = 0.15f;
    const bool linked = Linked();
    if (linked) {
        indexPerAxeDamage = links->gm.indexPerAxeDamage;
    }
    SetUpSkeleton();
    if (buffGO == nullptr) {
        buffGO = node().FindDescendant("buffGO");
    }
    if (loadClipsAtStart) {
        LoadClips();
    }
    if (!linked) {
        DoIdleAnimation2();
        return;
    }
    SetSkin(links->dm.gameData.hewlingSkinNumber);
    DoIdleAnimation2();
    InitStatus();
    InitFactor();
    SetSkinAddedAllStats();
}

int32_t Player::UpgradeLevelOf(int32_t upgradeNumber) const {
    const auto& levels = links->dm.gameData.upgradeLevels;
    if (upgradeNumber < 0 || static_cast<std::size_t>(upgradeNumber) >= levels.size()) {
        return 1;
    }
    return levels[static_cast<std::size_t>(upgradeNumber)];
}

int64_t Player::UpgradePoint(int32_t upgradeNumber) const {
    if (!Linked() || upgradeNumber < 0 ||
        static_cast<std::size_t>(upgradeNumber) >= links->dm.upgradeDatas.size()) {
        return 0;
    }
    return links->dm.upgradeDatas[static_cast<std::size_t>(upgradeNumber)].GetLevelPerPoint(
        UpgradeLevelOf(upgradeNumber));
}

float Player::UpgradePointFloat(int32_t upgradeNumber) const {
    if (!Linked() || upgradeNumber < 0 ||
        static_cast<std::size_t>(upgradeNumber) >= links->dm.upgradeDatas.size()) {
        return 0.0f;
    }
    return links->dm.upgradeDatas[static_cast<std::size_t>(upgradeNumber)].GetLevelPerPointFloat(
        UpgradeLevelOf(upgradeNumber));
}

void Player::InitStatus() {
    if (!Linked()) {
        return;
    }
    const auto& axes = links->dm.axeDatas;
    if (!axes.empty()) {
        const int32_t last = static_cast<int32_t>(axes.size()) - 1;
        const int32_t selected = std::clamp(links->dm.gameData.selectedAxeNumber, 0, last);
        SetWeapon(axes[static_cast<std::size_t>(selected)]);
    } else {
        SetWeapon(AxeData{});
    }
    for (int32_t upgrade : {0, 1, 2, 3, 6, 7, 9, 10}) {
        UpdateStatus(upgrade);
    }
    SetArtifactStat();
}

void Player::InitFactor() {
    if (!Linked()) {
        return;
    }
    notUsedSkinFactor = links->gm.baseNotUsedSkinFactor;
    juicePowerFactor = links->gm.baseJuicePowerFactor;
    cookieAddCiriticalFactor = links->gm.baseCookieAddCiriticalFactor;
}

void Player::UpdateStatus(int32_t upgradeNumber) {
    switch (upgradeNumber) {
        case 0:
            power = UpgradePoint(0);
            break;
        case 1:
            criticalRate = UpgradePointFloat(1);
            break;
        case 2:
            criticalEfficiency = UpgradePointFloat(2);
            break;
        case 3:
            kickRate = UpgradePointFloat(3);
            break;
        case 6:
            powerSwingAmplifyRate = UpgradePointFloat(6);
            break;
        case 7:
            doublePowerSwingRate = UpgradePointFloat(7);
            break;
        case 9:
            EnhancedShockRate = UpgradePointFloat(9);
            break;
        case 10:
            axeProficPercent = UpgradePointFloat(10);
            break;
        default:
            break;  // 4, 5 and 8 are read where they are used
    }
}

void Player::SetWeapon(const AxeData& axe) {
    axeData = axe;
    if (!Linked()) {
        return;
    }
    axeIndex = links->dm.gameData.selectedAxeNumber;
    const int32_t lastRow =
        !links->dm.axeDatas.empty() ? static_cast<int32_t>(links->dm.axeDatas.size()) - 1 : 0;
    if (axeIndex < 0 || axeIndex > lastRow) {
        engine::LogWarn("hero: selected axe {} is not a row of the axe table; grade {} is used", axeIndex,
                        std::clamp(axeIndex, 0, lastRow));
        axeIndex = std::clamp(axeIndex, 0, lastRow);
    }
    SetWeaponSprite();
    shockRate = std::min(1.0f + 0.1f * static_cast<float>(axeIndex), 6.0f);
    lightningLimit = shockRate;
}

void Player::SetWeaponSprite() {
    weaponSprite = axeData.axeSprite;
    if (!Linked()) {
        ApplyWeaponSprite();
        return;
    }
    const int32_t skin = links->dm.gameData.selectedAxeSkinNumber;
    if (skin != 0) {
        const int32_t row = skin - 1;
        if (row >= 0 && static_cast<std::size_t>(row) < links->dm.axeDatas.size()) {
            weaponSprite = links->dm.axeDatas[static_cast<std::size_t>(row)].axeSprite;
        } else {
            engine::LogWarn("hero: axe skin {} has no axe row; the equipped axe is shown", skin);
        }
    }
    ApplyWeaponSprite();
}

void Player::SetArtifactStat() {
    if (!Linked()) {
        return;
    }
    artifactDoublePowerSwingFactor = links->dm.HasArtifact(0) ? 4 : 2;
    artifactPointPerPowerFactor = links->dm.HasArtifact(1) ? 3 : 1;
    artifactJuicePowerFactor = links->dm.HasArtifact(2) ? 1.0f : 0.0f;
    artifactMaxCtirialChance = links->dm.HasArtifact(3) ? 5.0f : 0.0f;
    hasGoldenSton = links->dm.HasArtifact(4);
    if (links->dm.HasArtifact(3)) {
        RedrawStatusSheet();
    }
}

void Player::RedrawStatusSheet() {
#ifdef LUMBRITH_HAS_STATUS_PANEL
    if (Linked() && links->gm.statusPanelUI != nullptr) {
        links->gm.statusPanelUI->DisplayStatus();
    }
#endif
}

void Player::SetSkinAddedAllStats() {
    SetSkinAddedHewling();
    SetSkinAddedOtter();
    SetSkinAddedPlace();
}

void Player::SetSkinAddedHewling() {
    if (!Linked()) {
        return;
    }
    float kick = 0.0f;
    float swing = 0.0f;
    const auto& rows = links->dm.HewlingDatas;
    const int32_t selected = links->dm.gameData.hewlingSkinNumber;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const HewlingData& row = rows[i];
        if (static_cast<int32_t>(i) == selected) {
            kick += static_cast<float>(row.powerkickAdd);
            swing += static_cast<float>(row.powerswingScaleAdd) * 0.01f;
        } else if (Owned(links->dm.gameData.hewlingUnlock, i)) {
            if (row.powerkickAdd > 0) {
                kick += notUsedSkinFactor * static_cast<float>(row.powerkickAdd);
            }
            if (row.powerswingScaleAdd >= 1) {
                swing += static_cast<float>(row.powerswingScaleAdd) * 0.01f * notUsedSkinFactor;
            }
        }
    }
    skinAddedKickRateSummary = kick;
    skinAddedPowerswingEfficiencySummary = swing;
    skinAddedKickRate = RoundToTenth(kick);
    skinAddedPowerswingEfficiency = RoundToTenth(swing);
}

void Player::SetSkinAddedOtter() {
    if (!Linked()) {
        return;
    }
    float critical = 0.0f;
    float multiplier = 0.0f;
    const auto& rows = links->dm.otterDatas;
    const int32_t selected = links->dm.gameData.otterSkinNumber;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const OtterData& row = rows[i];
        if (static_cast<int32_t>(i) == selected) {
            critical += static_cast<float>(row.criticalAdd);
            multiplier += static_cast<float>(row.criticalPowerAdd) * 0.01f;
        } else if (Owned(links->dm.gameData.otterUnlock, i)) {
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

void Player::SetSkinAddedPlace() {
    if (!Linked()) {
        return;
    }
    float apple = 0.0f;
    float gold = 0.0f;
    const auto& rows = links->dm.placeDatas;
    const int32_t selected = links->dm.gameData.placeSkinNumber;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const PlaceData& row = rows[i];
        if (static_cast<int32_t>(i) == selected) {
            apple += row.addAppleDropRate;
            gold += row.addGoldRate;
        } else if (Owned(links->dm.gameData.placeUnlock, i) && row.addAppleDropRate > 0.0f) {
            apple += notUsedSkinFactor * row.addAppleDropRate;
            gold += notUsedSkinFactor * row.addGoldRate;
        }
    }
    skinAddAppDropRateSummary = apple;
    skinAddedGoldRateSummary = gold;
    skinAddedGoldRate = RoundToTenth(gold);
    const float defaultRate = links->gm.defaultApplDropRate;
    appleDropRate = defaultRate + RoundToTenth(apple);
}

void Player::ReloadStatusForCloudLoad() {
    if (!Linked()) {
        return;
    }
    DisableAuto();
    links->uIManager.AutoCircleStopRatate();
    SetSkin(links->dm.gameData.hewlingSkinNumber);
    InitStatus();
    InitFactor();
    SetSkinAddedAllStats();
}

void Player::StartBuffPower() {
    addBuffPower = true;
}

void Player::StopBuffPower() {
    addBuffPower = false;
}

void Player::StartBuffCritical() {
    addBuffCritical = 10.0f;
    RedrawStatusSheet();
}

void Player::StopBuffCritical() {
    addBuffCritical = 0.0f;
    RedrawStatusSheet();
}

void Player::StartBuffApple() {
    addBuffApple = 20.0f;
}

void Player::StopBuffApple() {
    addBuffApple = 0.0f;
}

int64_t Player::DisplayPowerForStatus() const {
    int64_t p = engine::SatMul(power, artifactPointPerPowerFactor);
    if (Linked() && links->dm.HasJuiceTime()) {
        p = engine::SatAdd(p, engine::MulTruncF(p, juicePowerFactor + artifactJuicePowerFactor));
    }
    const int64_t a = EvaluateAxe(axeIndex).result;
    const int64_t sum = engine::SatAdd(p, a);
    const float share = static_cast<float>(axeIndex + 1) * 0.01f;
    return engine::SatAdd(sum, engine::MulTruncF(sum, share));
}

float Player::DisplayCriticalForStatus() const {
    float rate = criticalRate;
    if (Linked() && links->dm.HasCookieTime()) {
        rate += cookieAddCiriticalFactor;
    }
    return rate + skinAddedCriticalRate + addBuffCritical;
}

float Player::DisplayCriticalEfficiencyForStatus() const {
    return criticalEfficiency + skinAddedCriticalEfficiency + comboEfficiency;
}

float Player::DisplayPowerSwingRateForStatus() const {
    return kickRate + skinAddedKickRate;
}

float Player::DisplayShockRateForStatus() const {
    return shockRate;
}

float Player::DisplayAppDropRateForStatus() const {
    return appleDropRate + addBuffApple;
}

float Player::DisplayPowerSwingAmplifyStatus() const {
    return powerSwingAmplifyRate + skinAddedPowerswingEfficiencySummary;
}

float Player::DisplayDoublePowerSwingRateStatus() const {
    return doublePowerSwingRate;
}
