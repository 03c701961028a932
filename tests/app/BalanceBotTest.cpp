// The balance bot: a simulated hour of real play checked against the save the game wrote, the same CSV from
// the same seed, and the command line's answers to bad requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BalanceBot.h"
#include "tests/support/Base64.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kSaveName = "R2FtZURhdGE=";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

test::ProcessResult Balance(const std::vector<std::string>& args) {
    std::vector<std::string> all{"balance"};
    all.insert(all.end(), args.begin(), args.end());
    return test::ProcessRunner::Run(LUMBRITH_BINARY, all,
                                    {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
}

// An hour of tapping from a fresh game: the last row of the CSV is what the game itself saved at the end.
TEST(BalanceBot, AnHoursLastRowIsTheGamesOwnSave) {
    test::TempFolder data("lumbrith-balance-hour");
    BalanceRunOptions options;
    options.hours = 1.0;
    options.strategy = BalanceStrategy::Tapper;
    options.seed = 1;
    options.dataDir = data.Path();
    const auto run = BalanceBot::Run(options);
    ASSERT_TRUE(run) << run.error();
    ASSERT_EQ(run->rows.size(), 60u);
    EXPECT_DOUBLE_EQ(run->simulatedSeconds, 3600.0);

    const auto decoded = test::Base64::Decode(ReadFile(data / kSaveName));
    ASSERT_TRUE(decoded) << "the save is not Base64";
    const auto save = nlohmann::json::parse(*decoded, nullptr, false);
    ASSERT_FALSE(save.is_discarded());

    const std::vector<std::string> csv = Split(BalanceBot::CsvText(run->rows), '\n');
    ASSERT_EQ(csv.size(), 62u);  // header, 60 rows, the empty piece after the last line break
    const std::vector<std::string> last = Split(csv[60], ',');
    ASSERT_EQ(last.size(), 14u) << csv[60];
    int64_t upgradeSum = 0;
    for (const auto& level : save["upgradeLevels"]) {
        upgradeSum += level.get<int64_t>();
    }
    int bestAxe = -1;
    const auto& axes = save["axeCounts"];
    for (size_t g = 0; g < axes.size(); ++g) {
        if (axes[g].get<int>() > 0) {
            bestAxe = static_cast<int>(g);
        }
    }
    EXPECT_EQ(last[0], "60");
    EXPECT_EQ(last[1], std::to_string(save["playerGrade"].get<int>()));
    EXPECT_EQ(last[2], std::to_string(save["twig"].get<int64_t>()));
    EXPECT_EQ(last[3], std::to_string(save["diamond"].get<int>()));
    EXPECT_EQ(last[4], std::to_string(save["apple"].get<int64_t>()));
    EXPECT_EQ(last[5], std::to_string(bestAxe));
    EXPECT_EQ(last[6], std::to_string(upgradeSum));
    int cavesCleared = 0;
    for (const auto& cleared : save["caveClear"]) {
        cavesCleared += cleared.get<int>() != 0 ? 1 : 0;
    }
    EXPECT_EQ(last[9], std::to_string(save["forestGrade"].get<int>()));
    EXPECT_EQ(last[10], std::to_string(save["infinityGrade"].get<int>()));
    EXPECT_EQ(last[11], std::to_string(cavesCleared));
    EXPECT_EQ(last[12], std::to_string(save["darkGem"].get<int64_t>()));
    EXPECT_EQ(last[13], std::to_string(save["questIndex"].get<int>()));
    // An hour of tapping climbs: the bot won challenges and bought levels through the panels.
    EXPECT_GT(save["playerGrade"].get<int>(), 1);
    EXPECT_GT(upgradeSum, 11);
    EXPECT_GT(run->challengesWon, 0);
    // It claims the first quests as they complete: past the juice and the cookies it had to trade for.
    EXPECT_GE(save["questIndex"].get<int>(), 9);

    // Minutes in order, fellings only ever adding up.
    int64_t felled = 0;
    for (size_t i = 0; i < run->rows.size(); ++i) {
        EXPECT_EQ(run->rows[i].minute, static_cast<int32_t>(i + 1));
        EXPECT_GE(run->rows[i].treesFelled, felled);
        felled = run->rows[i].treesFelled;
    }
    EXPECT_GT(felled, 0);
}

// The bot in the cave, from saves at grade 500: a hero strong enough enters map 0 through the cave's
// controls and clears it, and its prize lands; one too weak never tries, so nothing is lost.
TEST(BalanceBot, EntersTheCaveOnlyWhenItsDamageFellsTheGolem) {
    struct Case {
        const char* save;
        int64_t won;
        int32_t gems;
    };
    const Case cases[] = {{"cave-grade500.sav", 1, 5000}, {"cave-grade500-weak.sav", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        test::TempFolder data("lumbrith-balance-cave");
        // Every look already owned: the bot would otherwise spend the prize's gems on them.
        auto record = nlohmann::ordered_json::parse(*test::Base64::Decode(
            ReadFile(std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "saves" / c.save)));
        for (const char* owned : {"placeUnlock", "hewlingUnlock", "otterUnlock"}) {
            for (auto& row : record[owned]) {
                row = 1;
            }
        }
        std::ofstream(data / kSaveName, std::ios::binary) << test::Base64::Encode(record.dump());
        BalanceRunOptions options;
        options.hours = 3.0 / 60.0;
        options.strategy = BalanceStrategy::Tapper;
        options.seed = 1;
        options.dataDir = data.Path();
        const auto run = BalanceBot::Run(options);
        ASSERT_TRUE(run) << run.error();
        EXPECT_EQ(run->cavesWon, c.won);
        EXPECT_EQ(run->cavesLost, 0);
        EXPECT_EQ(run->milestones.firstCaveCleared.has_value(), c.won > 0);
        const auto save = nlohmann::json::parse(test::Base64::Decode(ReadFile(data / kSaveName)).value_or(""),
                                                nullptr, false);
        ASSERT_FALSE(save.is_discarded());
        EXPECT_EQ(save["caveClear"][0].get<int>(), c.won > 0 ? 1 : 0);
        EXPECT_EQ(save["caveCursor"].get<int>(), c.won > 0 ? 1 : 0);
        // The prize's gems, and whatever the challenges the bot also took paid.
        EXPECT_GE(save["diamond"].get<int>(), c.gems);
    }
}

// The same seed and strategy give the same CSV, byte for byte, for each strategy.
// The bot spends a held golem pass in the tower as soon as the stage lets it, and plays each run to its
// end: from the infinity-ready save both passes are run within two minutes and the best score is saved.
TEST(BalanceBot, GolemPassesAreSpentInTheTower) {
    test::TempFolder data("lumbrith-balance-infinity");
    std::filesystem::copy_file(std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "saves" / "infinity-ready.sav",
                               data.Path() / kSaveName);
    BalanceRunOptions options;
    options.hours = 0.04;
    options.strategy = BalanceStrategy::Tapper;
    options.seed = 1;
    options.dataDir = data.Path();
    const auto run = BalanceBot::Run(options);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->infinityRuns, 2);
    const nlohmann::json save =
        nlohmann::json::parse(test::Base64::Decode(ReadFile(data.Path() / kSaveName)).value_or("{}"));
    EXPECT_EQ(save.value("golemPass", -1), 0);
    EXPECT_GT(save.value("infinityScore", int64_t{0}), 10'000'000);
    // The stage came back each time: trees fall again after the runs.
    ASSERT_FALSE(run->rows.empty());
    EXPECT_GT(run->rows.back().treesFelled, 0);
}

// Gems in the purse: the bot's first look-in buys the cheapest looks they pay for and wears them.
TEST(BalanceBot, GemsBuyTheCheapestLooksAndTheyAreWorn) {
    test::TempFolder data("lumbrith-balance-skins");
    auto record = nlohmann::ordered_json::parse(*test::Base64::Decode(
        ReadFile(std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "saves/skins-800gems.sav")));
    // 800 gems: place 1 for 300, then hero skin 1 for 500; the cheapest otter skin (800) is then too dear.
    std::ofstream(data.Path() / kSaveName, std::ios::binary) << test::Base64::Encode(record.dump());
    BalanceRunOptions options;
    options.hours = 1.0 / 60.0;
    options.strategy = BalanceStrategy::Tapper;
    options.dataDir = data.Path();
    const auto run = BalanceBot::Run(options);
    ASSERT_TRUE(run) << run.error();
    const auto decoded = test::Base64::Decode(ReadFile(data.Path() / kSaveName));
    ASSERT_TRUE(decoded);
    const auto save = nlohmann::ordered_json::parse(*decoded);
    EXPECT_EQ(save["placeUnlock"][1], 1);
    EXPECT_EQ(save["placeSkinNumber"], 1);
    EXPECT_EQ(save["hewlingUnlock"][1], 1);
    EXPECT_EQ(save["hewlingSkinNumber"], 1);
    EXPECT_EQ(save["otterUnlock"][1], 0);
    EXPECT_EQ(save["otterSkinNumber"], 0);
}

TEST(BalanceBot, TheSameSeedGivesTheSameCsv) {
    for (const char* strategy : {"tapper", "idler"}) {
        SCOPED_TRACE(strategy);
        test::TempFolder folder("lumbrith-balance-twice");
        std::vector<std::string> csvs;
        for (const char* name : {"first.csv", "second.csv"}) {
            const auto result = Balance({"--simulate", "0.2", "--strategy", strategy, "--seed", "5", "--csv",
                                         (folder / name).string()});
            ASSERT_EQ(result.exitCode, 0) << result.err;
            EXPECT_NE(result.out.find("simulated seconds per wall second"), std::string::npos) << result.out;
            csvs.push_back(ReadFile(folder / name));
        }
        EXPECT_EQ(Split(csvs[0], '\n').front(),
                  "minute,grade,gold,gems,apples,best_axe,upgrade_levels_sum,trees_felled,seconds_per_tree,"
                  "forest_grade,infinity_grade,caves_cleared,dark_gems,quest_index");
        EXPECT_EQ(Split(csvs[0], '\n').size(), 14u);  // header, 12 minutes, the end of the last line
        EXPECT_EQ(csvs[0], csvs[1]);
    }
}

TEST(BalanceBot, ThePlotIsAPictureOfTheRun) {
    test::TempFolder folder("lumbrith-balance-plot");
    const auto result = Balance({"--simulate", "0.1", "--seed", "2", "--csv", (folder / "run.csv").string(),
                                 "--plot", (folder / "run.png").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string png = ReadFile(folder / "run.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The header's size: 1280 x 720, big-endian after "IHDR".
    auto word = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 1280);
    EXPECT_EQ(word(20), 720);
}

TEST(BalanceBot, BadRequestsAreRefusedBeforeAnyPlay) {
    test::TempFolder folder("lumbrith-balance-bad");
    const std::string csv = (folder / "x.csv").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--simulate", "0", "--csv", csv}, "hours above 0"},
        {{"--simulate", "-1", "--csv", csv}, "hours above 0"},
        {{"--simulate", "two", "--csv", csv}, "hours above 0"},
        {{"--simulate", "10000", "--csv", csv}, "hours above 0"},
        {{"--simulate", "1"}, "needs --csv"},
        {{"--simulate", "1", "--csv", csv, "--strategy", "sleeper"}, "unknown strategy \"sleeper\""},
        {{"--simulate", "1", "--csv", csv, "--seed", "x1"}, "--seed takes a whole number"},
        {{"--simulate", "1", "--csv", csv, "--speed", "2"}, "unknown argument \"--speed\""},
        {{"--simulate", "1", "--csv"}, "--csv needs a value"},
        {{"--simulate", "1", "--csv", (folder / "no" / "such" / "x.csv").string()}, "cannot write the CSV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const auto result = Balance(c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

}  // namespace
