/*
 * Runs the built executable's check-content command and judges its exit code and printed lines,
 * and calls PayoutCheck directly to try boundary values on tables built in memory. CheckContent
 * starts the command through a shell pipe, collects what it prints and returns both in a Run. The
 * tests on the content-broken fixture share one folder, so its line numbers and values must stay
 * in step with the messages expected here. Exit code 0 goes with a "content ok" summary, 1 with
 * problem lines.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/PayoutCheck.h"

namespace {

struct Run {
    // Stays -1 when the pipe can't be opened, which matches neither the 0 nor the 1 the tests
    // expect.
    int exitCode = -1;
    std::string out;
};

// Runs the real executable, as a designer would from the repository root.
Run CheckContent(const std::string& args) {
    const std::string command = std::string(LUMBRITH_BINARY) + " check-content " + args + " 2>/dev/null";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    // Reading until fread returns 0 drains the pipe before pclose waits, so a long report can't
    // block the child on a full pipe. The buffer has no terminator, hence the append by count.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code; a run ended by a signal has no exit code and
    // becomes -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CheckContentTool, PassesOnTheShippedContent) {
    const auto run = CheckContent("");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // rfind from position 0 can match only at the very start, so the summary must come first. The
    // count is part of the text: adding an upgrade to the shipped content changes it.
    EXPECT_EQ(run.out.rfind("content ok: 11 upgrades,", 0), 0u) << run.out;
}

TEST(CheckContentTool, FailsOnBrokenRowsWithOneLinePerProblem) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const auto run = CheckContent("--content " + dir.string());
    EXPECT_EQ(run.exitCode, 1);
    const auto tables = (dir / "tables").string();
    EXPECT_NE(run.out.find(tables + "/upgrades.csv:4: 'baseCost' must be a whole number, not 'lots'\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(tables + "/axes.csv:92: too many rows"), std::string::npos) << run.out;
    // A picture the tables name but the folder lacks, and a dashed stroke.
    EXPECT_NE(
        run.out.find(tables + "/places.csv:2: 'PlaceSpriteDay' names sprites/places/sunny_meadow_day.svg, "
                              "which is not in the content folder\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find((dir / "sprites/ui/dashed_ring.svg").string() + ":3: stroke-dasharray:"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("content ok"), std::string::npos);
}

TEST(CheckContentTool, RefusesMaximumsThatKeepTheOverLimitRewardAway) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const auto run = CheckContent("--content " + dir.string());
    EXPECT_NE(run.out.find((dir / "tables").string() +
                           "/upgrades.csv:3: the over-limit reward needs critical chance level 792 or "
                           "power-swing chance level 991: 'maxUpgrade' must reach one of them, not 791 "
                           "here and 990 for upgrade 3\n"),
              std::string::npos)
        << run.out;
}

struct RewardCase {
    int32_t criticalMax;
    int32_t powerSwingMax;
    bool refused;
};

// Either level is enough, so a pair is refused only when both fall short: 791 and 990 each miss by
// one, while 792 with 990 passes on the first alone.
TEST(PayoutCheck, OverLimitRewardNeedsOneOfTheTwoLevels) {
    // The reward shows from critical chance level 792 or power-swing chance level 991; 0 means no limit.
    const RewardCase cases[] = {
        {791, 990, true}, {792, 990, false}, {791, 991, false}, {0, 990, false},
        {791, 0, false},  {100, 100, true},  {0, 0, false},     {99'999, 1, false},
    };
    for (const auto& c : cases) {
        ContentTables tables;
        tables.upgradeDatas.resize(ContentTables::kUpgradeRows);
        tables.upgradeDatas[1].maxUpgrade = c.criticalMax;
        tables.upgradeDatas[3].maxUpgrade = c.powerSwingMax;
        const auto problems = PayoutCheck::UnreachableOverLimitReward(tables, "/nonexistent/content");
        // Two short maximums still make one problem, as with 100 and 100.
        EXPECT_EQ(problems.size(), c.refused ? 1u : 0u) << c.criticalMax << " and " << c.powerSwingMax;
    }
}

TEST(CheckContentTool, RefusesPlaceGoldRatesTheRoundingWouldChange) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const auto run = CheckContent("--content " + dir.string());
    const auto places = (dir / "tables").string() + "/places.csv";
    const std::string rule =
        ": the hero's place gold bonus is rounded to one decimal: 'addGoldRate' must be a multiple of 0.1, ";
    EXPECT_NE(run.out.find(places + ":3" + rule + "not 0.05\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(places + ":5" + rule + "not 0.15\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(places + ":4" + rule), std::string::npos) << run.out;
}

struct GoldRateCase {
    float rate;
    bool refused;
};

// 0.1f, 0.3f and 0.7f are not exact in binary, so the check has to allow for that error and still
// refuse 0.0999, which is only 0.0001 from a tenth.
TEST(PayoutCheck, PlaceGoldRatesAreWholeTenths) {
    const GoldRateCase cases[] = {
        {0.0f, false}, {0.1f, false}, {0.3f, false}, {0.7f, false}, {2.5f, false}, {99.9f, false},
        {0.05f, true}, {0.15f, true}, {0.25f, true}, {0.01f, true}, {1.23f, true}, {0.0999f, true},
    };
    for (const auto& c : cases) {
        ContentTables tables;
        tables.placeDatas.resize(2);
        tables.placeDatas[1].addGoldRate = c.rate;
        const auto problems = PayoutCheck::RoundedPlaceGoldRates(tables, "/nonexistent/content");
        EXPECT_EQ(problems.size(), c.refused ? 1u : 0u) << c.rate;
    }
}

TEST(CheckContentTool, AMissingFolderIsAFailureNotAPass) {
    const auto run = CheckContent("--content /nonexistent/lumbrith-content");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("/nonexistent/lumbrith-content/tables/upgrades.csv:0: missing table file"),
              std::string::npos)
        << run.out;
}

}  // namespace

namespace {

TEST(CheckContentTool, ReportsTheUpgradePanelsFigures) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const auto run = CheckContent("--content " + dir.string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find((dir / "tuning/upgrade.json").string() +
                           ":2: repeatSeconds must be at least 0.02 and at most 1\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
