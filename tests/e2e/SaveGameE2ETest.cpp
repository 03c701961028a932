// The save file of the whole headless game: the new game on disk, the autosave, old and broken saves.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveSystem.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "SaveSystem/Serialized/GameData.h"
#include "tests/support/Base64.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::ordered_json;

// The tables are loaded on the first call and shared from then on. Sizes taken from them let the
// expected records follow the shipped content when rows are added.
const ContentTables& Tables() {
    static const ContentTables tables = ContentTables::Load(LUMBRITH_CONTENT_DIR);
    return tables;
}

// Marks just the first row as owned: 3 rows give {1, 0, 0}. An empty table gives an empty list,
// and the check keeps the write from going out of bounds.
std::vector<int32_t> FirstOwned(std::size_t rows) {
    std::vector<int32_t> v(rows, 0);
    if (!v.empty()) {
        v[0] = 1;
    }
    return v;
}

// The record a new game on a device of this language must hold, sized by the shipped tables.
GameData NewGameRecord(int32_t language) {
    const ContentTables& t = Tables();
    // Fields not assigned below keep the defaults of GameData. If the game starts a new field at
    // another value, it has to be set here too, or the full comparison in the first test fails.
    GameData d;
    d.language = language;
    d.playerGrade = 1;
    d.isBGM = d.isSFX = d.isShakeCam = 1;
    d.premiumRewardDay = d.rewardDay = d.refreshHuntingPassAdsPerDay = 260;
    d.upgradeLevels.assign(t.upgradeDatas.size(), 1);
    for (const ArchieveInitData& row : t.archieveInitDatas) {
        ArchievementData a;
        // A unit count of 0 or less becomes 1, while 50 stays 50, so the expected reward unit is
        // at least 1.
        a.rewardUnit = std::max(row.unitCount, 1);
        a.hasWeight = row.hasWeight;
        d.archievementDatas.push_back(a);
    }
    d.placeUnlock = FirstOwned(t.placeDatas.size());
    d.hewlingUnlock = FirstOwned(t.HewlingDatas.size());
    d.otterUnlock = FirstOwned(t.otterDatas.size());
    d.axeCounts = FirstOwned(t.axeDatas.size());
    d.cooponUnlock.assign(t.codeDatas.size(), 0);
    d.questComplateCount.assign(t.questDatas.size(), 0);
    d.id = "0";
    d.forestGrade = 1;
    d.infinityGrade = 1;
    d.huntingPassAdsPerDayCount = 3;
    d.artifactCount.assign(12, 0);
    d.caveClear.assign(35, 0);
    return d;
}

// Reads in binary mode so that no line ends are converted. A file that cannot be opened gives an
// empty string, which callers cannot tell from an empty file.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SaveGame, NewGameRunForThreeSecondsLeavesExactlyTheNewGameRecord) {
    // The expected array sizes come from these tables, so comparing anything is pointless if they
    // did not load.
    ASSERT_TRUE(Tables().Ok());
    test::TempFolder dir("lumbrith-e2e-save");
    const test::ProcessResult run =
        test::ProcessRunner::Run(LUMBRITH_BINARY,
                                 {"--headless", "--seconds", "3", "--locale", "ja-JP", "--seed", "5",
                                  "--data-dir", dir.Path().string()},
                                 {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string file = ReadWhole(dir / "R2FtZURhdGE=");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find('\n'), std::string::npos);
    const std::optional<std::string> json = test::Base64::Decode(file);
    ASSERT_TRUE(json);
    // Compares text, so field order and number format count as well as values. The 3 in the
    // expected record is the language for the ja-JP locale passed above.
    EXPECT_EQ(*json, GameDataJson::Write(NewGameRecord(3)));

    const ordered_json record = ordered_json::parse(*json);
    // The comparison above uses GameDataJson::Write for the expected side, so a field dropped from
    // that writer could go unnoticed there. The literal count and the first and last keys catch it
    // here.
    ASSERT_EQ(record.size(), 57u);
    EXPECT_EQ(record.begin().key(), "termAgreement");
    EXPECT_EQ((--record.end()).key(), "cardPass");
    EXPECT_EQ(record["language"], 3);
    EXPECT_EQ(record["rewardDay"], 260);
    EXPECT_EQ(record["upgradeLevels"].size(), Tables().upgradeDatas.size());
    EXPECT_EQ(record["questComplateCount"].size(), Tables().questDatas.size());
}

TEST(SaveGame, AutosaveWritesEveryOneAndAHalfSecondsAndUnchangedSavesAreByteIdentical) {
    test::GameHarnessOptions options;
    options.locale = "ja-JP";
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    const std::optional<std::string> first = game.ReadSaveFile();
    ASSERT_TRUE(first);  // written before the first frame of play
    const std::filesystem::path save = game.DataDir() / "R2FtZURhdGE=";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // With the file removed, its return shows that a new save was written. The two checks
        // enclose the 1.5 second interval: nothing after 1.4 seconds, a file after 1.55.
        std::filesystem::remove(save);
        game.Advance(1.4);
        EXPECT_FALSE(std::filesystem::exists(save));
        game.Advance(0.15);
        EXPECT_TRUE(std::filesystem::exists(save));
    }
    const std::optional<std::string> again = game.ReadSaveFile();
    ASSERT_TRUE(again);
    // Nobody plays during these 4.65 seconds, so the last autosave must match the one from boot. A
    // saved value that moves with time, such as a clock, would break this.
    EXPECT_EQ(*again, *first);
}

TEST(SaveGame, AnUnreadableSaveIsKeptAsideAndTheGameStartsNew) {
    test::GameHarnessOptions options;
    options.locale = "ko-KR";
    // Percent signs and spaces are not in the Base64 alphabet, so decoding already fails before
    // any JSON is parsed.
    options.saveFile = "%%% not base64 %%%";
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Advance(0.1);

    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.DataDir())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("R2FtZURhdGE=.unreadable-", 0) == 0) {
            ++kept;
            // Only the length of the date and time suffix is compared; the letters are
            // placeholders and the digits are not checked.
            EXPECT_EQ(name.size(), std::string("R2FtZURhdGE=.unreadable-YYYYMMDD-HHMMSS").size());
            EXPECT_EQ(ReadWhole(entry.path()), "%%% not base64 %%%");
        }
    }
    EXPECT_EQ(kept, 1);
    const std::optional<ordered_json> record = game.ReadSave();
    ASSERT_TRUE(record);
    // The ko-KR locale gives language 1, where ja-JP gave 3, so the replacement record takes its
    // language from the device.
    EXPECT_EQ((*record)["language"], 1);
    EXPECT_EQ((*record)["playerGrade"], 1);
}

TEST(SaveGame, AnOlderShorterSaveLoadsWithEveryArrayCarriedOver) {
    // Starts from a complete record and then changes it, so whatever is not touched below is valid
    // and any difference comes from these edits.
    ordered_json old = ordered_json::parse(GameDataJson::Write(NewGameRecord(2)));
    old["playerGrade"] = 9;
    // Too large for 32 bits, so the value survives only if it stays 64-bit through loading and
    // saving.
    old["twig"] = 5'000'000'000'000LL;
    old["forestGrade"] = 0;
    old["upgradeLevels"] = {40, 30, 20};
    old["axeCounts"] = {3, 2};
    // The outer braces make an array and the next pair its single object, an old save with one
    // achievement row.
    old["archievementDatas"] = {
        {{"count", 70}, {"rewardedCount", 50}, {"rewardUnit", 50}, {"hasWeight", true}}};
    old["questComplateCount"] = {1, 2};
    // These two fields are absent altogether, not just short, and must come back at full length
    // filled with zeros.
    old.erase("artifactCount");
    old.erase("caveClear");
    test::GameHarnessOptions options;
    options.saveJson = old.dump();
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    // The checks below read the file, so the loaded record has to be written back first. 1.6
    // seconds is just past the 1.5 second interval.
    game.Advance(1.6);  // one autosave

    const std::optional<ordered_json> record = game.ReadSave();
    ASSERT_TRUE(record);
    const ordered_json& r = *record;
    EXPECT_EQ(r["playerGrade"], 9);
    EXPECT_EQ(r["twig"], 5'000'000'000'000LL);
    EXPECT_EQ(r["forestGrade"], 1);
    ASSERT_EQ(r["upgradeLevels"].size(), Tables().upgradeDatas.size());
    EXPECT_EQ(r["upgradeLevels"][0], 40);
    EXPECT_EQ(r["upgradeLevels"][2], 20);
    // Index 2 is the last level from the old save and index 3 the first one filled in. The filler
    // is the new-game value of the array: 1 for upgrades, 0 for axes.
    EXPECT_EQ(r["upgradeLevels"][3], 1);
    ASSERT_EQ(r["axeCounts"].size(), Tables().axeDatas.size());
    EXPECT_EQ(r["axeCounts"][1], 2);
    EXPECT_EQ(r["axeCounts"][2], 0);
    ASSERT_EQ(r["archievementDatas"].size(), Tables().archieveInitDatas.size());
    EXPECT_EQ(r["archievementDatas"][0]["rewardUnit"], 50);
    EXPECT_EQ(r["archievementDatas"][0]["hasWeight"], true);
    // Achievement rows beyond the old save take their unit from the table by the same rule as in
    // NewGameRecord, with a count of 0.
    EXPECT_EQ(r["archievementDatas"][1]["rewardUnit"], std::max(Tables().archieveInitDatas[1].unitCount, 1));
    EXPECT_EQ(r["archievementDatas"][1]["count"], 0);
    ASSERT_EQ(r["questComplateCount"].size(), Tables().questDatas.size());
    EXPECT_EQ(r["questComplateCount"][1], 2);
    EXPECT_EQ(r["artifactCount"], ordered_json(std::vector<int>(12, 0)));
    EXPECT_EQ(r["caveClear"], ordered_json(std::vector<int>(35, 0)));
}

TEST(SaveGame, ACloudRecordReplacesTheGameWhichRestartsOnItInTheDeviceLanguage) {
    test::GameHarnessOptions options;
    options.locale = "ja-JP";
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Advance(0.5);

    // Text that is no record changes nothing and restarts nothing.
    SaveSystem::SetJsonToGameData("{\"playerGrade\":");
    // Longer than the 2.5 seconds within which the valid record below causes its restart, so a
    // restart wrongly scheduled here would show in the load count.
    game.Advance(3.0);
    EXPECT_EQ(game.engine().GetScene().LoadCount(), 1);
    EXPECT_EQ((*game.ReadSave())["playerGrade"], 1);

    // The record says language 1 while the device is ja-JP. The 3 expected at the end shows that
    // the device language wins, while grade and diamonds are kept.
    GameData cloud = NewGameRecord(1);
    cloud.playerGrade = 12;
    cloud.diamond = 900;
    SaveSystem::SetJsonToGameData(GameDataJson::Write(cloud));
    // No time has been advanced since the call, so the record must reach the disk at once and not
    // with the next autosave.
    EXPECT_EQ((*game.ReadSave())["diamond"], 900);
    // The restart is delayed: the load count is still 1 after 2.3 seconds and becomes 2 by 2.5.
    game.Advance(2.3);
    EXPECT_EQ(game.engine().GetScene().LoadCount(), 1);
    game.Advance(0.2);
    EXPECT_EQ(game.engine().GetScene().LoadCount(), 2);
    const std::optional<ordered_json> record = game.ReadSave();
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["language"], 3);
    EXPECT_EQ((*record)["playerGrade"], 12);
    EXPECT_EQ((*record)["diamond"], 900);
}

}  // namespace
