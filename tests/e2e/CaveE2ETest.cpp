// Cave fights played through the controls from saved games: map 0 won at grade 500 by tapping, and a fight
// lost to the clock by a weak hero or by no hero at all. Only the input script plays; the saved record and
// the stage the game returns to are the judge.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

// The HUD's button opens the maps once loading is over; the map under the cursor is entered a second later,
// and the fight starts after the three-second countdown.
constexpr const char* kEnter = "3 press CaveButton\n4 press CaveStartButton\n";
constexpr double kFightStart = 7.0;
// The countdown, the 10 s clock, the prize's flight home and the walk back to a normal tree.
constexpr double kWholeFight = 24.0;

std::string FixtureSave(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Taps on the stage every 0.1 s for the ten seconds of the fight, and no later: the normal trees that
// follow are left standing.
std::string FightTaps() {
    std::string script;
    for (int i = 0; i < 100; ++i) {
        script += std::to_string(kFightStart + 0.1 * i) + " tap 0.5 0.6\n";
    }
    return script;
}

test::GameHarnessOptions Options(const char* save, const std::string& script) {
    test::GameHarnessOptions options;
    options.seed = 11;
    options.saveFile = FixtureSave(save);
    options.script = script;
    return options;
}

// The clip the music voice plays now (the looping voice), or "" when none loops.
std::string Music(test::GameHarness& h) {
    const engine::Audio* audio = h.engine().GetContext().audio;
    if (audio == nullptr) {
        return "";
    }
    for (const engine::VoiceState& v : audio->Playing()) {
        if (v.loop) {
            return v.clip;
        }
    }
    return "";
}

const PlaceManager* Places(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("PlaceManager");
    return n != nullptr ? n->GetComponent<PlaceManager>() : nullptr;
}

UIManager* Ui(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("UIManager");
    return n != nullptr ? n->GetComponent<UIManager>() : nullptr;
}

bool Pressable(const test::GameHarness& h, const char* name) {
    const engine::Node* n = h.FindNode(name);
    const auto* b = n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
    return b != nullptr && n->ActiveInHierarchy() && b->interactable;
}

// What the stage must look like once a fight is over: the normal stage in the player's own place with its
// music, the mode buttons free again, no challenge pending and the buff clock still running.
void ExpectNormalStageBack(test::GameHarness& h, const std::string& why) {
    const PlaceManager* places = Places(h);
    UIManager* ui = Ui(h);
    ASSERT_NE(places, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL) << why;
    const auto& placeRows = DM::inst->placeDatas;
    const auto own = static_cast<std::size_t>(DM::inst->gameData.placeSkinNumber);
    ASSERT_LT(own, placeRows.size());
    EXPECT_EQ(places->pd, &placeRows[own]) << why;
    ASSERT_NE(GM::inst->bgmAudioClip, nullptr);
    EXPECT_EQ(Music(h), GM::inst->bgmAudioClip->Name()) << why;
    EXPECT_FALSE(ui->modeButtonsBlocked) << why;
    EXPECT_TRUE(Pressable(h, "CaveButton")) << why;
    EXPECT_TRUE(Pressable(h, "ChallengeButton")) << why;
    EXPECT_EQ(GM::inst->GetChallengeState(), 0) << why;
    // The gauge is far from full: the gold tree stays closed, as before the fight.
    EXPECT_FALSE(DM::inst->IsMaxGoldTree()) << why;
    EXPECT_FALSE(Pressable(h, "GoldTreeButton")) << why;
    EXPECT_GT(DM::inst->gameData.juiceRemainingTime, 0) << why;
    EXPECT_LT(DM::inst->gameData.juiceRemainingTime, 600) << why;  // it ran on through the fight
    EXPECT_TRUE(GM::inst->p != nullptr && !GM::inst->p->isWait) << why;
}

TEST(CaveE2E, MapZeroWonAtGradeFiveHundredClearsItAndPaysItsArtifactAndFiveThousandGems) {
    test::GameHarness game(Options("cave-grade500.sav", std::string(kEnter) + FightTaps()));
    ASSERT_TRUE(game.Started());
    game.Advance(kFightStart - 1.0);
    ASSERT_EQ(GM::inst->GetGlobalState(), StageState::CAVE);
    ASSERT_NE(GM::inst->caveBgmAudioClip, nullptr);
    EXPECT_EQ(Music(game), GM::inst->caveBgmAudioClip->Name());
    // Felled within the clock; the prize is not credited at the kill but as each pickup lands.
    bool cleared = false;
    for (int frames = 0; frames < 60 * 11 && !cleared; ++frames) {
        game.Step();
        cleared = DM::inst->HasClear(0);
    }
    ASSERT_TRUE(cleared);
    EXPECT_EQ(DM::inst->GetDiamond(), 0);
    game.Advance(kWholeFight - kFightStart - 4.0);
    const ordered_json save = game.ReadSave().value_or(ordered_json{});
    std::vector<int32_t> clears(35, 0);
    clears[0] = 1;
    EXPECT_EQ(save.value("caveClear", std::vector<int32_t>{}), clears);
    EXPECT_EQ(save.value("caveCursor", -1), 1);
    EXPECT_EQ(save.value("diamond", -1), 5000);  // five pickups of 1,000
    EXPECT_EQ(save.value("darkGem", -1), 0);
    const std::vector<int32_t> artifacts = save.value("artifactCount", std::vector<int32_t>{});
    ASSERT_EQ(artifacts.size(), 12u);
    EXPECT_EQ(artifacts[4], 1);
    EXPECT_GT(save.value("twig", int64_t{0}), 0);  // the golem's gold, like every kill
    ExpectNormalStageBack(game, "after the win");
    // Cleared for good: the map does not open again.
    ASSERT_TRUE(game.Press("CaveButton"));
    game.Advance(0.2);
    EXPECT_FALSE(Pressable(game, "CaveStartButton"));
}

TEST(CaveE2E, AFightLostToTheClockPaysNothingAndTheMapStaysOpen) {
    struct Case {
        const char* name;
        const char* save;
        bool taps;
    };
    const Case cases[] = {
        {"a weak hero's taps", "cave-grade500-weak.sav", true},
        {"no taps at all", "cave-grade500.sav", false},
    };
    for (const Case& c : cases) {
        test::GameHarness game(Options(c.save, std::string(kEnter) + (c.taps ? FightTaps() : "")));
        ASSERT_TRUE(game.Started()) << c.name;
        const ordered_json before = game.ReadSave().value_or(ordered_json{});
        game.Advance(kWholeFight);
        const ordered_json save = game.ReadSave().value_or(ordered_json{});
        EXPECT_EQ(save.value("caveClear", std::vector<int32_t>{}), std::vector<int32_t>(35, 0)) << c.name;
        EXPECT_EQ(save.value("caveCursor", -1), 0) << c.name;
        EXPECT_EQ(save.value("diamond", -1), before.value("diamond", -2)) << c.name;
        EXPECT_EQ(save.value("darkGem", -1), before.value("darkGem", -2)) << c.name;
        EXPECT_EQ(save.value("artifactCount", ordered_json{}), before.value("artifactCount", ordered_json{}))
            << c.name;
        EXPECT_EQ(save.value("playerGrade", 0), 500) << c.name;
        ExpectNormalStageBack(game, c.name);
        // Another try is free and opens the same map.
        ASSERT_TRUE(game.Press("CaveButton")) << c.name;
        game.Advance(0.2);
        ASSERT_TRUE(game.Press("CaveStartButton")) << c.name;
        game.Advance(0.5);
        EXPECT_EQ(GM::inst->GetGlobalState(), StageState::CAVE) << c.name;
        EXPECT_EQ(GM::inst->GetCaveNum(), 0) << c.name;
    }
}

}  // namespace
