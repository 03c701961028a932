// The cave panel in the booted headless game: which maps a grade and the cleared maps open, the cursor and
// the chosen map's prize, the countdown that switches the stage (the boss's lair for the last map only)
// and hands over to the fight, the prizes of maps 15 and 16, and the golem's shield.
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
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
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

// The accepted-terms save at a grade, with the maps before `cursor` cleared.
test::GameHarnessOptions SaveAt(int32_t grade, int32_t cursor, int32_t language = 2,
                                const char* locale = "en-US") {
    nlohmann::ordered_json save =
        nlohmann::ordered_json::parse(test::Base64::Decode(FixtureSave("terms-accepted.sav")).value_or("{}"));
    save["playerGrade"] = grade;
    save["caveCursor"] = cursor;
    std::vector<int32_t> clears(35, 0);
    for (int32_t i = 0; i < cursor && i < 35; ++i) {
        clears[static_cast<size_t>(i)] = 1;
    }
    save["caveClear"] = clears;
    save["language"] = language;
    test::GameHarnessOptions options;
    options.seed = 5;
    options.locale = locale;
    options.saveJson = save.dump();
    return options;
}

// Sets the record as a case wants it: the grade, and the maps before the cursor cleared.
void SetRecord(int32_t grade, int32_t cursor) {
    GameData& d = DM::inst->gameData;
    d.playerGrade = grade;
    d.caveCursor = cursor;
    for (int32_t i = 0; i < 35; ++i) {
        d.caveClear[static_cast<size_t>(i)] = i < cursor ? 1 : 0;
    }
}

bool Pressable(const test::GameHarness& h, const std::string& name) {
    const engine::Node* n = h.FindNode(name);
    const auto* b = n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
    return b != nullptr && n->ActiveInHierarchy() && b->interactable;
}

const PlaceManager* Places(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("PlaceManager");
    return n != nullptr ? n->GetComponent<PlaceManager>() : nullptr;
}

UIManager* Ui(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("UIManager");
    return n != nullptr ? n->GetComponent<UIManager>() : nullptr;
}

Target* Golem(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("SpawnManager");
    const SpawnManager* spawner = n != nullptr ? n->GetComponent<SpawnManager>() : nullptr;
    return spawner != nullptr ? spawner->currentTarget : nullptr;
}

// Boots, lets the loading bar end and opens the panel.
void OpenPanel(test::GameHarness& h) {
    h.Advance(3.0);
    ASSERT_TRUE(h.Press("CaveButton"));
    h.Advance(0.1);
    ASSERT_TRUE(Shown(h, "CavePanel"));
}

void Reopen(test::GameHarness& h) {
    if (Shown(h, "CavePanel")) {
        ASSERT_TRUE(h.Press("CaveCloseButton"));
        h.Advance(0.1);
    }
    ASSERT_TRUE(h.Press("CaveButton"));
    h.Advance(0.1);
    ASSERT_TRUE(Shown(h, "CavePanel"));
}

// Enters the map under the cursor and runs the countdown out: the fight is on.
void EnterAndCountDown(test::GameHarness& h) {
    ASSERT_TRUE(h.Press("CaveStartButton"));
    h.Advance(3.2);
    ASSERT_FALSE(Shown(h, "CavePanel"));
    ASSERT_EQ(GM::inst->GetGlobalState(), StageState::CAVE);
}

struct LockCase {
    int32_t grade;
    int32_t cursor;
    int32_t map;
    const char* state;  // "open", "locked" or "cleared"
};

TEST(CavePanel, MapsOpenOneByOneAsTheGradeReachesTheirLock) {
    const LockCase cases[] = {
        {499, 0, 0, "locked"},   {500, 0, 0, "open"},        {500, 0, 1, "locked"},
        {500, 1, 0, "cleared"},  {500, 1, 1, "locked"},      {999, 1, 1, "locked"},
        {1000, 1, 1, "open"},    {9000, 1, 2, "locked"},     {17499, 34, 34, "locked"},
        {17500, 34, 34, "open"}, {17500, 34, 33, "cleared"}, {99999, 35, 34, "cleared"},
    };
    test::GameHarness h(SaveAt(500, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    for (const LockCase& c : cases) {
        SetRecord(c.grade, c.cursor);
        Reopen(h);  // each showing redraws the grid from the record as it stands then
        const std::string n = std::to_string(c.map);
        const std::string at =
            "map " + n + " at grade " + std::to_string(c.grade) + ", cursor " + std::to_string(c.cursor);
        const std::string state = c.state;
        EXPECT_EQ(Shown(h, "CaveMapLock" + n), state == "locked") << at;
        EXPECT_EQ(Shown(h, "CaveMapClear" + n), state == "cleared") << at;
        EXPECT_EQ(Shown(h, "CaveMapCover" + n), state == "locked") << at;
        // The cursor starts on the next map to clear; a tap moves it, and only an open map can start.
        const int32_t first = c.cursor < 35 ? c.cursor : 34;
        EXPECT_TRUE(Shown(h, "CaveMapCursor" + std::to_string(first))) << at;
        ASSERT_TRUE(h.Press("CaveMapButton" + n)) << at;
        h.Step();
        EXPECT_TRUE(Shown(h, "CaveMapCursor" + n)) << at;
        EXPECT_EQ(Pressable(h, "CaveStartButton"), state == "open") << at;
    }
}

struct DetailCase {
    int32_t language;
    const char* locale;
    int32_t map;
    const char* name;
    const char* gems;      // "" when the map pays none
    const char* darkGems;  // "" when the map pays none
    const char* artifact;  // "" when the map drops none
    const char* state;
};

TEST(CavePanel, TheChosenMapShowsItsNameLockAndPrize) {
    const DetailCase cases[] = {
        {2, "en-US", 0, "1. Pebble Cave 1", "5,000", "", "Lucky Coin", "Open"},
        {2, "en-US", 1, "2. Pebble Cave 2", "", "50,000", "", "Clear cave 1 first"},
        {2, "en-US", 15, "16. Quartz Cave 1", "", "2,000,000", "", "Clear cave 15 first"},
        {2, "en-US", 16, "17. Quartz Cave 2", "10,000", "2,000,000", "", "Clear cave 16 first"},
        {3, "ja-JP", 0, "1. 小石の洞窟 1", "5,000", "", "幸運のコイン", "挑戦できます"},
        {3, "ja-JP", 34, "35. ゴーレム王の玉座", "10,000", "2,000,000", "", "先に洞窟34をクリア"},
    };
    for (const int32_t language : {2, 3}) {
        const char* locale = language == 2 ? "en-US" : "ja-JP";
        test::GameHarness h(SaveAt(500, 0, language, locale));
        ASSERT_TRUE(h.Started());
        OpenPanel(h);
        for (const DetailCase& c : cases) {
            if (c.language != language) {
                continue;
            }
            const std::string at = std::string(locale) + " map " + std::to_string(c.map);
            ASSERT_TRUE(h.Press("CaveMapButton" + std::to_string(c.map))) << at;
            h.Step();
            EXPECT_EQ(h.NodeText("CaveMapNameText").value_or(""), c.name) << at;
            EXPECT_EQ(h.NodeText("CaveMapStateText").value_or(""), c.state) << at;
            EXPECT_EQ(Shown(h, "CavePrizeGem"), *c.gems != '\0') << at;
            EXPECT_EQ(Shown(h, "CavePrizeDarkGem"), *c.darkGems != '\0') << at;
            EXPECT_EQ(Shown(h, "CavePrizeArtifact"), *c.artifact != '\0') << at;
            if (*c.gems != '\0') {
                EXPECT_EQ(h.NodeText("CavePrizeGemText").value_or(""), c.gems) << at;
            }
            if (*c.darkGems != '\0') {
                EXPECT_EQ(h.NodeText("CavePrizeDarkGemText").value_or(""), c.darkGems) << at;
            }
            if (*c.artifact != '\0') {
                EXPECT_EQ(h.NodeText("CavePrizeArtifactText").value_or(""), c.artifact) << at;
            }
        }
    }
}

TEST(CavePanel, CountdownSwitchesTheStageAndBackLeavesItRunningUntilTheFight) {
    test::GameHarness h(SaveAt(500, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    UIManager* ui = Ui(h);
    const PlaceManager* places = Places(h);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(places, nullptr);
    const PlaceData* home = places->pd;
    ASSERT_TRUE(h.Press("CaveStartButton"));
    h.Advance(0.7);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::CAVE);
    EXPECT_EQ(GM::inst->GetCaveNum(), 0);
    EXPECT_EQ(places->pd, places->cavePd);
    EXPECT_TRUE(ui->modeButtonsBlocked);
    EXPECT_FALSE(Shown(h, "CavePopPanel"));
    EXPECT_FALSE(h.Press("CaveCloseButton"));  // entered: no way back out of the countdown
    Target* golem = Golem(h);
    ASSERT_NE(golem, nullptr);
    for (const char* count : {"3", "2", "1"}) {
        EXPECT_EQ(h.NodeText("CaveCountText").value_or(""), count);
        EXPECT_FALSE(ui->TimeBar().running) << count;
        // The golem waits for the fight: no blow takes time off the stopped clock, no shield yet.
        EXPECT_FALSE(golem->isAttacking) << count;
        EXPECT_FALSE(GM::inst->p->targetHasShield) << count;
        h.Back();  // the back key leaves a running countdown alone
        h.Advance(1.0);
    }
    EXPECT_FALSE(Shown(h, "CavePanel"));
    EXPECT_TRUE(ui->TimeBar().running);
    EXPECT_GT(ui->TimeBar().secondsLeft, 9.0f);
    EXPECT_LE(ui->TimeBar().secondsLeft, 10.0f);

    // Left untouched, the golem wins on time; shown again, the grid is back and the number hidden.
    h.Advance(14.0);
    ASSERT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(ui->modeButtonsBlocked);
    EXPECT_EQ(places->pd, home);
    EXPECT_FALSE(DM::inst->HasClear(0));
    ASSERT_TRUE(h.Press("CaveButton"));
    h.Advance(0.1);
    EXPECT_TRUE(Shown(h, "CavePopPanel"));
    EXPECT_FALSE(Shown(h, "CaveCountText"));
    EXPECT_TRUE(Pressable(h, "CaveStartButton"));
}

TEST(CavePanel, AnEntryWaitsWhileTheGoldTreeHoldsTheStage) {
    // The gauge is full, so the gold tree can start while the maps stand open.
    test::GameHarnessOptions options = SaveAt(500, 0);
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(*options.saveJson);
    save["goldTreePoint"] = DM::kMaxGoldTreePoint;
    options.saveJson = save.dump();
    test::GameHarness h(options);
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    ASSERT_TRUE(Pressable(h, "CaveStartButton"));
    ASSERT_TRUE(h.Press("GoldTreeButton"));
    h.Advance(0.1);
    ASSERT_EQ(GM::inst->GetGlobalState(), StageState::GOLDTREE);
    ASSERT_TRUE(h.Press("CaveStartButton"));
    h.Step();
    const engine::Node* start = h.FindNode("CaveStartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_GT(start->transform.localScale.x, 1.0f);  // the refusal bounces the control
    h.Advance(1.5);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::GOLDTREE);
    EXPECT_FALSE(Shown(h, "CaveCountText"));
    EXPECT_TRUE(Shown(h, "CavePopPanel"));
}

TEST(CavePanel, OnlyTheLastMapIsFoughtInTheBossLair) {
    struct Case {
        int32_t map;
        bool boss;
    };
    // Map 33 is odd, like every map that took the lair by mistake once; only map 34 is the boss's.
    const Case cases[] = {{33, false}, {34, true}, {1, false}};
    test::GameHarness h(SaveAt(500, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    const PlaceManager* places = Places(h);
    ASSERT_NE(places, nullptr);
    for (const Case& c : cases) {
        SetRecord(500 * (c.map + 1), c.map);
        Reopen(h);
        ASSERT_TRUE(h.Press("CaveStartButton")) << c.map;
        h.Advance(0.5);
        EXPECT_EQ(places->pd, c.boss ? places->caveBossPd : places->cavePd) << c.map;
        h.Advance(17.0);  // the countdown, the clock running out and the walk back
        ASSERT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL) << c.map;
        ASSERT_TRUE(h.Press("CaveButton")) << c.map;
        h.Advance(0.1);
    }
}

TEST(CavePanel, MapsFifteenAndSixteenPayTheirPrizeOnceAsThePickupsLand) {
    struct Case {
        int32_t map;
        int32_t gems;
        int64_t darkGems;
    };
    const Case cases[] = {{15, 0, 2'000'000}, {16, 10'000, 2'000'000}};
    test::GameHarness h(SaveAt(8000, 15));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    for (const Case& c : cases) {
        SetRecord(500 * (c.map + 1), c.map);
        Reopen(h);
        // A golem of one hit point: the test is about the prize, not the fight.
        DM::inst->caveTargetDatas[static_cast<size_t>(c.map)].MaxHp = 1;
        const int32_t gems = DM::inst->GetDiamond();
        const int64_t darkGems = DM::inst->gameData.darkGem;
        EnterAndCountDown(h);
        h.Advance(0.5);  // the golem's "in"
        h.Tap(0.5f, 0.6f);
        h.Advance(0.3);
        ASSERT_TRUE(DM::inst->HasClear(c.map)) << c.map;
        EXPECT_EQ(DM::inst->GetCaveCursor(), c.map + 1) << c.map;
        EXPECT_EQ(DM::inst->gameData.darkGem, darkGems) << c.map;  // nothing landed yet
        h.Advance(8.0);
        ASSERT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL) << c.map;
        EXPECT_EQ(DM::inst->GetDiamond() - gems, c.gems) << c.map;
        EXPECT_EQ(DM::inst->gameData.darkGem - darkGems, c.darkGems) << c.map;
        // Cleared for good: the same map never starts again, so its prize is never paid twice.
        SetRecord(500 * (c.map + 1), c.map);
        DM::inst->gameData.caveClear[static_cast<size_t>(c.map)] = 1;
        Reopen(h);
        ASSERT_TRUE(h.Press("CaveMapButton" + std::to_string(c.map))) << c.map;
        h.Step();
        EXPECT_FALSE(Pressable(h, "CaveStartButton")) << c.map;
        DM::inst->gameData.caveCursor = c.map + 1;
    }
}

TEST(CavePanel, TheShieldHalvesEveryBlowAndIsGoneForTheNextFight) {
    test::GameHarness h(SaveAt(500, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    TargetData& row = DM::inst->caveTargetDatas[0];
    row.shieldTime = 2.0f;
    row.waitTime = 30.0f;  // no blows: the clock runs its full ten seconds
    Player* hero = GM::inst->p;
    ASSERT_NE(hero, nullptr);
    // A hero without chances, so every blow deals the same damage.
    const auto plain = [hero] {
        hero->stats.criticalRate = 0.0f;
        hero->stats.skinAddedCriticalRate = 0.0f;
        hero->stats.kickRate = 0.0f;
        hero->stats.skinAddedKickRate = 0.0f;
        hero->stats.doublePowerSwingRate = 0.0f;
        hero->stats.shockRate = 0.0f;
        hero->stats.EnhancedShockRate = 0.0f;
        hero->stats.addBuffCritical = 0.0f;
    };
    UIManager* ui = Ui(h);
    ASSERT_NE(ui, nullptr);
    const auto blow = [&h, ui] {
        const int64_t before = ui->targetHp;
        h.Tap(0.5f, 0.6f);
        h.Advance(0.3);
        return before - ui->targetHp;
    };
    for (int fight = 0; fight < 2; ++fight) {
        const std::string at = "fight " + std::to_string(fight + 1);
        if (fight > 0) {
            Reopen(h);
        }
        EnterAndCountDown(h);
        plain();
        h.Advance(0.6);
        EXPECT_FALSE(hero->targetHasShield) << at;
        const int64_t open = blow();
        ASSERT_GT(open, 1) << at;
        h.Advance(1.5);
        ASSERT_TRUE(hero->targetHasShield) << at;
        EXPECT_EQ(Golem(h)->skin, "1") << at;
        EXPECT_EQ(blow(), open / 2) << at;
        EXPECT_EQ(blow(), open / 2) << at;  // for the rest of the fight
        h.Advance(14.0);                    // lost on time, the shield still up at the end
        ASSERT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL) << at;
        EXPECT_FALSE(hero->targetHasShield) << at;
    }
}

}  // namespace
