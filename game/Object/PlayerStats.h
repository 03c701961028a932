#pragma once

#include <cstdint>
#include <string>

#include "SaveSystem/Scriptable/AxeData.h"

class DM;
class GM;
struct PlayerLinks;

// The hero's stat sheet: every number behind a swing (upgrades, the axe, skins, artifacts, the otter's
// buffs) and the refreshes that re-read them when their sources change.
class PlayerStats {
public:
    void InitStatus(const PlayerLinks& links);
    void InitFactor(const GM& gm);
    void UpdateStatus(int32_t upgradeNumber, const DM& dm);
    void SetWeapon(const AxeData& axe, const DM& dm);
    void SetWeaponSprite(const DM& dm);
    void SetArtifactStat(const PlayerLinks& links);
    void SetSkinAddedAllStats(const PlayerLinks& links);
    void SetSkinAddedHewling(const DM& dm);
    void SetSkinAddedOtter(const DM& dm);
    void SetSkinAddedPlace(const PlayerLinks& links);
    // Redraws the status sheet when it is on the stage.
    static void RedrawStatusSheet(const GM& gm);

    // --- status sheet readings ---
    int64_t DisplayPowerForStatus(const DM& dm) const;
    float DisplayCriticalForStatus(const DM& dm) const;
    float DisplayPowerSwingRateForStatus() const { return kickRate + skinAddedKickRate; }
    float DisplayShockRateForStatus() const { return shockRate; }
    float DisplayAppDropRateForStatus() const { return appleDropRate + addBuffApple; }
    float DisplayPowerSwingAmplifyStatus() const {
        return powerSwingAmplifyRate + skinAddedPowerswingEfficiencySummary;
    }
    float DisplayDoublePowerSwingRateStatus() const { return doublePowerSwingRate; }
    // How many axes of a grade are held; 0 for a grade outside the record.
    static int32_t HeldAxes(const DM& dm, int32_t nAxeIndex);

    int64_t power = 0;
    float criticalRate = 0.0f;
    float criticalEfficiency = 0.0f;
    float kickRate = 0.0f;
    float powerSwingAmplifyRate = 0.0f;
    float doublePowerSwingRate = 0.0f;
    float EnhancedShockRate = 0.0f;
    float axeProficPercent = 0.0f;
    AxeData axeData;
    int32_t axeIndex = 0;
    float shockRate = 1.0f;
    float lightningLimit = 1.0f;
    std::string weaponSprite;  // the axe the hero holds

    float skinAddedKickRate = 0.0f;
    float skinAddedPowerswingEfficiency = 0.0f;
    float skinAddedCriticalRate = 0.0f;
    float skinAddedCriticalEfficiency = 0.0f;
    float appleDropRate = 1.5f;
    float skinAddedGoldRate = 0.0f;
    float skinAddAppDropRateSummary = 0.0f;
    float skinAddedKickRateSummary = 0.0f;
    float skinAddedGoldRateSummary = 0.0f;
    float skinAddedCriticalRateSummary = 0.0f;
    float skinAddedCriticalEfficiencySummary = 0.0f;
    float skinAddedPowerswingEfficiencySummary = 0.0f;

    float notUsedSkinFactor = 0.3f;
    float juicePowerFactor = 1.0f;
    float cookieAddCiriticalFactor = 10.0f;
    int32_t indexPerAxeDamage = 10;

    int32_t artifactDoublePowerSwingFactor = 2;
    int32_t artifactPointPerPowerFactor = 1;
    float artifactJuicePowerFactor = 0.0f;
    float artifactMaxCtirialChance = 0.0f;
    bool hasGoldenSton = false;

    // The otter's buffs.
    bool addBuffPower = false;
    float addBuffCritical = 0.0f;
    float addBuffApple = 0.0f;

    // Designer settings: a flat power bonus, and every swing also striking enhanced lightning.
    int64_t superPower = 0;
    bool superShock = false;
};
