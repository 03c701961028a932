#pragma once

#include <filesystem>
#include <vector>

#include "SaveSystem/Scriptable/ArchieveInitData.h"
#include "SaveSystem/Scriptable/AxeData.h"
#include "SaveSystem/Scriptable/CodeData.h"
#include "SaveSystem/Scriptable/ContentProblem.h"
#include "SaveSystem/Scriptable/HewlingData.h"
#include "SaveSystem/Scriptable/OtterData.h"
#include "SaveSystem/Scriptable/PlaceData.h"
#include "SaveSystem/Scriptable/QuestData.h"
#include "SaveSystem/Scriptable/TargetData.h"
#include "SaveSystem/Scriptable/UpgradeData.h"

// Every designer table of the game, read from <content>/tables/*.csv. A row's position is its number
// everywhere (upgrade number, axe grade, quest number...). Loading never throws: faults come back in
// `problems`, each pointing at a file and line, and the lists hold what could be read (a field that
// failed keeps its default, so row numbers stay right).
struct ContentTables {
    // Limits the rest of the game relies on.
    static constexpr int kUpgradeRows = 11;        // upgrades 0..10 have fixed meanings
    static constexpr int kQuestRows = 71;          // quests 0..70, each counted by its own events
    static constexpr int kFixedArchievements = 4;  // felled targets, gold trees, apples, axe boxes
    static constexpr int kCaveRows = 35;           // one monster per cave map
    static constexpr int kAxeLabels = 104;         // grade labels "a" .. "cz"
    static constexpr int kAxeRowsWithDamage = 90;  // the damage rules give axe bonuses up to grade 89
    static constexpr int kRewardedCoupons = 23;    // coupon rows 0..22 carry a reward

    std::vector<UpgradeData> upgradeDatas;
    std::vector<TargetData> targetDatas;         // normal trees: row = player grade - 1
    std::vector<TargetData> endlessTargetDatas;  // trees beyond the normal list
    std::vector<TargetData> forestTargetDatas;   // forest monsters, repeating past the end
    std::vector<TargetData> caveTargetDatas;     // one per cave map, MaxHp is used as written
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

    std::vector<ContentProblem> problems;

    bool Ok() const { return problems.empty(); }

    // Reads every table under contentDir/tables.
    static ContentTables Load(const std::filesystem::path& contentDir);
};
