#pragma once

#include <vector>

#include "SaveSystem/Scriptable/ArchieveInitData.h"
#include "SaveSystem/Scriptable/AxeData.h"
#include "SaveSystem/Scriptable/CaveMapData.h"
#include "SaveSystem/Scriptable/CodeData.h"
#include "SaveSystem/Scriptable/HewlingData.h"
#include "SaveSystem/Scriptable/OtterData.h"
#include "SaveSystem/Scriptable/PlaceData.h"
#include "SaveSystem/Scriptable/QuestData.h"
#include "SaveSystem/Scriptable/TargetData.h"
#include "SaveSystem/Scriptable/UpgradeData.h"

// The designers' tables as the game reads them: written once by the loader and held as they are by the
// data manager. A row's position is its number everywhere (upgrade number, axe grade, quest number...).
struct GameTables {
    std::vector<UpgradeData> upgradeDatas;
    std::vector<TargetData> targetDatas;         // normal trees: row = player grade - 1
    std::vector<TargetData> endlessTargetDatas;  // trees beyond the normal list
    std::vector<TargetData> forestTargetDatas;   // forest monsters, repeating past the end
    std::vector<TargetData> caveTargetDatas;     // one per cave map, MaxHp is used as written
    std::vector<CaveMapData> caveMapDatas;       // one per cave map: its grade lock and prize
    std::vector<PlaceData> placeDatas;
    std::vector<HewlingData> HewlingDatas;
    std::vector<OtterData> otterDatas;
    std::vector<AxeData> axeDatas;
    std::vector<ArchieveInitData> archieveInitDatas;
    std::vector<CodeData> codeDatas;
    std::vector<QuestData> questDatas;

    // Looks of the spawner's own targets and the places the timed modes switch to.
    TargetData goldTreeData;
    TargetData crystalTreeData;
    TargetData infinityTowerData;
    PlaceData challengePlace;
    PlaceData forestPlace;
    PlaceData infinityPlace;
    PlaceData cavePlace;
    PlaceData caveBossPlace;
};
