#pragma once

#include <filesystem>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "SaveSystem/Scriptable/GameTables.h"

// Every designer table of the game, read from <content>/tables/*.csv. Loading never throws: faults come back
// in `problems`, each pointing at a file and line, and the lists hold what could be read (a field that failed
// keeps its default, so row numbers stay right).
struct ContentTables : GameTables {
    // Limits the rest of the game relies on.
    static constexpr int kUpgradeRows = 11;        // upgrades 0..10 have fixed meanings
    static constexpr int kQuestRows = 71;          // quests 0..70, each counted by its own events
    static constexpr int kFixedArchievements = 4;  // felled targets, gold trees, apples, axe boxes
    static constexpr int kCaveRows = 35;           // one monster per cave map
    static constexpr int kCavePrizePickups = 50;   // pickups of one kind in a cave prize
    static constexpr int kArtifacts = 12;          // artifacts 0..11
    static constexpr int kAxeLabels = 104;         // grade labels "a" .. "cz"
    static constexpr int kAxeRowsWithDamage = 90;  // the damage rules give axe bonuses up to grade 89
    static constexpr int kRewardedCoupons = 23;    // coupon rows 0..22 carry a reward

    std::vector<ContentProblem> problems;

    bool Ok() const { return problems.empty(); }

    // Reads every table under contentDir/tables.
    static ContentTables Load(const std::filesystem::path& contentDir);
};
