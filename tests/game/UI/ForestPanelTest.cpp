// The forest panel in the booted headless game: the clearing amounts a level shows and pays, the free
// pass offer and its daily count, an entry without a pass, the countdown the back key cannot stop, the
// monster that fights back only once the clock runs, and the price of a monster far up the ladder.
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/GradeCurves.h"
#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Target.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using panels_test::Shown;

std::string FixtureSave(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ForestSave {
    int32_t forestGrade = 1;
    int32_t passes = 0;
    int32_t offersLeft = 3;
    int32_t language = 2;
    const char* locale = "en-US";
};

// The accepted-terms save at grade 30 (the forest button open) with a forest level and passes.
test::GameHarnessOptions SaveAt(const ForestSave& s) {
    nlohmann::ordered_json save =
        nlohmann::ordered_json::parse(test::Base64::Decode(FixtureSave("terms-accepted.sav")).value_or("{}"));
    save["playerGrade"] = 30;
    save["forestGrade"] = s.forestGrade;
    save["huntingPass"] = s.passes;
    save["huntingPassAdsPerDayCount"] = s.offersLeft;
    save["language"] = s.language;
    test::GameHarnessOptions options;
    options.seed = 4;
    options.locale = s.locale;
    options.saveJson = save.dump();
    return options;
}

bool Open(const test::GameHarness& h, const char* name) {
    const engine::Node* n = h.FindNode(name);
    const auto* b = n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
    return b != nullptr && b->interactable;
}

UIManager* Ui(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("UIManager");
    return n != nullptr ? n->GetComponent<UIManager>() : nullptr;
}

Target* Standing() {
    return GM::inst != nullptr && GM::inst->spawnManager != nullptr ? GM::inst->spawnManager->currentTarget
                                                                    : nullptr;
}

// Boots, lets the loading bar end and opens the panel.
void OpenPanel(test::GameHarness& h) {
    h.Advance(3.0);
    ASSERT_TRUE(h.Press("ForestButton"));
    h.Advance(0.1);
    ASSERT_TRUE(Shown(h, "ForestPanel"));
}

struct ClearingCase {
    int32_t forestGrade;
    const char* gems;
    const char* apples;
    const char* darkGems;
};

TEST(ForestPanel, ClearingShowsAndPaysTheLevelsAmounts) {
    const ClearingCase cases[] = {
        {1, "0", "0", "0"}, {12, "27", "51", "240"}, {400, "144", "1,215", "6,448"}};
    for (const ClearingCase& c : cases) {
        SCOPED_TRACE(c.forestGrade);
        test::GameHarness h(SaveAt({c.forestGrade, 2}));
        ASSERT_TRUE(h.Started());
        OpenPanel(h);
        EXPECT_EQ(h.NodeText("ForestGemCountText").value_or(""), c.gems);
        EXPECT_EQ(h.NodeText("ForestAppleCountText").value_or(""), c.apples);
        EXPECT_EQ(h.NodeText("ForestDarkGemCountText").value_or(""), c.darkGems);
        EXPECT_EQ(h.NodeText("ForestPassCountText").value_or(""), "2");
        const DM& dm = *DM::inst;
        const int32_t gems = dm.GetDiamond();
        const int64_t apples = dm.GetApple();
        const int64_t darkGems = dm.GetDarkGem();
        const bool clearable = c.forestGrade > 1;
        EXPECT_EQ(Open(h, "ForestClearButton"), clearable);
        h.Press("ForestClearButton");
        h.Advance(3.0);  // the links fly home and credit on arrival
        EXPECT_EQ(dm.GetHuntingPass(), clearable ? 1 : 2);
        EXPECT_EQ(std::to_string(dm.GetDiamond() - gems), std::string(c.gems));
        EXPECT_EQ(dm.GetApple() - apples, GradeCurves::ForestAppleCount(c.forestGrade));
        EXPECT_EQ(dm.GetDarkGem() - darkGems, GradeCurves::ForestDarkgemCount(c.forestGrade));
        EXPECT_EQ(dm.GetForestGrade(), c.forestGrade);  // a clearing is no win
        EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
        EXPECT_EQ(h.NodeText("ForestPassCountText").value_or(""), clearable ? "1" : "2");
    }
}

TEST(ForestPanel, ThePassOfferCountsItsOffersAndRefusesAtNone) {
    test::GameHarness h(SaveAt({1, 0, 1}));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    const DM& dm = *DM::inst;
    EXPECT_NE(h.NodeText("ForestPassOfferText").value_or("").find('1'), std::string::npos);
    struct Tap {
        int32_t passes;
        int32_t offersLeft;
    };
    // The last offer gives three passes; every tap after it is refused and changes nothing.
    const Tap taps[] = {{3, 0}, {3, 0}, {3, 0}};
    for (const Tap& t : taps) {
        ASSERT_TRUE(h.Press("ForestPassOfferButton"));
        h.Advance(0.1);
        EXPECT_EQ(dm.GetHuntingPass(), t.passes);
        EXPECT_EQ(dm.GetHuntingPassAdsPerDayCount(), t.offersLeft);
    }
    EXPECT_EQ(h.NodeText("ForestPassCountText").value_or(""), "3");
    EXPECT_NE(h.NodeText("ForestPassOfferText").value_or("").find('0'), std::string::npos);
    const engine::Node* offer = h.FindNode("ForestPassOfferButton");
    ASSERT_TRUE(h.Press("ForestPassOfferButton"));
    h.Step();
    ASSERT_NE(offer, nullptr);
    EXPECT_GT(offer->transform.localScale.x, 1.0f);  // the refusal bounces the offer
    const std::optional<nlohmann::ordered_json> save = h.ReadSave();
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ((*save)["huntingPassAdsPerDayCount"], 0);
    EXPECT_EQ((*save)["huntingPass"], 3);
}

TEST(ForestPanel, AnEntryWithoutAPassIsRefused) {
    test::GameHarness h(SaveAt({5, 0, 0}));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    ASSERT_TRUE(h.Press("ForestStartButton"));
    h.Step();
    const engine::Node* start = h.FindNode("ForestStartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_GT(start->transform.localScale.x, 1.0f);
    h.Advance(4.0);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_EQ(DM::inst->GetHuntingPass(), 0);
    EXPECT_TRUE(Shown(h, "ForestPopPanel"));
    EXPECT_FALSE(Shown(h, "ForestCountText"));
}

// Level 2's monster strikes first 2.2 s after it stands, which is before the countdown ends: its blows
// wait for the clock.
TEST(ForestPanel, TheCountdownRunsPastTheBackKeyAndTheMonsterWaitsForTheClock) {
    test::GameHarness h(SaveAt({2, 1}));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    UIManager* ui = Ui(h);
    ASSERT_NE(ui, nullptr);
    const PlaceManager* places = GM::inst->placeManager;
    ASSERT_NE(places, nullptr);
    const PlaceData* home = places->pd;
    ASSERT_TRUE(h.Press("ForestStartButton"));
    h.Advance(0.6);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::FOREST);
    EXPECT_EQ(DM::inst->GetHuntingPass(), 0);
    EXPECT_EQ(places->pd, places->forestPd);
    EXPECT_TRUE(ui->modeButtonsBlocked);
    EXPECT_FALSE(h.Press("ForestCloseButton"));  // paid: no way back out of the countdown
    for (const char* count : {"3", "2", "1"}) {
        EXPECT_EQ(h.NodeText("ForestCountText").value_or(""), count);
        EXPECT_FALSE(ui->TimeBar().running) << count;
        Target* monster = Standing();
        ASSERT_NE(monster, nullptr);
        EXPECT_FALSE(monster->routines.IsRunning(monster->attackRoutine)) << count;
        EXPECT_FALSE(monster->isAttacking) << count;
        h.Back();  // the back key leaves a running countdown alone
        h.Step();
        EXPECT_TRUE(Shown(h, "ForestPanel")) << count;
        h.Advance(1.0);
    }
    EXPECT_FALSE(Shown(h, "ForestPanel"));
    ASSERT_TRUE(ui->TimeBar().running);
    // Under a second of the clock has run; a blow of the countdown would have taken 0.5 s more.
    EXPECT_GT(ui->TimeBar().secondsLeft, 9.0f);
    Target* monster = Standing();
    ASSERT_NE(monster, nullptr);
    EXPECT_TRUE(monster->routines.IsRunning(monster->attackRoutine));

    // Untouched, the monster wins on time; the stage comes back as it was and the level stays.
    h.Advance(16.0);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(ui->modeButtonsBlocked);
    EXPECT_EQ(places->pd, home);
    EXPECT_EQ(DM::inst->GetForestGrade(), 2);
    EXPECT_EQ(DM::inst->GetHuntingPass(), 0);
    ASSERT_TRUE(h.Press("ForestButton"));
    h.Advance(0.1);
    EXPECT_TRUE(Shown(h, "ForestPopPanel"));
    EXPECT_FALSE(Shown(h, "ForestCountText"));
}

// The monster's price is the forest price times 50 in 64 bits: far up the ladder it passes 32 bits and
// stays positive, and at the top it stops at the largest amount instead of wrapping.
TEST(ForestPanel, TheMonstersPriceIsSixtyFourBitAndSaturates) {
    struct PriceCase {
        int32_t forestGrade;
        int64_t price;
    };
    const PriceCase cases[] = {
        {3076, GradeCurves::ForestPrice(3076).price * 50},
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int64_t>::max()},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.forestGrade);
        ASSERT_GT(c.price, int64_t{std::numeric_limits<int32_t>::max()});
        test::GameHarness h(SaveAt({c.forestGrade, 1}));
        ASSERT_TRUE(h.Started());
        OpenPanel(h);
        ASSERT_TRUE(h.Press("ForestStartButton"));
        h.Advance(1.0);
        Target* monster = Standing();
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->stageState, StageState::FOREST);
        EXPECT_EQ(monster->targetPrice, c.price);
    }
}

}  // namespace
