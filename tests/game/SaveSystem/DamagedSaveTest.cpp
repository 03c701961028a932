// Damaged saves through the data manager's whole load: what the game keeps of each, the one warning that
// names what was mended, and the file as it was read kept beside the save.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <spdlog/sinks/ostream_sink.h>
#include <nlohmann/json.hpp>

#include "Manager/Singleton/NewGameSetup.h"
#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "engine/core/Log.h"
#include "tests/game/Manager/Singleton/DMTestRig.h"

namespace {

using Json = nlohmann::ordered_json;

// A long-played game on the rig's tables (11 upgrades, 5 achievements, 3 places, 2 hero skins, 2 otters,
// 6 axes, 3 coupons, 12 quests), every field holding a valid value that differs from a new game's.
GameData Played(const ContentTables& tables) {
    // Starting from a new game gives the arrays the lengths the tables call for. The language is 1
    // here and 3 in the fixture's newGame, so a lost language shows up as a change.
    GameData g = NewGameSetup::Make(tables, 1);
    g.termAgreement = true;
    // Large, but below the cap of 7,777,777,777,777,777,777 that the range test expects, so an
    // undamaged record is not clamped.
    g.twig = 5'000'000'000'000'000'000;
    g.earnedGold = 6'000'000'000'000'000'000;
    g.apple = 123;
    g.darkGem = 98'765'432'101;
    g.diamond = 48'210;
    g.juice = 12;
    g.cookie = 7;
    g.premiumRewardIndex = 5;
    g.premiumRewardDay = 1450;
    g.rewardIndex = 6;
    g.rewardDay = 1451;
    g.isEchoMode = 1;
    g.isBGM = 0;
    g.isSFX = 0;
    g.isShakeCam = 0;
    g.didReview = 1;
    for (std::size_t i = 0; i < g.upgradeLevels.size(); ++i) {
        // Gives 20 to 30 over the 11 upgrades, a different level in each row, so a value that
        // lands in the wrong row is noticed.
        g.upgradeLevels[i] = 20 + static_cast<int32_t>(i);
    }
    for (std::size_t i = 0; i < g.archievementDatas.size(); ++i) {
        ArchievementData& a = g.archievementDatas[i];
        a.count = 100 + static_cast<int32_t>(i);
        a.rewardedCount = 50;
        a.rewardUnit = 50;           // the table said 50 back then
        a.hasWeight = !a.hasWeight;  // and weighed them the other way
    }
    g.placeSkinNumber = 2;
    // The selected place, 2, is marked as owned here. A selection has to agree with its unlock
    // array, and the hewling and otter pairs below follow the same rule.
    g.placeUnlock = {1, 0, 1};
    g.hewlingSkinNumber = 1;
    g.hewlingUnlock = {1, 1};
    g.otterSkinNumber = 1;
    g.otterUnlock = {1, 1};
    g.playerGrade = 1207;
    g.selectedAxeNumber = 4;
    g.axeCounts = {2, 3, 0, 1, 5, 1};
    g.cooponUnlock = {1, 0, 1};
    g.AdditionalTwigRate = 0.5f;
    g.goldTreePoint = 640;
    g.otterAdventPoint = 21;
    g.juiceRemainingTime = 95;
    g.cookieRemainingTime = 7;
    g.speedRemainingTime = 310;
    // Doubles near this size are 128 apart and this number is not a multiple of 128, so reading it
    // through a double would change it.
    g.earnedGoldByGoldtree = 902'337'203'685'477'580;
    g.earnedGoldByOtter = 12'884'901'888;
    g.earnedAxeByOtter = 4211;
    g.earnedByArchievement = 18'305;
    g.questIndex = 7;
    // Assigning with the array's own size changes the values and keeps the length set by the
    // tables.
    g.questComplateCount.assign(g.questComplateCount.size(), 4);
    g.id = "p1";
    g.forestGrade = 88;
    g.infinityGrade = 4;
    g.infinityScore = 48'210'077;
    g.huntingPass = 14;
    g.selectedAxeSkinNumber = 3;
    g.huntingPassAdsPerDayCount = 1;
    g.refreshHuntingPassAdsPerDay = 1451;
    g.rateOverReward = 1;
    g.golemPass = 6;
    g.artifactCount = {3, 1, 0, 2, 1, 1, 0, 4, 1, 0, 0, 1};
    g.caveClear[0] = g.caveClear[1] = g.caveClear[2] = 1;
    g.caveCursor = 3;
    g.cardPass = 41;
    return g;
}

// The log lines written while it lives.
class LogCapture {
public:
    LogCapture() : sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(lines)) {
        // The sink joins those already on the shared logger, so normal log output goes on while
        // lines are captured.
        engine::Logger().sinks().push_back(sink);
    }
    ~LogCapture() {
        auto& sinks = engine::Logger().sinks();
        // Removes this sink alone, by pointer, before the members are destroyed. Left in place,
        // the logger would go on writing into a stream that no longer exists.
        std::erase(sinks, sink);
    }
    // A copy would share the sink, and the first of the two to be destroyed would stop the capture
    // for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines holding `text`.
    std::vector<std::string> With(const std::string& text) const {
        std::vector<std::string> found;
        // Searches a copy of what has been logged so far, so the capture can be queried repeatedly
        // and goes on collecting.
        std::istringstream in(lines.str());
        for (std::string line; std::getline(in, line);) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

private:
    // Declared before the sink, which keeps a reference to it: members are built in this order and
    // destroyed in reverse, so the stream outlives the sink's own use of it.
    std::ostringstream lines;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink;
};

std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    // Looks at the top level of the folder only, and in no promised order, so callers should not
    // rely on which name comes first when there are several.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that does not scan the rest of the name.
        if (name.rfind(prefix, 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// What one load of a save file gave.
struct Loaded {
    GameData record;
    std::vector<std::string> warnings;  // the "mended" lines
    std::vector<std::string> copies;    // the copies kept aside
    std::string copyBytes;              // the bytes of the first copy
    bool setAside = false;              // moved aside as unreadable
    bool savedAsLive = false;           // the first autosave holds the live record
};

Loaded LoadFile(const std::string& fileBytes) {
    DMRig rig;
    // The file has to be in place before rig.Load(), since the load is what reads and mends it.
    // Each call has its own rig, so cases do not share a live record.
    EXPECT_TRUE(rig.data->Write(SaveFile::kFileName, fileBytes).has_value());
    Loaded loaded;
    {
        // The capture ends with this block, so warnings logged during the later Step are not
        // counted as the load's.
        LogCapture log;
        rig.Load();
        loaded.warnings = log.With("mended");
    }
    // Copied before any further time passes, so the record shows what loading gave and not what
    // play did to it afterwards.
    loaded.record = rig.dm().gameData;
    // The prefix is Base64 for GameData, the save's own file name. The suffix tells a mended
    // save's copy from a file set aside as unreadable.
    loaded.copies = FilesStartingWith(rig.folder.Path(), "R2FtZURhdGE=.mended-");
    if (!loaded.copies.empty()) {
        // A copy that cannot be read gives an empty string, which then fails the comparison with
        // the file's bytes.
        loaded.copyBytes = rig.data->Read(loaded.copies.front()).value_or("");
    }
    loaded.setAside = !FilesStartingWith(rig.folder.Path(), "R2FtZURhdGE=.unreadable-").empty();
    // Long enough for the first autosave. The folder was listed before this, so the copies found
    // belong to the load.
    rig.Step(1.6);
    const std::optional<GameData> saved = rig.ReadSave();
    // Compares with the live record as it is now, not with loaded.record, because fields may have
    // changed during the 1.6 seconds. No readable save counts as false.
    loaded.savedAsLive = saved.has_value() && saved->SameStoredFields(rig.dm().gameData);
    return loaded;
}

// The value a field takes when a save cannot give it; a field that names a row of an array also loses
// its selection when that array falls back to a new game's (only its first row is owned).
void TakeNewGameValue(GameData& expected, const GameData& newGame, const std::string& field) {
    // Walks both records field by field together, so one generic lambda serves every field type. A
    // name that matches no stored field leaves the record as it was.
    GameData::VisitStoredFields(
        [&](const char* name, auto& value, const auto& fresh) {
            if (field == name) {
                value = fresh;
            }
        },
        expected, newGame);
    // The played game has place 2, hewling 1 and otter 1 selected, which a new game does not own.
    // A lost axeCounts has no such branch: the selected axe number is expected to stay.
    if (field == "placeUnlock") {
        expected.placeSkinNumber = 0;
    } else if (field == "hewlingUnlock") {
        expected.hewlingSkinNumber = 0;
    } else if (field == "otterUnlock") {
        expected.otterSkinNumber = 0;
    }
}

// A JSON value of another type than the field's.
Json WrongTypeFor(const Json& value) {
    if (value.is_string()) {
        return 5;
    }
    if (value.is_boolean()) {
        // A number in place of a boolean must be refused, even 1, which a lenient reader would
        // take as true.
        return 1;
    }
    if (value.is_array()) {
        // The JSON library turns a list of pairs with string keys into an object, so this is an
        // object with the key 0 and not a nested array.
        return Json{{"0", 1}};
    }
    // What is left in a save's top level is numbers, and text is the wrong type for those.
    return "x";
}

std::string Text(const GameData& g) {
    return GameDataJson::Write(g);
}

class DamagedSave : public ::testing::Test {
protected:
    // Declared first because the two records below are built from it, and members are initialised
    // in order of declaration.
    ContentTables tables = SmallTables();
    GameData played = Played(tables);
    // The rig's device is Japanese: a save without a language plays in Japanese.
    GameData newGame = NewGameSetup::Make(tables, 3);

    // Parses a fresh copy on each call, so the damage done for one case does not reach the next.
    Json PlayedJson() const { return Json::parse(GameDataJson::Write(played)); }

    // Loads the damaged text and checks that the game kept `expected`, that one warning names every
    // part of `named`, and that the file as written was kept aside first.
    void ExpectMended(const std::string& why, const Json& damaged, const GameData& expected,
                      const std::vector<std::string>& named) {
        // Names the case in each failure below, which matters because the tests call this helper
        // in loops.
        SCOPED_TRACE(why);
        const std::string file = Base64::Encode(damaged.dump());
        const Loaded loaded = LoadFile(file);
        EXPECT_TRUE(loaded.record.SameStoredFields(expected))
            << "kept:     " << Text(loaded.record) << "\nexpected: " << Text(expected);
        // Must stop here on a mismatch, since the loop below reads the first warning. The
        // assertion leaves only this helper, so the calling test goes on with its next case.
        ASSERT_EQ(loaded.warnings.size(), 1u) << "one warning line";
        for (const std::string& name : named) {
            // Looks for a part of the line, so the wording around the named faults can change
            // without breaking the tests.
            EXPECT_NE(loaded.warnings[0].find(name), std::string::npos) << loaded.warnings[0];
        }
        ASSERT_EQ(loaded.copies.size(), 1u);
        EXPECT_EQ(loaded.copyBytes, file) << "the copy is the file as it was read";
        EXPECT_FALSE(loaded.setAside) << "a mended file is not a lost one";
        EXPECT_TRUE(loaded.savedAsLive);
    }
};

TEST_F(DamagedSave, EachFieldOfTheWrongTypeTakesItsNewGameValueAndNothingElseChanges) {
    const Json sound = PlayedJson();
    // Loops over the sound save and damages a copy, so the container being iterated is not
    // modified. Each field gets a complete load of its own, and a newly stored field is covered
    // without editing the test.
    for (const auto& [key, value] : sound.items()) {
        Json damaged = sound;
        damaged[key] = WrongTypeFor(value);
        GameData expected = played;
        // The JSON key doubles as the field name that VisitStoredFields reports, which is what
        // lets one loop work out the expected record.
        TakeNewGameValue(expected, newGame, key);
        ExpectMended(key + " of the wrong type", damaged, expected, {key + " (wrong type)"});
    }
}

TEST_F(DamagedSave, EachMissingFieldTakesItsNewGameValueAndNothingElseChanges) {
    const Json sound = PlayedJson();
    for (const auto& [key, value] : sound.items()) {
        Json damaged = sound;
        // Removes the key altogether. The outcome is the same as for a wrong type, but the warning
        // has to say missing.
        damaged.erase(key);
        GameData expected = played;
        TakeNewGameValue(expected, newGame, key);
        ExpectMended("no " + key, damaged, expected, {key + " (missing)"});
    }
}

TEST_F(DamagedSave, AWrongEntryInAnArrayTakesThatEntrysNewGameValueOnly) {
    struct Case {
        const char* why;
        std::function<void(Json&)> damage;
        std::function<void(GameData&, const GameData&)> expect;  // (expected, new game)
        const char* named;
    };
    // Damage inside an array costs only that entry, or only one member of an achievement, while
    // its neighbours keep their played values. The fraction 2.5 counts as a wrong type and is not
    // rounded; the first axe falls back to 1 and the others to 0, as in a new game.
    const Case cases[] = {
        {"an upgrade level that is text", [](Json& s) { s["upgradeLevels"][3] = "twenty"; },
         [](GameData& g, const GameData&) { g.upgradeLevels[3] = 1; }, "upgradeLevels[3] (wrong type)"},
        {"an axe count that is null", [](Json& s) { s["axeCounts"][1] = nullptr; },
         [](GameData& g, const GameData&) { g.axeCounts[1] = 0; }, "axeCounts[1] (wrong type)"},
        {"the first axe count a fraction", [](Json& s) { s["axeCounts"][0] = 2.5; },
         [](GameData& g, const GameData&) { g.axeCounts[0] = 1; }, "axeCounts[0] (wrong type)"},
        {"an achievement that is a number", [](Json& s) { s["archievementDatas"][1] = 7; },
         [](GameData& g, const GameData& fresh) { g.archievementDatas[1] = fresh.archievementDatas[1]; },
         "archievementDatas[1] (wrong type)"},
        {"an achievement's weight as text", [](Json& s) { s["archievementDatas"][2]["hasWeight"] = "yes"; },
         [](GameData& g, const GameData& fresh) {
             // Played flips this flag from the table's value, so falling back to the new game's is
             // a visible change.
             g.archievementDatas[2].hasWeight = fresh.archievementDatas[2].hasWeight;
         },
         "archievementDatas[2].hasWeight (wrong type)"},
        {"an achievement without its unit", [](Json& s) { s["archievementDatas"][4].erase("rewardUnit"); },
         [](GameData& g, const GameData& fresh) {
             g.archievementDatas[4].rewardUnit = fresh.archievementDatas[4].rewardUnit;
         },
         "archievementDatas[4].rewardUnit (missing)"},
        {"a cave clear that is an object", [](Json& s) { s["caveClear"][2] = Json::object(); },
         [](GameData& g, const GameData&) { g.caveClear[2] = 0; }, "caveClear[2] (wrong type)"},
    };
    for (const Case& c : cases) {
        Json damaged = PlayedJson();
        c.damage(damaged);
        GameData expected = played;
        c.expect(expected, newGame);
        ExpectMended(c.why, damaged, expected, {c.named});
    }
}

TEST_F(DamagedSave, AValueOutOfRangeComesBackToTheNearestValidOne) {
    constexpr int64_t kMaxTwig = 7'777'777'777'777'777'777;
    struct Case {
        const char* why;
        std::function<void(Json&)> damage;
        std::function<void(GameData&)> expect;
        const char* named;
    };
    // A number of the right type is pulled to a limit and does not fall back to the new game's
    // value. The lower limit depends on the field: 1 for grades and upgrade levels, 0 for amounts
    // and counts. 1e30 is first cut to the largest 32-bit integer, which is why its warning reads
    // 2147483647 -> 35000. The overlong cave list loses its extra entry and otherwise stays as
    // played, so its expectation changes nothing.
    const Case cases[] = {
        {"grade -5", [](Json& s) { s["playerGrade"] = -5; }, [](GameData& g) { g.playerGrade = 1; },
         "playerGrade -5 -> 1"},
        {"grade 0", [](Json& s) { s["playerGrade"] = 0; }, [](GameData& g) { g.playerGrade = 1; },
         "playerGrade 0 -> 1"},
        {"grade 99,999,999", [](Json& s) { s["playerGrade"] = 99'999'999; },
         [](GameData& g) { g.playerGrade = 35'000; }, "playerGrade 99999999 -> 35000"},
        {"grade 10^30", [](Json& s) { s["playerGrade"] = 1e30; }, [](GameData& g) { g.playerGrade = 35'000; },
         "playerGrade 2147483647 -> 35000"},
        {"gold above its cap", [](Json& s) { s["twig"] = std::numeric_limits<int64_t>::max(); },
         [](GameData& g) { g.twig = kMaxTwig; }, "twig 9223372036854775807 -> 7777777777777777777"},
        {"negative gold", [](Json& s) { s["twig"] = -5; }, [](GameData& g) { g.twig = 0; }, "twig -5 -> 0"},
        {"negative earned gold", [](Json& s) { s["earnedGold"] = -1; }, [](GameData& g) { g.earnedGold = 0; },
         "earnedGold -1 -> 0"},
        {"negative apples", [](Json& s) { s["apple"] = -40; }, [](GameData& g) { g.apple = 0; },
         "apple -40 -> 0"},
        {"negative dark gems", [](Json& s) { s["darkGem"] = -1; }, [](GameData& g) { g.darkGem = 0; },
         "darkGem -1 -> 0"},
        {"negative gems", [](Json& s) { s["diamond"] = -3; }, [](GameData& g) { g.diamond = 0; },
         "diamond -3 -> 0"},
        {"negative juice", [](Json& s) { s["juice"] = -1; }, [](GameData& g) { g.juice = 0; },
         "juice -1 -> 0"},
        {"negative passes", [](Json& s) { s["huntingPass"] = -2; }, [](GameData& g) { g.huntingPass = 0; },
         "huntingPass -2 -> 0"},
        {"card passes past what an add leaves", [](Json& s) { s["cardPass"] = 5000; },
         [](GameData& g) { g.cardPass = 99; }, "cardPass 5000 -> 99"},
        {"the gold-tree gauge past full", [](Json& s) { s["goldTreePoint"] = 99'999; },
         [](GameData& g) { g.goldTreePoint = 1000; }, "goldTreePoint 99999 -> 1000"},
        {"a negative buff clock", [](Json& s) { s["speedRemainingTime"] = -10; },
         [](GameData& g) { g.speedRemainingTime = 0; }, "speedRemainingTime -10 -> 0"},
        {"a negative statistic", [](Json& s) { s["earnedGoldByOtter"] = -7; },
         [](GameData& g) { g.earnedGoldByOtter = 0; }, "earnedGoldByOtter -7 -> 0"},
        {"a negative best score", [](Json& s) { s["infinityScore"] = -1; },
         [](GameData& g) { g.infinityScore = 0; }, "infinityScore -1 -> 0"},
        {"a negative forest grade", [](Json& s) { s["forestGrade"] = -3; },
         [](GameData& g) { g.forestGrade = 1; }, "forestGrade -3 -> 1"},
        {"a negative upgrade level", [](Json& s) { s["upgradeLevels"][0] = -4; },
         [](GameData& g) { g.upgradeLevels[0] = 1; }, "upgradeLevels[0] -4 -> 1"},
        {"an upgrade level of 0", [](Json& s) { s["upgradeLevels"][5] = 0; },
         [](GameData& g) { g.upgradeLevels[5] = 1; }, "upgradeLevels[5] 0 -> 1"},
        {"a negative axe count", [](Json& s) { s["axeCounts"][1] = -2; },
         [](GameData& g) { g.axeCounts[1] = 0; }, "axeCounts[1] -2 -> 0"},
        {"a negative quest count", [](Json& s) { s["questComplateCount"][0] = -1; },
         [](GameData& g) { g.questComplateCount[0] = 0; }, "questComplateCount[0] -1 -> 0"},
        {"a negative artifact count", [](Json& s) { s["artifactCount"][0] = -7; },
         [](GameData& g) { g.artifactCount[0] = 0; }, "artifactCount[0] -7 -> 0"},
        {"a negative achievement count", [](Json& s) { s["archievementDatas"][0]["count"] = -9; },
         [](GameData& g) { g.archievementDatas[0].count = 0; }, "archievementDatas[0].count -9 -> 0"},
        {"a flag of 7", [](Json& s) { s["isBGM"] = 7; }, [](GameData& g) { g.isBGM = 1; }, "isBGM 7 -> 1"},
        {"an owned mark of 3", [](Json& s) { s["cooponUnlock"][1] = 3; },
         [](GameData& g) { g.cooponUnlock[1] = 1; }, "cooponUnlock[1] 3 -> 1"},
        {"a cave list longer than the maps", [](Json& s) { s["caveClear"].push_back(9); }, [](GameData&) {},
         "caveClear cut from 36 entries to 35"},
        {"a language of 9", [](Json& s) { s["language"] = 9; }, [](GameData& g) { g.language = 3; },
         "language 9 -> 3"},
    };
    for (const Case& c : cases) {
        Json damaged = PlayedJson();
        c.damage(damaged);
        GameData expected = played;
        c.expect(expected);
        ExpectMended(c.why, damaged, expected, {c.named});
    }
}

TEST_F(DamagedSave, SeveralMendedFieldsAreNamedInOneLine) {
    Json damaged = PlayedJson();
    // Digits inside a string are still the wrong type: the value is not parsed to 12 but becomes
    // the new game's 0.
    damaged["twig"] = "12";
    damaged.erase("axeCounts");
    damaged["playerGrade"] = -5;
    GameData expected = played;
    expected.twig = 0;
    expected.axeCounts = newGame.axeCounts;
    expected.playerGrade = 1;
    // One fault of each kind, wrong type, missing and out of range, must share a single warning
    // that also gives their number.
    ExpectMended("three faults", damaged, expected,
                 {"3 field(s)", "twig (wrong type)", "axeCounts (missing)", "playerGrade -5 -> 1"});
}

TEST_F(DamagedSave, WrappedOrUnpaddedBase64AndOldZeroGradesReadAsTheSameGameWithoutACopy) {
    const std::string text = GameDataJson::Write(played);
    const std::string file = Base64::Encode(text);
    std::string wrapped;
    for (std::size_t i = 0; i < file.size(); i += 76) {
        // The last piece may be shorter than 76, as substr stops at the end, and it gets a line
        // break too.
        wrapped.append(file.substr(i, 76)).append("\r\n");
    }
    Json zeroGrades = PlayedJson();
    // Zero is raised to 1 without a warning here, while the -3 in the range test is reported as
    // mended.
    zeroGrades["forestGrade"] = 0;  // saved before the mode existed: reads as 1
    zeroGrades["infinityGrade"] = 0;
    GameData zeroGradesLoaded = played;
    zeroGradesLoaded.forestGrade = 1;
    zeroGradesLoaded.infinityGrade = 1;
    struct Case {
        std::string why;
        std::string file;
        GameData expected;
    };
    std::vector<Case> cases = {
        {"wrapped every 76 characters", wrapped, played},
        {"forest and infinity grades of 0", Base64::Encode(zeroGrades.dump()), zeroGradesLoaded},
    };
    // Trailing spaces are still the same JSON; they walk the text through all three paddings.
    for (std::size_t spaces = 0; spaces < 3; ++spaces) {
        std::string unpadded = Base64::Encode(text + std::string(spaces, ' '));
        // Counts the equals signs at the end: in Zg== the last other character is at index 1, so 4
        // - 1 - 1 gives 2. Three consecutive text lengths give paddings of 0, 1 and 2 in some
        // order.
        const std::size_t padding = unpadded.size() - unpadded.find_last_not_of('=') - 1;
        unpadded.resize(unpadded.size() - padding);
        cases.push_back({"without its " + std::to_string(padding) + " padding characters", unpadded, played});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Loaded loaded = LoadFile(c.file);
        EXPECT_TRUE(loaded.record.SameStoredFields(c.expected)) << Text(loaded.record);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(loaded.warnings.empty()) << loaded.warnings.front();
        // These forms count as sound, so nothing may be kept aside, unlike in ExpectMended, which
        // demands exactly one copy.
        EXPECT_TRUE(loaded.copies.empty());
        EXPECT_FALSE(loaded.setAside);
    }
}

}  // namespace
