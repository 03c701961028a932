// Waking, the new game, loading and carrying an old save over, the autosave and the cloud takeover.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DMTestRig.h"
#include "Manager/PlaceManager.h"
#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveSystem.h"
#include "Stage/StageBackdrop.h"

namespace {

// A record as an older version of the game would have saved it, with tables of these sizes.
GameData OldSave(const TableSizes& sizes) {
    GameData d;
    d.language = 1;
    d.playerGrade = 7;
    d.twig = 123'456'789'012;
    d.earnedGold = 999'999'999'999;
    d.diamond = 42;
    d.cardPass = 12;
    d.forestGrade = 5;
    d.infinityGrade = 3;
    d.infinityScore = 30'000'000;
    d.rewardDay = 300;
    d.id = "0";
    d.upgradeLevels.assign(static_cast<std::size_t>(sizes.upgrades), 0);
    for (int i = 0; i < sizes.upgrades; ++i) {
        // The levels run 20, 21, 22 and so on, so an entry carried to the wrong index shows up.
        // The achievement counts below climb from 100 for the same reason.
        d.upgradeLevels[static_cast<std::size_t>(i)] = 20 + i;
    }
    for (int i = 0; i < sizes.archievements; ++i) {
        ArchievementData a;
        a.count = 100 + i;
        a.rewardedCount = 50;
        a.rewardUnit = 50;  // the table said 50 back then
        a.hasWeight = true;
        d.archievementDatas.push_back(a);
    }
    d.placeUnlock.assign(static_cast<std::size_t>(sizes.places), 1);
    d.hewlingUnlock.assign(static_cast<std::size_t>(sizes.hewlings), 1);
    d.otterUnlock.assign(static_cast<std::size_t>(sizes.otters), 1);
    // Two of each axe differs from the 1 and 0 of a new game, so carried entries and newly filled
    // ones can be told apart.
    d.axeCounts.assign(static_cast<std::size_t>(sizes.axes), 2);
    d.cooponUnlock.assign(static_cast<std::size_t>(sizes.coupons), 1);
    d.questComplateCount.assign(static_cast<std::size_t>(sizes.quests), 4);
    d.questIndex = 1;
    d.placeSkinNumber = 1;
    return d;
}

TEST(DMLife, NewGameFromTheDeviceLanguageIsOnDiskBeforeTheFirstFrame) {
    struct Case {
        std::string locale;
        int32_t language;
    };
    // Languages without a translation of their own fall back to English, as the French locale does
    // here.
    for (const Case& c :
         std::vector<Case>{{"ja-JP", 3}, {"ko-KR", 1}, {"zh-CN", 4}, {"en-US", 2}, {"fr-FR", 2}}) {
        SCOPED_TRACE(c.locale);
        DMRig rig({}, c.locale);
        rig.Load();
        // No frame has run yet, so the file can only have been written during the load itself, not
        // by the save at the end of a frame.
        ASSERT_TRUE(rig.SaveExists());
        const std::optional<GameData> saved = rig.ReadSave();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->language, c.language);
        EXPECT_EQ(rig.dm().backupLang, c.language);
        EXPECT_EQ(rig.dm().langInfo, c.locale);
        // Dropping the first three characters removes the language and the dash: "ja-JP" leaves
        // "JP".
        EXPECT_EQ(rig.dm().countryCode, c.locale.substr(3));
        EXPECT_TRUE(saved->SameStoredFields(rig.dm().gameData));
    }
}

TEST(DMLife, NewGameRecordHoldsTheNewGameValuesSizedByTheTables) {
    const TableSizes sizes;
    DMRig rig(sizes);
    rig.Load();
    const GameData& d = rig.dm().gameData;
    // Upgrades start at level 1, not 0, which is also the value that a newly added upgrade takes
    // in an older save.
    EXPECT_EQ(d.upgradeLevels, std::vector<int32_t>(11, 1));
    ASSERT_EQ(d.archievementDatas.size(), 5u);
    for (std::size_t i = 0; i < d.archievementDatas.size(); ++i) {
        EXPECT_EQ(d.archievementDatas[i].count, 0);
        EXPECT_EQ(d.archievementDatas[i].rewardedCount, 0);
        EXPECT_EQ(d.archievementDatas[i].rewardUnit, rig.tables.archieveInitDatas[i].unitCount);
        EXPECT_EQ(d.archievementDatas[i].hasWeight, rig.tables.archieveInitDatas[i].hasWeight);
    }
    // In each of the unlock lists the first entry is owned from the start and the others are
    // locked. The axes follow the same pattern with a count of 1.
    EXPECT_EQ(d.placeUnlock, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(d.hewlingUnlock, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(d.otterUnlock, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(d.axeCounts, (std::vector<int32_t>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.cooponUnlock, std::vector<int32_t>(3, 0));
    EXPECT_EQ(d.questComplateCount, std::vector<int32_t>(12, 0));
    // The artifact and cave lists have fixed lengths of 12 and 35.
    EXPECT_EQ(d.artifactCount, std::vector<int32_t>(12, 0));
    EXPECT_EQ(d.caveClear, std::vector<int32_t>(35, 0));
    EXPECT_EQ(d.id, "0");
    EXPECT_EQ(d.playerGrade, 1);
    EXPECT_EQ(d.forestGrade, 1);
    EXPECT_EQ(d.infinityGrade, 1);
    EXPECT_EQ(d.rewardDay, 260);
    EXPECT_EQ(d.premiumRewardDay, 260);
    EXPECT_EQ(d.refreshHuntingPassAdsPerDay, 260);
    EXPECT_EQ(d.huntingPassAdsPerDayCount, 3);
    EXPECT_EQ(d.isBGM, 1);
    EXPECT_EQ(d.isSFX, 1);
    EXPECT_EQ(d.isShakeCam, 1);
    EXPECT_FALSE(d.termAgreement);
    // The first place is shown.
    ASSERT_NE(rig.placeManager->pd, nullptr);
    EXPECT_EQ(rig.placeManager->pd->PlaceSpriteDay, "place0_day");
    EXPECT_EQ(rig.backdrop->Shown(), "place0_day");
}

TEST(DMLife, AnAchievementRowWithoutAUnitStillPaysOutInSteps) {
    DMRig rig;
    // The unit is cleared before the load because the new record copies it from the table then. A
    // reward step of 0 would never move a claim forward, so 1 is stored instead.
    rig.tables.archieveInitDatas[2].unitCount = 0;
    rig.Load();
    EXPECT_EQ(rig.dm().gameData.archievementDatas[2].rewardUnit, 1);
}

TEST(DMLife, AnOlderSaveCarriesEveryArrayOverAndNewEntriesTakeTheirNewGameValues) {
    // Each of these sizes is smaller than in the current tables, so every list has to grow while
    // it is loaded.
    TableSizes older;
    older.upgrades = 10;
    older.archievements = 4;
    older.places = 2;
    older.hewlings = 1;
    older.otters = 1;
    older.axes = 4;
    older.coupons = 1;
    older.quests = 9;
    DMRig rig;  // the current, larger tables
    GameData old = OldSave(older);
    old.artifactCount.clear();  // from before artifacts and caves
    old.caveClear.clear();
    rig.WriteSave(old);
    rig.Load();

    const GameData& d = rig.dm().gameData;
    // The ten stored levels keep their places and the eleventh upgrade, unknown to the old save,
    // starts at 1.
    EXPECT_EQ(d.upgradeLevels, (std::vector<int32_t>{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 1}));
    ASSERT_EQ(d.archievementDatas.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Stored records keep their own unit and weight even though the table now says otherwise.
        EXPECT_EQ(d.archievementDatas[i].rewardUnit, 50);
        EXPECT_TRUE(d.archievementDatas[i].hasWeight);
        EXPECT_EQ(d.archievementDatas[i].count, 100 + static_cast<int32_t>(i));
    }
    // The fifth achievement was not in the save, so its unit, weight and count come from the
    // current table row and a new game.
    EXPECT_EQ(d.archievementDatas[4].rewardUnit, 14);
    EXPECT_EQ(d.archievementDatas[4].hasWeight, false);
    EXPECT_EQ(d.archievementDatas[4].count, 0);
    EXPECT_EQ(d.placeUnlock, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(d.hewlingUnlock, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(d.otterUnlock, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(d.axeCounts, (std::vector<int32_t>{2, 2, 2, 2, 0, 0}));
    EXPECT_EQ(d.cooponUnlock, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(d.questComplateCount, (std::vector<int32_t>{4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0}));
    EXPECT_EQ(d.artifactCount, std::vector<int32_t>(12, 0));
    EXPECT_EQ(d.caveClear, std::vector<int32_t>(35, 0));

    // Scalars as stored; the loaded game is not a new game.
    EXPECT_EQ(d.language, 1);
    EXPECT_EQ(d.playerGrade, 7);
    EXPECT_EQ(d.twig, 123'456'789'012);
    // The remembered previous gold starts out equal to the loaded gold, not at zero.
    EXPECT_EQ(rig.dm().beforeGold, 123'456'789'012);
    EXPECT_EQ(d.earnedGold, 999'999'999'999);
    EXPECT_EQ(d.diamond, 42);
    EXPECT_EQ(d.rewardDay, 300);
    EXPECT_EQ(d.questIndex, 1);
    EXPECT_EQ(d.forestGrade, 5);
    EXPECT_EQ(d.infinityScore, 30'000'000);
    // The selected place is shown.
    ASSERT_NE(rig.placeManager->pd, nullptr);
    EXPECT_EQ(rig.placeManager->pd->PlaceSpriteDay, "place1_day");
    EXPECT_EQ(rig.backdrop->Shown(), "place1_day");
}

TEST(DMLife, ShortArtifactAndCaveArraysAreFilledAndLongArraysCut) {
    // Here the save has more upgrades and axes than the tables, so those lists must shrink.
    TableSizes bigger;
    bigger.upgrades = 14;
    bigger.axes = 9;
    DMRig rig;
    GameData old = OldSave(bigger);
    old.artifactCount = {1, 0, 2};
    // Forty cleared caves are cut to the 35 that exist, while the three artifact counts above are
    // padded with zeros to twelve.
    old.caveClear.assign(40, 1);
    old.selectedAxeNumber = 8;  // a grade the table no longer has
    rig.WriteSave(old);
    rig.Load();
    const GameData& d = rig.dm().gameData;
    EXPECT_EQ(d.upgradeLevels.size(), 11u);
    EXPECT_EQ(d.axeCounts.size(), 6u);
    EXPECT_EQ(d.artifactCount, (std::vector<int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.caveClear, std::vector<int32_t>(35, 1));
    // Index 8 would point past the six remaining axes, so the selection moves to the last valid
    // index, 5.
    EXPECT_EQ(d.selectedAxeNumber, 5);
}

TEST(DMLife, StoredZeroGradesLoadAsOneAndAZeroUnitTakesTheRowsUnit) {
    DMRig rig;
    GameData old = OldSave({});
    old.forestGrade = 0;
    old.infinityGrade = 0;
    old.archievementDatas[3].rewardUnit = 0;  // would never let a claim loop end
    old.score = 77;                           // never loaded
    rig.WriteSave(old);
    rig.Load();
    const GameData& d = rig.dm().gameData;
    EXPECT_EQ(d.forestGrade, 1);
    EXPECT_EQ(d.infinityGrade, 1);
    // The unit comes from the table row of the same index, unlike a stored unit that is not zero,
    // which is kept even when the table disagrees.
    EXPECT_EQ(d.archievementDatas[3].rewardUnit, 13);
    EXPECT_EQ(d.score, 0);
}

TEST(DMLife, ALoadedRecordWithoutALanguageKeepsTheGameInTheDeviceLanguage) {
    DMRig rig({}, "zh-TW");
    GameData old = OldSave({});
    // Language 0 means that none is stored. Only this field is filled from the device (zh-TW gives
    // 4, the same as zh-CN); the rest loads as saved.
    old.language = 0;
    rig.WriteSave(old);
    rig.Load();
    EXPECT_EQ(rig.dm().gameData.language, 4);
    EXPECT_EQ(rig.dm().gameData.playerGrade, 7);
    EXPECT_EQ(rig.dm().gameData.twig, 123'456'789'012);
}

TEST(DMLife, CarryingTheLiveArraysOverThemselvesKeepsThem) {
    DMRig rig;
    rig.WriteSave(OldSave({}));
    rig.Load();
    DM& dm = rig.dm();
    // A full copy made before the call, since the call writes into the live record.
    const GameData before = dm.gameData;
    GameData& d = dm.gameData;
    // The arguments are the same lists that the call fills. A method that emptied or resized its
    // target before reading the source could lose the values here.
    dm.MoveToArrayDataFromJson(d.placeUnlock, d.hewlingUnlock, d.otterUnlock, d.axeCounts, d.cooponUnlock,
                               d.upgradeLevels, d.archievementDatas, d.questComplateCount);
    EXPECT_TRUE(d.SameStoredFields(before));
}

TEST(DMLife, AnUnreadableSaveIsKeptAsideAndTheGameStartsNew) {
    DMRig rig;
    ASSERT_TRUE(rig.data->Write(SaveFile::kFileName, "this is not a save").has_value());
    rig.Load();
    EXPECT_EQ(rig.dm().gameData.playerGrade, 1);
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(rig.folder.Path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, so this
        // works as a prefix test. The rest of the name varies and is not checked.
        if (name.rfind("R2FtZURhdGE=.unreadable-", 0) == 0) {
            ++asideCount;
            EXPECT_EQ(*rig.data->Read(name), "this is not a save");
        }
    }
    EXPECT_EQ(asideCount, 1);
    // The usual file name holds a readable record again, beside the one set aside.
    ASSERT_TRUE(rig.ReadSave());
}

TEST(DMLife, AutosaveWritesEveryOneAndAHalfSecondsEvenWithoutAChange) {
    DMRig rig;
    rig.Load();
    rig.Frame();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Deleting the file makes its return proof of a write in this round. Each round steps 1.52
        // seconds in all: 1.4 falls short of the period and the further 0.12 crosses it.
        rig.DeleteSave();
        rig.Step(1.4);
        EXPECT_FALSE(rig.SaveExists());
        rig.Step(0.12);
        EXPECT_TRUE(rig.SaveExists());
    }
}

TEST(DMLife, SavingTwiceWithoutAChangeGivesTheSameBytes) {
    DMRig rig;
    rig.Load();
    const std::optional<std::string> first = rig.SaveBytes();
    rig.Step(1.6);  // one autosave
    const std::optional<std::string> second = rig.SaveBytes();
    // Both reads must have found a file before they are dereferenced below. Equal bytes mean that
    // the written form depends on the record alone and not on when it was saved.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
}

TEST(DMLife, BrokenTablesStopTheGameWithoutTouchingTheSave) {
    DMRig rig;
    // The problem is added before the load, because that is when the tables are judged.
    rig.tables.problems.push_back({"tables/upgrades.csv", 3, "baseCost is not a number"});
    GameData old = OldSave({});
    rig.WriteSave(old);
    const std::optional<std::string> before = rig.SaveBytes();
    rig.Load();
    // Two seconds is longer than an autosave period, so the byte comparison below also covers the
    // autosave, which has to stay off when the tables are broken.
    rig.Step(2.0);
    EXPECT_FALSE(rig.dm().TablesReady());
    EXPECT_TRUE(rig.device.QuitRequested());
    EXPECT_EQ(rig.SaveBytes(), before);
}

// Starts each test from a loaded local game in which the device language (3), the player's choice
// (2) and the cloud record's language (4) all differ, so the tests can tell which one won. The
// local 5 gems likewise differ from those in any cloud record used here.
class DMCloud : public ::testing::Test {
protected:
    void SetUp() override {
        GameData local = OldSave({});
        local.language = 2;  // the player picked English on this Japanese device
        local.diamond = 5;
        rig.WriteSave(local);
        rig.Load();
        rig.Frame();
    }

    DMRig rig{{}, "ja-JP"};
};

TEST_F(DMCloud, ATextThatIsNotARecordChangesNothing) {
    const GameData before = rig.dm().gameData;
    // The last text is valid JSON with a known field but lacks the others, and it must be refused
    // too. Taking it would replace the whole game with a nearly empty record.
    for (const std::string text : {"", "{", "[1,2,3]", "not json", "{\"twig\":5}"}) {
        SCOPED_TRACE(text);
        SaveSystem::SetJsonToGameData(text);
    }
    rig.dm().LoadAllGameDataFromCloud(std::nullopt);
    // A restart comes 2.4 seconds after an accepted record, so after 3 seconds a load count of 1
    // shows that none was scheduled.
    rig.Step(3.0);
    EXPECT_TRUE(rig.dm().gameData.SameStoredFields(before));
    EXPECT_EQ(rig.LoadCount(), 1);
}

TEST_F(DMCloud, ACloudRecordIsSavedTheDeviceLanguageRestoredAndTheGameRestarts) {
    GameData cloud = OldSave({});
    cloud.language = 4;
    cloud.diamond = 777;
    cloud.playerGrade = 30;
    cloud.forestGrade = 0;
    int notices = 0;
    rig.dm().onCloudRestartNotice.Subscribe([&notices] { ++notices; });

    SaveSystem::SetJsonToGameData(GameDataJson::Write(cloud));
    // Saved at once, as it came.
    std::optional<GameData> saved = rig.ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->diamond, 777);
    EXPECT_EQ(saved->playerGrade, 30);
    // The grade of 0 is already mended in this first write, just as it would be in a normal load.
    EXPECT_EQ(saved->forestGrade, 1);

    // By 1.25 seconds the notice has been raised and the record written a second time with the
    // device language, while the restart is still to come.
    rig.Step(1.25);
    EXPECT_EQ(notices, 1);
    saved = rig.ReadSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->language, 3);  // the device's, not the cloud's nor the local choice
    EXPECT_EQ(rig.LoadCount(), 1);

    // This brings the time to 2.35 seconds, just short of the restart; the next 0.1 passes it.
    rig.Step(1.1);
    EXPECT_EQ(rig.LoadCount(), 1);
    rig.Step(0.1);  // 2.4 s after the load
    EXPECT_EQ(rig.LoadCount(), 2);
    // The restarted game loads what was written.
    EXPECT_EQ(rig.dm().gameData.diamond, 777);
    EXPECT_EQ(rig.dm().gameData.language, 3);
    EXPECT_EQ(rig.dm().gameData.playerGrade, 30);
}

TEST_F(DMCloud, ACloudRecordOutOfRangeIsMendedBeforeItIsSaved) {
    // One kind of damage: damage spoils a single field of a good record, and kept tells whether
    // the mended value is the expected one. Plain function pointers are enough because the lambdas
    // capture nothing.
    struct Case {
        const char* why;
        void (*damage)(GameData&);
        bool (*kept)(const GameData&);
    };
    // Gold below zero becomes 0 and a grade past the top becomes 35,000. The axe case also looks
    // at the neighbouring entry, so that mending one count cannot reset the whole list.
    const Case cases[] = {
        {"negative gold", [](GameData& g) { g.twig = -5; }, [](const GameData& g) { return g.twig == 0; }},
        {"a grade past the top", [](GameData& g) { g.playerGrade = 99'999'999; },
         [](const GameData& g) { return g.playerGrade == 35'000; }},
        {"a negative axe count", [](GameData& g) { g.axeCounts[2] = -3; },
         [](const GameData& g) { return g.axeCounts[2] == 0 && g.axeCounts[1] == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameData cloud = OldSave({});
        c.damage(cloud);
        SaveSystem::SetJsonToGameData(GameDataJson::Write(cloud));
        const std::optional<GameData> saved = rig.ReadSave();
        ASSERT_TRUE(saved);
        EXPECT_TRUE(c.kept(*saved));
        // The mended value has to reach both the file and the running game, or the two would
        // disagree until the restart.
        EXPECT_TRUE(c.kept(rig.dm().gameData));
        EXPECT_EQ(saved->diamond, 42) << "the rest of the cloud record is taken as it came";
    }
}

}  // namespace
