// The challenge panel in the booted headless game: which entries a grade and a gem count open, the offer
// redrawn at every showing, the countdown that switches the stage and hands over to the clock, and an
// entry whose gems were spent after the offer was drawn.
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
#include "UI/UIManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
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

// The accepted-terms save at a grade with some gems, in a language (2 English, 3 Japanese).
test::GameHarnessOptions SaveAt(int32_t grade, int32_t gems, int32_t language = 2,
                                const char* locale = "en-US", int32_t goldTreePoint = 0) {
    nlohmann::ordered_json save =
        nlohmann::ordered_json::parse(test::Base64::Decode(FixtureSave("terms-accepted.sav")).value_or("{}"));
    save["playerGrade"] = grade;
    save["diamond"] = gems;
    save["language"] = language;
    save["goldTreePoint"] = goldTreePoint;
    test::GameHarnessOptions options;
    options.seed = 4;
    options.locale = locale;
    options.saveJson = save.dump();
    return options;
}

const engine::UiButton* Button(const test::GameHarness& h, const char* name) {
    const engine::Node* n = h.FindNode(name);
    return n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
}

bool Open(const test::GameHarness& h, const char* name) {
    const engine::UiButton* b = Button(h, name);
    return b != nullptr && b->interactable;
}

float Alpha(const test::GameHarness& h, const char* name) {
    const engine::Node* n = h.FindNode(name);
    const auto* g = n != nullptr ? n->GetComponent<engine::CanvasGroup>() : nullptr;
    return g != nullptr ? g->alpha : -1.0f;
}

const PlaceManager* Places(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("PlaceManager");
    return n != nullptr ? n->GetComponent<PlaceManager>() : nullptr;
}

UIManager* Ui(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("UIManager");
    return n != nullptr ? n->GetComponent<UIManager>() : nullptr;
}

// Boots, lets the loading bar end and opens the panel.
void OpenPanel(test::GameHarness& h) {
    h.Advance(3.0);
    ASSERT_TRUE(h.Press("ChallengeButton"));
    h.Advance(0.1);
    ASSERT_TRUE(Shown(h, "ChallengePanel"));
}

struct LockCase {
    int32_t grade;
    int32_t gems;
    bool one;
    bool five;
    bool ten;
};

TEST(ChallengePanel, EntriesOpenByGradeAndGemsAndCloseNearTheCap) {
    const LockCase cases[] = {
        {49, 1000, true, false, false},    {50, 24, true, false, false},
        {50, 25, true, true, false},       {99, 1000, true, true, false},
        {100, 49, true, true, false},      {100, 50, true, true, true},
        {34989, 1000, true, true, true},   {34990, 1000, true, true, false},
        {34994, 1000, true, true, false},  {34995, 1000, true, false, false},
        {34999, 1000, true, false, false}, {35000, 1000, false, false, false},
    };
    test::GameHarness h(SaveAt(1, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    for (const LockCase& c : cases) {
        // Each showing redraws the offer from the record as it stands then.
        ASSERT_TRUE(h.Press("ChallengeCloseButton"));
        h.Advance(0.1);
        ASSERT_FALSE(Shown(h, "ChallengePanel"));
        DM::inst->gameData.playerGrade = c.grade;
        DM::inst->gameData.diamond = c.gems;
        ASSERT_TRUE(h.Press("ChallengeButton"));
        h.Advance(0.1);
        const std::string at =
            "grade " + std::to_string(c.grade) + " with " + std::to_string(c.gems) + " gems";
        EXPECT_EQ(Open(h, "ChallengeStartButton"), c.one) << at;
        EXPECT_EQ(Open(h, "ChallengeFiveButton"), c.five) << at;
        EXPECT_EQ(Open(h, "ChallengeTenButton"), c.ten) << at;
        EXPECT_FLOAT_EQ(Alpha(h, "ChallengeFiveButton"), c.five ? 1.0f : 0.6f) << at;
        EXPECT_FLOAT_EQ(Alpha(h, "ChallengeTenButton"), c.ten ? 1.0f : 0.6f) << at;
    }
}

struct OfferCase {
    int32_t language;
    const char* locale;
    int32_t grade;
    const char* line;
    bool gemMark;
};

TEST(ChallengePanel, OfferShowsTheGradeReachedAndTheGemMark) {
    const OfferCase cases[] = {
        {2, "en-US", 4, "4 Grade   >>>   <color=#26B954>5</color> Grade", false},
        {2, "en-US", 5, "5 Grade   >>>   <color=#26B954>6</color> Grade", true},
        {2, "en-US", 1234, "1,234 Grade   >>>   <color=#26B954>1,235</color> Grade", false},
        {3, "ja-JP", 34995, "34,995 ランク   >>>   <color=#26B954>34,996</color> ランク", true},
    };
    for (const OfferCase& c : cases) {
        test::GameHarness h(SaveAt(c.grade, 0, c.language, c.locale));
        ASSERT_TRUE(h.Started());
        OpenPanel(h);
        EXPECT_EQ(h.NodeText("ChallengeGradeText").value_or(""), c.line) << c.locale << " " << c.grade;
        EXPECT_EQ(Shown(h, "ChallengeGemIcon"), c.gemMark) << c.grade;
    }
}

TEST(ChallengePanel, CountdownSwitchesTheStageThenStartsTheClock) {
    test::GameHarness h(SaveAt(4, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    UIManager* ui = Ui(h);
    const PlaceManager* places = Places(h);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(places, nullptr);
    const PlaceData* home = places->pd;
    ASSERT_TRUE(h.Press("ChallengeStartButton"));
    h.Advance(0.5);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::CHALLENGE);
    EXPECT_EQ(places->pd, places->challengePd);
    EXPECT_TRUE(ui->modeButtonsBlocked);
    EXPECT_FALSE(Shown(h, "ChallengePopPanel"));
    EXPECT_FALSE(h.Press("ChallengeCloseButton"));  // paid: no way back out of the countdown
    const char* counts[] = {"3", "2", "1"};
    for (const char* count : counts) {
        EXPECT_EQ(h.NodeText("ChallengeCountText").value_or(""), count);
        EXPECT_FALSE(ui->TimeBar().running) << count;
        h.Back();  // the back key leaves a running countdown alone
        h.Advance(1.0);
    }
    EXPECT_FALSE(Shown(h, "ChallengePanel"));
    EXPECT_TRUE(ui->TimeBar().running);
    EXPECT_GT(ui->TimeBar().secondsLeft, 9.0f);
    EXPECT_LT(ui->TimeBar().secondsLeft, 10.0f);

    // Shown again after the challenge, the offer is back and the number hidden.
    h.Advance(14.0);
    ASSERT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(ui->modeButtonsBlocked);
    EXPECT_EQ(places->pd, home);
    ASSERT_TRUE(h.Press("ChallengeButton"));
    h.Advance(0.1);
    EXPECT_TRUE(Shown(h, "ChallengePopPanel"));
    EXPECT_FALSE(Shown(h, "ChallengeCountText"));
}

TEST(ChallengePanel, TapsDuringTheCountdownDoNotChopTheChallengeTree) {
    test::GameHarness h(SaveAt(4, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    UIManager* ui = Ui(h);
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(h.Press("ChallengeStartButton"));
    h.Advance(0.6);
    const int64_t full = ui->targetMaxHp;
    // Each tap runs two frames of its own: fifteen of them end well inside the three seconds.
    for (int i = 0; i < 15; ++i) {
        h.Tap(0.5f, 0.6f);
        h.Advance(0.05);
    }
    ASSERT_FALSE(ui->TimeBar().running);
    EXPECT_EQ(ui->targetHp, full);
    h.Advance(2.0);
    ASSERT_TRUE(ui->TimeBar().running);
    h.Tap(0.5f, 0.6f);
    h.Advance(0.3);
    EXPECT_LT(ui->targetHp, full);  // once the clock runs, a tap chops
}

TEST(ChallengePanel, GemsSpentAfterTheOfferWasDrawnRefuseTheEntry) {
    test::GameHarness h(SaveAt(50, 29));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    ASSERT_TRUE(Open(h, "ChallengeFiveButton"));
    // The speed buff takes 5 of the gems while the offer still shows +5 open.
    ASSERT_TRUE(h.Press("SpeedOpenButton"));
    ASSERT_TRUE(h.Press("SpeedButton0"));
    h.Advance(0.1);
    ASSERT_EQ(DM::inst->GetDiamond(), 24);
    ASSERT_TRUE(h.Press("ChallengeFiveButton"));
    h.Step();
    const engine::Node* five = h.FindNode("ChallengeFiveButton");
    ASSERT_NE(five, nullptr);
    EXPECT_GT(five->transform.localScale.x, 1.0f);  // the refusal bounces the entry
    h.Advance(2.0);
    EXPECT_EQ(DM::inst->GetDiamond(), 24);
    EXPECT_EQ(DM::inst->GetPlayerGrade(), 50);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_TRUE(Shown(h, "ChallengePopPanel"));
    EXPECT_FALSE(Shown(h, "ChallengeCountText"));
    EXPECT_FALSE(Open(h, "ChallengeFiveButton"));  // the offer redrawn as it now stands
    const std::optional<nlohmann::ordered_json> save = h.ReadSave();
    ASSERT_TRUE(save.has_value());
    EXPECT_EQ((*save)["diamond"], 24);
}

TEST(ChallengePanel, AnEntryWaitsWhileTheGoldTreeHoldsTheStage) {
    // The gauge is full, so the gold tree can start while the offer stands.
    test::GameHarness h(SaveAt(60, 100, 2, "en-US", DM::kMaxGoldTreePoint));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    ASSERT_TRUE(h.Press("GoldTreeButton"));
    h.Advance(0.1);
    ASSERT_EQ(GM::inst->GetGlobalState(), StageState::GOLDTREE);
    for (const char* entry : {"ChallengeStartButton", "ChallengeFiveButton"}) {
        ASSERT_TRUE(h.Press(entry)) << entry;
        h.Advance(1.5);
        EXPECT_EQ(GM::inst->GetGlobalState(), StageState::GOLDTREE) << entry;
        EXPECT_EQ(GM::inst->GetChallengeState(), 0) << entry;
        EXPECT_EQ(DM::inst->GetDiamond(), 100) << entry;
        EXPECT_FALSE(Shown(h, "ChallengeCountText")) << entry;
    }
}

}  // namespace
