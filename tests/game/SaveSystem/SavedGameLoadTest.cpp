// Saves from outside the run (the save file at start, a cloud text) through the whole game's load path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Manager/Singleton/DM.h"
#include "SaveSystem/SaveSystem.h"
#include "tests/support/Base64.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

// The fixture of a long-played game (Korean, grade 1207) as JSON.
ordered_json Veteran() {
    // The fixture is stored as Base64 text, like a real save file, and has to be decoded before it
    // can be parsed.
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/veteran.sav", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> json = test::Base64::Decode(file);
    // ASSERT cannot be used in a function that returns a value. The check is therefore an EXPECT,
    // and the "{}" below keeps the parse from throwing after a failed decode.
    EXPECT_TRUE(json.has_value());
    return ordered_json::parse(json.value_or("{}"));
}

// A search with rfind from position 0 matches only at the start of the name. Copies with another
// suffix, such as ".mended-", do not count as set aside.
bool AnyFileSetAside(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("R2FtZURhdGE=.unreadable-", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Boots on a Japanese device from this save and returns the record of the first autosave.
struct Booted {
    ordered_json record;
    bool setAside = false;
};
// A game that does not start gives a null record and setAside false. The callers' comparisons with
// numbers then fail, so a failed start cannot pass unnoticed.
Booted BootFrom(const ordered_json& save) {
    test::GameHarnessOptions options;
    options.locale = "ja-JP";
    options.saveJson = save.dump();
    test::GameHarness game(options);
    if (!game.Started()) {
        return {};
    }
    // The time has to pass before the file is read, because the record wanted is the one the game
    // writes back after loading.
    game.Advance(1.6);
    return {game.ReadSave().value_or(ordered_json()), AnyFileSetAside(game.DataDir())};
}

TEST(SavedGameLoad, ASaveLackingACoreFieldLoadsWithWhatItHas) {
    struct Case {
        const char* name;
        // Changes one field of the fixture. The lambdas below capture nothing, so they convert to
        // a plain function pointer.
        void (*damage)(ordered_json&);
        int playerGrade;
        int firstUpgradeLevel;
        int language;
    };
    // The untouched fixture has playerGrade 1207, first upgrade level 1840 and language 1. A lost
    // grade or level comes back as 1, and a lost language as 3, the number for the Japanese
    // device. Each row changes just the value of its own field.
    const Case cases[] = {
        {"no upgradeLevels", [](ordered_json& s) { s.erase("upgradeLevels"); }, 1207, 1, 1},
        {"upgradeLevels not an array",
         [](ordered_json& s) {
             // The nested braces build a JSON object with the key "0", not an array, so the level
             // inside it must not be taken.
             s["upgradeLevels"] = {{"0", 1840}};
         },
         1207, 1, 1},
        {"no playerGrade", [](ordered_json& s) { s.erase("playerGrade"); }, 1, 1840, 1},
        {"playerGrade a string", [](ordered_json& s) { s["playerGrade"] = "1207"; }, 1, 1840, 1},
        {"no language", [](ordered_json& s) { s.erase("language"); }, 1207, 1840, 3},
        {"language a string", [](ordered_json& s) { s["language"] = "ko"; }, 1207, 1840, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ordered_json save = Veteran();
        c.damage(save);
        const Booted booted = BootFrom(save);
        // A damaged field must not make the whole save count as unreadable, or the player would be
        // given a new game.
        EXPECT_FALSE(booted.setAside);
        EXPECT_EQ(booted.record["playerGrade"], c.playerGrade);
        EXPECT_EQ(booted.record["upgradeLevels"][0], c.firstUpgradeLevel);
        EXPECT_EQ(booted.record["language"], c.language);
        EXPECT_EQ(booted.record["diamond"], 48210) << "the rest of the game is the player's";
    }
}

TEST(SavedGameLoad, ALanguageOutsideOneToFourKeepsTheGameInTheDeviceLanguage) {
    // The values lie just below the range, just above it and well below zero. The expected 3
    // differs from the fixture's own 1, so it can only come from the device language.
    for (const int language : {0, 5, -7}) {
        SCOPED_TRACE(language);
        ordered_json save = Veteran();
        save["language"] = language;
        const Booted booted = BootFrom(save);
        EXPECT_FALSE(booted.setAside);
        EXPECT_EQ(booted.record["language"], 3);
        EXPECT_EQ(booted.record["playerGrade"], 1207) << "the player's game, not a new one";
    }
}

TEST(SavedGameLoad, DailyTrackIndicesLandOnTheirSlots) {
    struct Case {
        int stored;
        int loaded;
    };
    // The slots run from 0 to 8: 40 is brought down to 8, -3 is raised to 0, and 8 stays as the
    // highest valid index.
    for (const Case c : {Case{40, 8}, Case{-3, 0}, Case{8, 8}}) {
        SCOPED_TRACE(c.stored);
        ordered_json save = Veteran();
        save["rewardIndex"] = c.stored;
        save["premiumRewardIndex"] = c.stored;
        const Booted booted = BootFrom(save);
        EXPECT_EQ(booted.record["rewardIndex"], c.loaded);
        EXPECT_EQ(booted.record["premiumRewardIndex"], c.loaded);
    }
}

TEST(SavedGameLoad, GoldAboveTheCapLoadsAtTheCap) {
    ordered_json save = Veteran();
    // The largest 64-bit value is 9,223,372,036,854,775,807, which is above the cap of
    // 7,777,777,777,777,777,777. A sum added to it before the cap is applied would overflow.
    save["twig"] = std::numeric_limits<int64_t>::max();
    test::GameHarnessOptions options;
    options.saveJson = save.dump();
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Advance(1.6);
    EXPECT_EQ((*game.ReadSave())["twig"], 7'777'777'777'777'777'777);
    // Only twig was changed above, so this value comes from the fixture.
    EXPECT_EQ((*game.ReadSave())["earnedGold"], 7'777'777'777'777'777'777) << "earned gold as stored";
    EXPECT_EQ(game.NodeText("GoldText"), "7,777,777,777,777,777,777");
}

TEST(SavedGameLoad, ATwigRateInExponentFormIsSavedWithAPoint) {
    ordered_json save = Veteran();
    save["AdditionalTwigRate"] = 1e-05;
    test::GameHarnessOptions options;
    options.saveJson = save.dump();
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Advance(1.6);
    // The text itself is checked, since 1e-05 and 1.0e-05 parse to the same number and a parsed
    // record could not tell them apart.
    const std::optional<std::string> json = test::Base64::Decode(game.ReadSaveFile().value_or(""));
    ASSERT_TRUE(json.has_value());
    EXPECT_NE(json->find(R"("AdditionalTwigRate":1.0e-05,)"), std::string::npos) << *json;
}

TEST(SavedGameLoad, ACloudRecordWithLanguageZeroIsSavedInTheDeviceLanguage) {
    test::GameHarnessOptions options;
    options.locale = "ja-JP";
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    ordered_json cloud = Veteran();
    cloud["language"] = 0;
    // No time is advanced between this call and the read below, so the call itself has to put the
    // record in the file.
    SaveSystem::SetJsonToGameData(cloud.dump());
    // The file as it stands before the restart: a run ended here must still find the player's game.
    const std::optional<ordered_json> saved = game.ReadSave();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["language"], 3);
    EXPECT_EQ((*saved)["playerGrade"], 1207);
}

TEST(SavedGameLoad, SetLanguageTakesOnlyOneToFour) {
    test::GameHarness game;
    ASSERT_TRUE(game.Started());
    DM* dm = DM::inst;
    ASSERT_NE(dm, nullptr);
    // A valid language is set first, so each refused value has a known one to leave in place.
    dm->SetLanguage(4);
    for (const int32_t refused : {0, 5, -1, std::numeric_limits<int32_t>::min()}) {
        dm->SetLanguage(refused);
        EXPECT_EQ(dm->GetLanguage(), 4) << refused;
    }
    // The game runs one frame before the file is read, to show that the refused values did not
    // reach the save either.
    game.Step();
    EXPECT_EQ((*game.ReadSave())["language"], 4);
}

}  // namespace
