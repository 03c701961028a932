// Infinity runs played through the controls from saved games: a run that beats the best score and pays
// its cores, a weaker run under a higher best, and a start with no golem pass. Only the input script
// plays; the saved record is the judge.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Base64.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

// The HUD's button opens the panel once loading is over; the start is taken a second later and tapped
// again while the golem stands (it must not take a second pass), then the golem is tapped throughout.
constexpr const char* kRun =
    "3 press InfinityButton\n"
    "4 press InfinityStartButton\n"
    "4.5 press InfinityStartButton\n"
    "4 every 0.1 tap 0.5 0.6\n";
// The golem's 2 s, the count's 3 s and the 12 s clock, the golem leaving and the pickups' flight home.
constexpr double kWholeRun = 30.0;

// The ready save's forest grade (3) makes each dark gem pickup of the run worth 3 x 12 + 36.
constexpr int64_t kDarkGemsPerPickup = 72;
// A gem pickup at grade 250 is worth 250 / 20 + 8.
constexpr int64_t kGemsPerPickup = 20;

std::string FixtureSave(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ordered_json ReadySave() {
    return ordered_json::parse(test::Base64::Decode(FixtureSave("infinity-ready.sav")).value_or("{}"));
}

ordered_json Play(const ordered_json& save, const std::string& script, double seconds) {
    test::GameHarnessOptions options;
    options.seed = 11;
    options.saveJson = save.dump();
    options.script = script;
    test::GameHarness game(options);
    EXPECT_TRUE(game.Started());
    if (!game.Started()) {
        return {};
    }
    game.Advance(seconds);
    return game.ReadSave().value_or(ordered_json{});
}

// The red thresholds a score has reached: 10^6, 10^7, ... up to 10^16.
int64_t RedCoresReached(int64_t score) {
    int64_t reached = 0;
    for (int64_t t = 1'000'000; t <= 10'000'000'000'000'000 && score >= t; t *= 10) {
        ++reached;
    }
    return reached;
}

TEST(InfinityE2E, ARunSetsTheBestScoreAndItsGradeAndPaysEveryCoreOnce) {
    const ordered_json before = ReadySave();
    ASSERT_EQ(before.value("golemPass", -1), 2);
    ASSERT_EQ(before.value("infinityScore", int64_t{-1}), 0);
    const ordered_json after = Play(before, kRun, kWholeRun);

    EXPECT_EQ(after.value("golemPass", -1), 1);
    const int64_t best = after.value("infinityScore", int64_t{0});
    // This hero scores well past ten million in twelve seconds of taps, so the grade and red cores show.
    ASSERT_GT(best, 10'000'000);
    EXPECT_EQ(after.value("infinityGrade", -1), best / 10'000'000);

    // Three blue cores of 2 or 3 dark gem pickups, and one red core of 2 or 3 per threshold reached.
    const int64_t darkGems = after.value("darkGem", int64_t{-1}) - before.value("darkGem", int64_t{0});
    const int64_t cores = 3 + RedCoresReached(best);
    EXPECT_EQ(darkGems % kDarkGemsPerPickup, 0) << darkGems;
    EXPECT_GE(darkGems / kDarkGemsPerPickup, 2 * cores) << darkGems;
    EXPECT_LE(darkGems / kDarkGemsPerPickup, 3 * cores) << darkGems;
    // The blue core at 7.5 s left: 3 to 8 gem pickups.
    const int64_t gems = after.value("diamond", int64_t{-1}) - before.value("diamond", int64_t{0});
    EXPECT_EQ(gems % kGemsPerPickup, 0) << gems;
    EXPECT_GE(gems / kGemsPerPickup, 3) << gems;
    EXPECT_LE(gems / kGemsPerPickup, 8) << gems;

    // The rest of the game is as the player left it.
    for (const char* same :
         {"playerGrade", "forestGrade", "placeSkinNumber", "juice", "cookie", "juiceRemainingTime",
          "cookieRemainingTime", "speedRemainingTime", "huntingPass"}) {
        EXPECT_EQ(after.value(same, ordered_json{}), before.value(same, ordered_json{})) << same;
    }
}

TEST(InfinityE2E, AWeakerRunLeavesAHigherBestAndItsGrade) {
    ordered_json before = ReadySave();
    before["infinityScore"] = 123'456'789'000;
    before["infinityGrade"] = 12'345;
    const ordered_json after = Play(before, kRun, kWholeRun);
    EXPECT_EQ(after.value("golemPass", -1), 1);
    EXPECT_EQ(after.value("infinityScore", int64_t{0}), 123'456'789'000);
    EXPECT_EQ(after.value("infinityGrade", -1), 12'345);
}

TEST(InfinityE2E, AStartWithNoPassChangesNothing) {
    ordered_json before = ReadySave();
    before["golemPass"] = 0;
    // No taps: the stage's own drops stay out of the count.
    const ordered_json after =
        Play(before, "3 press InfinityButton\n4 press InfinityStartButton\n5 press InfinityStartButton\n",
             kWholeRun);
    for (const char* same : {"golemPass", "infinityScore", "infinityGrade", "darkGem", "diamond"}) {
        EXPECT_EQ(after.value(same, ordered_json{}), before.value(same, ordered_json{})) << same;
    }
}

}  // namespace
