// Forest fights played through the controls from a crafted save (level 3, two hunting passes, never
// asked for a review): a win by tapping raises the level, pays its shower and asks for the review; a
// fight left untouched is lost on time. Only the input script plays; the saved record is the judge, and
// after either ending the normal stage is back with its place and the other modes' states.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Types/ChallengeType.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kSave = "forest-level3.sav";
// The HUD's button opens the panel once loading is over; the entry is taken a second later.
constexpr const char* kEnter = "3 press ForestButton\n4 press ForestStartButton\n";
constexpr const char* kTapping = "4 every 0.1 tap 0.5 0.6\n";
// The countdown's 3 s and the 10 s clock, the shower and the pickups' flight home.
constexpr double kWholeFight = 24.0;

std::string FixtureSave(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Ending {
    ordered_json before;  // the crafted save as loaded
    ordered_json after;
    bool normalStage = false;
    bool homePlace = false;
    bool buttonsFree = false;
    bool challengeTypeReset = false;
    bool reviewAsked = false;  // the rating request on the screen
};

Ending Play(const std::string& script) {
    Ending e;
    const std::string file = FixtureSave(kSave);
    EXPECT_FALSE(file.empty());
    test::GameHarnessOptions options;
    options.seed = 11;
    options.saveFile = file;
    options.script = script;
    test::GameHarness game(options);
    EXPECT_TRUE(game.Started());
    if (!game.Started()) {
        return e;
    }
    game.Advance(0.5);
    e.before = game.ReadSave().value_or(ordered_json{});
    const PlaceManager* places = GM::inst->placeManager;
    const PlaceData* home = places != nullptr ? places->pd : nullptr;
    game.Advance(kWholeFight);
    e.after = game.ReadSave().value_or(ordered_json{});
    e.normalStage = GM::inst->GetGlobalState() == StageState::NORMAL;
    e.homePlace = places != nullptr && home != nullptr && places->pd == home;
    e.buttonsFree = GM::inst->uIManager != nullptr && !GM::inst->uIManager->blockState;
    e.challengeTypeReset = GM::inst->GetChallengeState() == 0;
    const engine::Node* review = game.FindNode("ReviewPanel");
    e.reviewAsked = review != nullptr && review->ActiveInHierarchy();
    return e;
}

void ExpectNormalStageBack(const Ending& e) {
    EXPECT_TRUE(e.normalStage);
    EXPECT_TRUE(e.homePlace);
    EXPECT_TRUE(e.buttonsFree);
    EXPECT_TRUE(e.challengeTypeReset);
    // The other modes' states: the grade, the gold-tree gauge's stage and the buffs' clocks untouched.
    for (const char* key : {"playerGrade", "juiceTime", "cookieTime", "speedTime", "caveCursor"}) {
        EXPECT_EQ(e.after.value(key, ordered_json{}), e.before.value(key, ordered_json{})) << key;
    }
    EXPECT_GE(e.after.value("goldTreePoint", -1), e.before.value("goldTreePoint", 0));
}

TEST(ForestE2E, AWinByTappingRaisesTheLevelPaysItsShowerAndAsksForTheReview) {
    const Ending e = Play(std::string(kEnter) + kTapping);
    ASSERT_EQ(e.before.value("forestGrade", 0), 3);
    EXPECT_EQ(e.after.value("forestGrade", 0), 4);
    EXPECT_EQ(e.after.value("huntingPass", -1), e.before.value("huntingPass", 0) - 1);
    // The shower at level 4: 3 to 5 pickups of each kind, gems worth 4 / 10 + 8 = 8 and dark gems
    // 4 * 4 + 12 = 28 each; apples 4 + 5 = 9 each, on top of the apples the swings themselves drop.
    struct Shower {
        const char* key;
        int64_t worth;
    };
    for (const Shower& s : {Shower{"diamond", 8}, Shower{"darkGem", 28}}) {
        const int64_t gained = e.after.value(s.key, int64_t{0}) - e.before.value(s.key, int64_t{0});
        EXPECT_EQ(gained % s.worth, 0) << s.key << " " << gained;
        EXPECT_GE(gained / s.worth, 3) << s.key;
        EXPECT_LE(gained / s.worth, 5) << s.key;
    }
    EXPECT_GE(e.after.value("apple", int64_t{0}) - e.before.value("apple", int64_t{0}), 3 * 9);
    EXPECT_GT(e.after.value("twig", int64_t{0}), e.before.value("twig", int64_t{0}));  // the kill's gold
    EXPECT_EQ(e.after.value("didReview", 0), 1);  // the win onto level 4 asked, once
    EXPECT_TRUE(e.reviewAsked);
    ExpectNormalStageBack(e);
}

TEST(ForestE2E, AFightLeftAloneIsLostOnTimeAndCostsOnlyThePass) {
    const Ending e = Play(kEnter);
    EXPECT_EQ(e.after.value("forestGrade", 0), 3);
    EXPECT_EQ(e.after.value("huntingPass", -1), e.before.value("huntingPass", 0) - 1);
    for (const char* key : {"diamond", "apple", "darkGem", "twig", "didReview"}) {
        EXPECT_EQ(e.after.value(key, ordered_json{}), e.before.value(key, ordered_json{})) << key;
    }
    EXPECT_FALSE(e.reviewAsked);
    ExpectNormalStageBack(e);
}

}  // namespace
