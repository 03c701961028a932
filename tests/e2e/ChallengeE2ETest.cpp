// Challenges played through the controls from saved games: a +1 won by tapping, the gems a win onto a
// grade of 5k+1 drops, a lost +10, and a +5 the gems cannot pay for. Only the input script plays; the
// saved record is the judge.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

// The HUD's button opens the offer once loading is over; the entry is taken a second later.
constexpr const char* kOpen = "3 press ChallengeButton\n";
constexpr const char* kTapping = "4 every 0.1 tap 0.5 0.6\n";
// The countdown's 3 s and the 10 s clock, then the pickups' flight home.
constexpr double kWholeChallenge = 22.0;

std::string FixtureSave(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ordered_json Play(const char* save, const std::string& script, double seconds) {
    const std::string file = FixtureSave(save);
    EXPECT_FALSE(file.empty()) << save;
    test::GameHarnessOptions options;
    options.seed = 11;
    options.saveFile = file;
    options.script = script;
    test::GameHarness game(options);
    EXPECT_TRUE(game.Started());
    if (!game.Started()) {
        return {};
    }
    game.Advance(seconds);
    return game.ReadSave().value_or(ordered_json{});
}

TEST(ChallengeE2E, OneUpWonByTappingFromGradeFourRaisesTheGradeWithoutGems) {
    const ordered_json save =
        Play("grade4.sav", std::string(kOpen) + "4 press ChallengeStartButton\n" + kTapping, kWholeChallenge);
    EXPECT_EQ(save.value("playerGrade", 0), 5);
    EXPECT_EQ(save.value("diamond", -1), 0);
}

TEST(ChallengeE2E, OneUpOntoGradeSixDropsThreeToEightGemPickups) {
    for (const std::uint64_t seed : {11u, 12u, 13u}) {
        test::GameHarnessOptions options;
        options.seed = seed;
        options.saveFile = FixtureSave("grade5.sav");
        options.script = std::string(kOpen) + "4 press ChallengeStartButton\n" + kTapping;
        test::GameHarness game(options);
        ASSERT_TRUE(game.Started());
        game.Advance(kWholeChallenge);
        const ordered_json save = game.ReadSave().value_or(ordered_json{});
        ASSERT_EQ(save.value("playerGrade", 0), 6) << "seed " << seed;
        // A gem pickup at grade 6 is worth 6 / 20 + 8 = 8 gems.
        const int32_t gems = save.value("diamond", -1);
        EXPECT_EQ(gems % 8, 0) << "seed " << seed << ": " << gems;
        EXPECT_GE(gems / 8, 3) << "seed " << seed;
        EXPECT_LE(gems / 8, 8) << "seed " << seed;
    }
}

TEST(ChallengeE2E, LostTenUpCostsFiftyGemsAndLeavesTheGrade) {
    const ordered_json save =
        Play("grade100-50gems.sav", std::string(kOpen) + "4 press ChallengeTenButton\n", kWholeChallenge);
    EXPECT_EQ(save.value("playerGrade", 0), 100);
    EXPECT_EQ(save.value("diamond", -1), 0);
}

TEST(ChallengeE2E, FiveUpWithTwentyFourGemsIsRefusedAndNothingChanges) {
    const std::string fixture = FixtureSave("grade50-24gems.sav");
    test::GameHarnessOptions options;
    options.seed = 11;
    options.saveFile = fixture;
    options.script = std::string(kOpen) + "4 press ChallengeFiveButton\n";
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    const ordered_json before = game.ReadSave().value_or(ordered_json{});
    game.Advance(kWholeChallenge);
    const ordered_json save = game.ReadSave().value_or(ordered_json{});
    EXPECT_EQ(save.value("playerGrade", 0), 50);
    EXPECT_EQ(save.value("diamond", -1), 24);
    EXPECT_EQ(save.value("questComplateCount", ordered_json{}),
              before.value("questComplateCount", ordered_json{}));
    // The offer still stands, untaken.
    const engine::Node* count = game.FindNode("ChallengeCountText");
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->ActiveInHierarchy());
}

}  // namespace
