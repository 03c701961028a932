/*
 * Runs RecordSanitizer::Sanitize on records whose values do not fit the game's tables and compares
 * the result with the record the game should run on. One table of cases drives the main test: each
 * case changes a new-game record in one way, and a second function makes the expected record from
 * the same base. SmallTables supplies the limits, which must agree with the array sizes of
 * NewGameRecord or undamaged records would be changed too. Two shorter tests cover a table row
 * with a unit of zero and a second run over a repaired record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "SaveSystem/RecordSanitizer.h"
#include "SaveTestRecords.h"

namespace {

// The tables of NewGameRecord: 3 upgrades, 2 achievements (units 10 and 5), 2 places, 2 hero skins,
// 2 otters, 3 axes, 2 coupons, 3 quests.
RecordLimits SmallTables() {
    RecordLimits limits;
    limits.upgradeRows = 3;
    limits.placeRows = 2;
    limits.hewlingRows = 2;
    limits.otterRows = 2;
    limits.axeRows = 3;
    limits.cooponRows = 2;
    limits.questRows = 3;
    // Holds one unit per achievement row, so its length also serves as the number of achievements
    // a record may keep.
    limits.archievementUnitCounts = {10, 5};
    // Differs from the 2 passed to NewGameRecord in the cases, so a language replaced by the
    // fallback can be told from one left alone.
    limits.fallbackLanguage = 3;
    // Lies below the int64_t maximum of about 9.22e18, which leaves room for test values above the
    // cap.
    limits.maxTwig = 7'777'777'777'777'777'777;
    return limits;
}

// Both functions start from NewGameRecord(2). An empty repair therefore means that the damaged
// fields must return to their new-game values, not that they keep the damage.
struct Case {
    const char* name;
    std::function<void(GameData&)> damage;  // what the outside record holds
    std::function<void(GameData&)> repair;  // what the game must run on instead (applied to the same base)
};

TEST(RecordSanitizer, BringsEveryIndexIntoItsTable) {
    // The top of a range depends on what the number means. An index into a table ends one below
    // the row count, so selectedAxeNumber 95 becomes 2 with three axes. A progress value may equal
    // the count, meaning all done: questIndex 3 and caveCursor 35 are kept. selectedAxeSkinNumber
    // also goes up to 3, because 0 stands for the equipped axe and the grades start at 1.
    const Case cases[] = {
        {"a sound record is left alone", [](GameData&) {}, [](GameData&) {}},
        {"language too high", [](GameData& g) { g.language = 5; }, [](GameData& g) { g.language = 3; }},
        {"language negative", [](GameData& g) { g.language = -1; }, [](GameData& g) { g.language = 3; }},
        {"language 0 takes the device language", [](GameData& g) { g.language = 0; },
         [](GameData& g) { g.language = 3; }},
        {"language 4 is kept", [](GameData& g) { g.language = 4; }, [](GameData& g) { g.language = 4; }},
        {"grade 0", [](GameData& g) { g.playerGrade = 0; }, [](GameData& g) { g.playerGrade = 1; }},
        {"grade negative", [](GameData& g) { g.playerGrade = -50; }, [](GameData& g) { g.playerGrade = 1; }},
        {"place past the table", [](GameData& g) { g.placeSkinNumber = 2; },
         [](GameData& g) { g.placeSkinNumber = 0; }},
        {"place negative", [](GameData& g) { g.placeSkinNumber = -1; },
         [](GameData& g) { g.placeSkinNumber = 0; }},
        {"place not owned", [](GameData& g) { g.placeSkinNumber = 1; },
         [](GameData& g) { g.placeSkinNumber = 0; }},
        {"owned place is kept",
         [](GameData& g) {
             g.placeSkinNumber = 1;
             // Setting the unlock entry is what makes the choice valid. Place 1 is inside the
             // table in the case before this one too, but goes back to 0 because its entry is 0.
             g.placeUnlock[1] = 1;
         },
         [](GameData& g) {
             g.placeSkinNumber = 1;
             g.placeUnlock[1] = 1;
         }},
        {"hero skin not owned", [](GameData& g) { g.hewlingSkinNumber = 1; },
         [](GameData& g) { g.hewlingSkinNumber = 0; }},
        {"hero skin far out", [](GameData& g) { g.hewlingSkinNumber = 1 << 30; },
         [](GameData& g) { g.hewlingSkinNumber = 0; }},
        {"otter skin not owned", [](GameData& g) { g.otterSkinNumber = 1; },
         [](GameData& g) { g.otterSkinNumber = 0; }},
        {"otter selected but its unlock array is missing",
         [](GameData& g) {
             g.otterSkinNumber = 1;
             // With no array, no row above 0 counts as owned, so the selection falls back to 0.
             // The repair leaves the array empty: ownership is not made up to fit the selection.
             g.otterUnlock.clear();
         },
         [](GameData& g) { g.otterUnlock.clear(); }},
        {"row 0 is always owned", [](GameData& g) { g.hewlingUnlock[0] = 0; }, [](GameData&) {}},
        {"axe past the table keeps the best grade there is", [](GameData& g) { g.selectedAxeNumber = 95; },
         [](GameData& g) { g.selectedAxeNumber = 2; }},
        {"axe negative", [](GameData& g) { g.selectedAxeNumber = -3; },
         [](GameData& g) { g.selectedAxeNumber = 0; }},
        {"axe look of the last grade is kept", [](GameData& g) { g.selectedAxeSkinNumber = 3; },
         [](GameData& g) { g.selectedAxeSkinNumber = 3; }},
        {"axe look past the table shows the equipped axe", [](GameData& g) { g.selectedAxeSkinNumber = 4; },
         [](GameData& g) { g.selectedAxeSkinNumber = 0; }},
        {"axe look negative", [](GameData& g) { g.selectedAxeSkinNumber = -1; },
         [](GameData& g) { g.selectedAxeSkinNumber = 0; }},
        {"every quest done is kept", [](GameData& g) { g.questIndex = 3; },
         [](GameData& g) { g.questIndex = 3; }},
        {"quest past the end", [](GameData& g) { g.questIndex = 40; }, [](GameData& g) { g.questIndex = 3; }},
        {"quest negative", [](GameData& g) { g.questIndex = -1; }, [](GameData& g) { g.questIndex = 0; }},
        {"every cave map cleared is kept", [](GameData& g) { g.caveCursor = 35; },
         [](GameData& g) { g.caveCursor = 35; }},
        {"cave cursor past the maps", [](GameData& g) { g.caveCursor = 36; },
         [](GameData& g) { g.caveCursor = 35; }},
        {"cave cursor negative", [](GameData& g) { g.caveCursor = -7; },
         [](GameData& g) { g.caveCursor = 0; }},
        {"a finished daily round is kept", [](GameData& g) { g.rewardIndex = g.premiumRewardIndex = 8; },
         [](GameData& g) { g.rewardIndex = g.premiumRewardIndex = 8; }},
        {"daily track past its slots",
         [](GameData& g) {
             // Slot numbers 0 to 7 are days still open and 8 is a finished round, so 9 is the
             // first value past the end.
             g.rewardIndex = 9;
             g.premiumRewardIndex = 1 << 30;
         },
         [](GameData& g) { g.rewardIndex = g.premiumRewardIndex = 8; }},
        {"daily track negative",
         [](GameData& g) {
             // Both tracks start at 0 in a new game, which is where negative values are brought.
             g.rewardIndex = -1;
             g.premiumRewardIndex = -40;
         },
         [](GameData&) {}},
        {"gold above the cap", [](GameData& g) { g.twig = std::numeric_limits<int64_t>::max(); },
         [](GameData& g) { g.twig = 7'777'777'777'777'777'777; }},
        {"gold just above the cap", [](GameData& g) { g.twig = 7'777'777'777'777'777'778; },
         [](GameData& g) { g.twig = 7'777'777'777'777'777'777; }},
        {"gold at the cap is kept, and earned gold has none",
         [](GameData& g) {
             // The cap is inclusive and applies to twig alone; earnedGold may hold the largest
             // int64_t and stay there.
             g.twig = 7'777'777'777'777'777'777;
             g.earnedGold = std::numeric_limits<int64_t>::max();
         },
         [](GameData& g) {
             g.twig = 7'777'777'777'777'777'777;
             g.earnedGold = std::numeric_limits<int64_t>::max();
         }},
        {"arrays longer than their tables are cut",
         [](GameData& g) {
             // Entries are dropped from the end and the first ones keep their places: five upgrade
             // levels with three rows become {4, 5, 6}. The artifact and cave arrays are cut to 12
             // and 35, sizes that SmallTables does not set.
             g.upgradeLevels = {4, 5, 6, 7, 8};
             g.axeCounts = {1, 0, 0, 9};
             g.questComplateCount = {1, 2, 3, 4};
             g.cooponUnlock = {1, 1, 1};
             g.placeUnlock = {1, 0, 1};
             g.artifactCount.assign(13, 1);
             g.caveClear.assign(40, 1);
             g.archievementDatas.push_back(savetest::Achievement(1, 1, 1, false));
         },
         [](GameData& g) {
             g.upgradeLevels = {4, 5, 6};
             g.axeCounts = {1, 0, 0};
             g.questComplateCount = {1, 2, 3};
             g.cooponUnlock = {1, 1};
             g.placeUnlock = {1, 0};
             g.artifactCount.assign(12, 1);
             g.caveClear.assign(35, 1);
         }},
        {"reward unit below 1 takes the row's unit",
         [](GameData& g) {
             // The base record already holds the units 10 and 5 from the table, so replacing 0 and
             // -4 with the rows' units leads back to it.
             g.archievementDatas[0].rewardUnit = 0;
             g.archievementDatas[1].rewardUnit = -4;
         },
         [](GameData&) {}},
        {"a stored reward unit is kept though the row changed",
         [](GameData& g) { g.archievementDatas[0].rewardUnit = 3; },
         [](GameData& g) { g.archievementDatas[0].rewardUnit = 3; }},
        {"currencies and counters stay as stored",
         [](GameData& g) {
             // None of these is used as an index here, and negative or very large amounts are
             // passed through. For twig this shows that the limit works from above only: -5 is not
             // raised to 0.
             g.twig = -5;
             g.diamond = -1;
             g.cardPass = 5000;
             g.goldTreePoint = 99999;
             g.archievementDatas[0].count = -9;
             g.forestGrade = 0;
         },
         [](GameData& g) {
             g.twig = -5;
             g.diamond = -1;
             g.cardPass = 5000;
             g.goldTreePoint = 99999;
             g.archievementDatas[0].count = -9;
             g.forestGrade = 0;
         }},
    };
    for (const Case& c : cases) {
        GameData record = savetest::NewGameRecord(2);
        c.damage(record);
        GameData expected = savetest::NewGameRecord(2);
        c.repair(expected);
        // Sanitize changes the record in place, so the damaged state has to be copied before the
        // call to be compared afterwards.
        const GameData asStored = record;
        const int changes = RecordSanitizer::Sanitize(record, SmallTables());
        EXPECT_TRUE(record.SameStoredFields(expected)) << c.name;
        // Holds in both directions: a repaired record must report at least one change, and one
        // that was already right must report none. The exact number is left open, since a single
        // case may damage several fields.
        EXPECT_EQ(changes == 0, asStored.SameStoredFields(expected))
            << c.name << ": the change count says whether anything changed";
    }
}

TEST(RecordSanitizer, RewardUnitFromAZeroRowIsStillAtLeastOne) {
    GameData record = savetest::NewGameRecord(2);
    record.archievementDatas[1].rewardUnit = 0;
    RecordLimits limits = SmallTables();
    // The row's own unit is unusable here, so taking it over is not enough and the result has to
    // be raised to 1. The first achievement keeps its stored 10.
    limits.archievementUnitCounts = {10, 0};
    RecordSanitizer::Sanitize(record, limits);
    EXPECT_EQ(record.archievementDatas[1].rewardUnit, 1);
}

// Repairs can depend on each other, as a selection depends on its unlock array. If one were made
// too early, it would leave something for the second run to change, and the count would not be 0.
TEST(RecordSanitizer, RunningTwiceChangesNothingMore) {
    GameData record = savetest::FullRecord();
    RecordSanitizer::Sanitize(record, SmallTables());
    GameData once = record;
    // The count alone could be wrong, so the record is also compared with the copy taken after the
    // first run.
    EXPECT_EQ(RecordSanitizer::Sanitize(record, SmallTables()), 0);
    EXPECT_TRUE(record.SameStoredFields(once));
}

}  // namespace
