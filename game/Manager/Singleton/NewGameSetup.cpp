#include "Manager/Singleton/NewGameSetup.h"

#include <algorithm>
#include <vector>

#include "Manager/Singleton/DM.h"

ArchievementData NewGameSetup::FreshArchievement(const GameTables& tables, std::size_t row) {
    ArchievementData data;
    const ArchieveInitData& init = tables.archieveInitDatas[row];
    // A unit below 1 would keep the thresholds from ever growing.
    data.SetArchievementData(std::max(init.unitCount, 1), init.hasWeight);
    return data;
}

GameData NewGameSetup::Make(const GameTables& tables, int32_t language) {
    // Fields not set here (the daily track slots, echo mode, the review, the score) stay 0.
    GameData d;
    d.language = language;
    d.playerGrade = 1;
    d.isShakeCam = 1;
    d.isBGM = 1;
    d.isSFX = 1;
    d.premiumRewardDay = DM::kUnsetNetworkDay;
    d.rewardDay = DM::kUnsetNetworkDay;
    d.refreshHuntingPassAdsPerDay = DM::kUnsetNetworkDay;

    d.upgradeLevels.assign(tables.upgradeDatas.size(), 1);
    for (std::size_t i = 0; i < tables.archieveInitDatas.size(); ++i) {
        d.archievementDatas.push_back(FreshArchievement(tables, i));
    }
    d.placeUnlock.assign(tables.placeDatas.size(), 0);
    d.hewlingUnlock.assign(tables.HewlingDatas.size(), 0);
    d.otterUnlock.assign(tables.otterDatas.size(), 0);
    d.axeCounts.assign(tables.axeDatas.size(), 0);
    d.cooponUnlock.assign(tables.codeDatas.size(), 0);
    // The first place, hero skin and otter skin are owned, and one axe of grade 0 is held.
    for (std::vector<int32_t>* owned : {&d.placeUnlock, &d.hewlingUnlock, &d.otterUnlock, &d.axeCounts}) {
        if (!owned->empty()) {
            owned->front() = 1;
        }
    }
    d.questComplateCount.assign(tables.questDatas.size(), 0);
    d.id = "0";

    d.forestGrade = 1;
    d.infinityGrade = 1;
    d.huntingPassAdsPerDayCount = 3;
    d.artifactCount.assign(DM::kArtifactSlots, 0);
    d.caveClear.assign(DM::kCaveMaps, 0);
    return d;
}
