// The infinity panel in the booted headless game: the passes and the best score it shows, a start with no
// pass refused, and one run through the controls: the pass taken once, the stage switched while the
// golem stands and the count runs (the back key leaves it alone), the clock with its core marks, the
// score, and the way back to the normal stage with its place and music.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/InfinityCheckpointMarks.h"
#include "UI/InfinityPanelUI.h"
#include "UI/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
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

// The infinity-ready save with some passes and a best score, in a language (2 English, 3 Japanese).
test::GameHarnessOptions SaveWith(int32_t passes, int64_t best, int32_t language = 2,
                                  const char* locale = "en-US") {
    nlohmann::ordered_json save =
        nlohmann::ordered_json::parse(test::Base64::Decode(FixtureSave("infinity-ready.sav")).value_or("{}"));
    save["golemPass"] = passes;
    save["infinityScore"] = best;
    save["infinityGrade"] = best / 10'000'000;
    save["language"] = language;
    test::GameHarnessOptions options;
    options.seed = 5;
    options.locale = locale;
    options.saveJson = save.dump();
    return options;
}

UIManager* Ui(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("UIManager");
    return n != nullptr ? n->GetComponent<UIManager>() : nullptr;
}

const PlaceManager* Places(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("PlaceManager");
    return n != nullptr ? n->GetComponent<PlaceManager>() : nullptr;
}

const InfinityPanelUI* Panel(const test::GameHarness& h) {
    engine::Node* n = h.FindNode("InfinityPanel");
    return n != nullptr ? n->GetComponent<InfinityPanelUI>() : nullptr;
}

// The music playing now: the newest looping voice.
std::string Music(test::GameHarness& h) {
    std::string clip;
    for (const engine::VoiceState& v : h.engine().GetContext().audio->Playing()) {
        if (v.loop) {
            clip = v.clip;
        }
    }
    return clip;
}

bool Plays(test::GameHarness& h, const engine::AudioClip* clip) {
    const std::string now = Music(h);
    return clip != nullptr && !now.empty() && (now == clip->Name() || now == clip->Path());
}

// Boots, lets the loading bar end and opens the panel.
void OpenPanel(test::GameHarness& h) {
    h.Advance(3.0);
    ASSERT_TRUE(h.Press("InfinityButton"));
    h.Advance(0.1);
    ASSERT_TRUE(Shown(h, "InfinityPanel"));
}

struct ShowCase {
    int32_t language;
    const char* locale;
    int32_t passes;
    int64_t best;
    const char* passText;
    const char* bestText;
    const char* gradeText;
};

TEST(InfinityPanel, ShowsThePassesTheBestScoreAndItsGrade) {
    const ShowCase cases[] = {
        {2, "en-US", 0, 0, "0", "0", "1 Grade"},  // a stored grade of 0 reads as a new game's 1
        {2, "en-US", 1234, 123'456'789, "1,234", "123,456,789", "12 Grade"},
        {3, "ja-JP", 7, 9'000'000'000'000'000'000, "7", "9,000,000,000,000,000,000",
         "900,000,000,000 ランク"},
    };
    for (const ShowCase& c : cases) {
        test::GameHarness h(SaveWith(c.passes, c.best, c.language, c.locale));
        ASSERT_TRUE(h.Started());
        OpenPanel(h);
        EXPECT_EQ(h.NodeText("InfinityPassCountText").value_or(""), c.passText) << c.locale;
        EXPECT_EQ(h.NodeText("InfinityBestScoreText").value_or(""), c.bestText) << c.locale;
        // A saved grade past 32 bits is brought into range when the save is read.
        if (c.best / 10'000'000 <= INT32_MAX) {
            EXPECT_EQ(h.NodeText("InfinityGradeText").value_or(""), c.gradeText) << c.locale;
        }
    }
}

TEST(InfinityPanel, AStartWithNoPassIsRefusedAndNothingChanges) {
    test::GameHarness h(SaveWith(0, 5'000'000));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    ASSERT_TRUE(h.Press("InfinityStartButton"));
    h.Advance(3.0);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_EQ(DM::inst->GetGolemPass(), 0);
    EXPECT_TRUE(Shown(h, "InfinityPopPanel"));
    EXPECT_FALSE(Shown(h, "InfinityCountText"));
    const UIManager* ui = Ui(h);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->modeButtonsBlocked);
    // The panel closes as usual.
    ASSERT_TRUE(h.Press("InfinityCloseButton"));
    h.Advance(0.1);
    EXPECT_FALSE(Shown(h, "InfinityPanel"));
}

// The loading bar's end stands the first tree: a run started under it would have its golem replaced and
// never end. The start waits for the stage, and the pass stays.
TEST(InfinityPanel, AStartBeforeTheLoadingBarEndsIsRefused) {
    test::GameHarness h(SaveWith(2, 0));
    ASSERT_TRUE(h.Started());
    h.Advance(0.3);
    const UIManager* ui = Ui(h);
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(ui->loadingDone);
    if (h.Press("InfinityButton")) {
        h.Advance(0.1);
        h.Press("InfinityStartButton");
    }
    h.Advance(0.3);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_EQ(DM::inst->GetGolemPass(), 2);
    h.Advance(3.0);
    ASSERT_TRUE(ui->loadingDone);
    if (!Shown(h, "InfinityPanel")) {
        ASSERT_TRUE(h.Press("InfinityButton"));
        h.Advance(0.1);
    }
    ASSERT_TRUE(h.Press("InfinityStartButton"));
    h.Advance(0.3);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::INFINITY);
    EXPECT_EQ(DM::inst->GetGolemPass(), 1);
}

TEST(InfinityPanel, ARunTakesOnePassScoresAndReturnsToTheNormalStage) {
    test::GameHarness h(SaveWith(2, 0));
    ASSERT_TRUE(h.Started());
    OpenPanel(h);
    UIManager* ui = Ui(h);
    const PlaceManager* places = Places(h);
    const InfinityPanelUI* panel = Panel(h);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(places, nullptr);
    ASSERT_NE(panel, nullptr);
    const PlaceData* home = places->pd;
    const int32_t goldTreePoint = DM::inst->gameData.goldTreePoint;
    const ChallengeType challengeType = GM::inst->challengeType;

    ASSERT_TRUE(h.Press("InfinityStartButton"));
    h.Advance(0.3);
    EXPECT_EQ(DM::inst->GetGolemPass(), 1);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::INFINITY);
    EXPECT_EQ(places->pd, places->infinityPd);
    EXPECT_TRUE(ui->modeButtonsBlocked);
    EXPECT_FALSE(Shown(h, "TargetSlider"));
    EXPECT_FALSE(Shown(h, "InfinityPopPanel"));
    EXPECT_TRUE(panel->CountingDown());
    // A second tap on the start and the close control are both refused: the pass is spent once.
    EXPECT_FALSE(h.Press("InfinityStartButton"));
    EXPECT_FALSE(h.Press("InfinityCloseButton"));
    h.Advance(1.0);
    EXPECT_TRUE(Plays(h, GM::inst->infinityBgmAudioClip)) << Music(h);
    // The golem stands for two seconds before the count starts.
    h.Advance(0.8);
    const char* counts[] = {"3", "2", "1"};
    for (const char* count : counts) {
        EXPECT_EQ(h.NodeText("InfinityCountText").value_or(""), count);
        EXPECT_FALSE(ui->TimeBar().running) << count;
        h.Back();  // the back key leaves a running countdown alone
        h.Advance(1.0);
    }
    EXPECT_EQ(DM::inst->GetGolemPass(), 1);
    EXPECT_FALSE(Shown(h, "InfinityPanel"));
    ASSERT_TRUE(ui->TimeBar().running);
    EXPECT_GT(ui->TimeBar().secondsLeft, 11.0f);
    EXPECT_LE(ui->TimeBar().secondsLeft, 12.0f);
    EXPECT_TRUE(Shown(h, "InfinityScore"));

    // The clock carries one mark per blue core, lit until the core is paid.
    const engine::Node* marksNode = h.FindNode("InfinityCheckpoints");
    ASSERT_NE(marksNode, nullptr);
    const auto* marks = marksNode->GetComponent<InfinityCheckpointMarks>();
    ASSERT_NE(marks, nullptr);
    ASSERT_EQ(marks->Marks().size(), 4u);
    for (const engine::Node* mark : marks->Marks()) {
        EXPECT_TRUE(mark->ActiveInHierarchy());
    }
    // Tapping the golem scores; after 2.5 s the first core (10 s left) is paid and its mark dims.
    for (int i = 0; i < 25; ++i) {
        h.Tap(0.5f, 0.6f);
        h.Advance(0.1);
    }
    EXPECT_GT(DM::inst->GetScore(), 0);
    EXPECT_GE(ui->TimeBar().blueRewardsGiven, 1);
    const auto* first = marks->Marks()[0]->GetComponent<engine::UiImage>();
    const auto* last = marks->Marks()[3]->GetComponent<engine::UiImage>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(first->color.a, InfinityCheckpointMarks::kPaidAlpha);
    EXPECT_FLOAT_EQ(last->color.a, 1.0f);

    // The clock runs out; the golem leaves, and the stage, its place and music come back.
    h.Advance(16.0);
    const int64_t score = DM::inst->GetScore();
    EXPECT_EQ(ui->TimeBar().blueRewardsGiven, 4);
    EXPECT_EQ(GM::inst->GetGlobalState(), StageState::NORMAL);
    EXPECT_EQ(places->pd, home);
    EXPECT_FALSE(ui->modeButtonsBlocked);
    EXPECT_FALSE(Shown(h, "InfinityScore"));
    EXPECT_TRUE(Shown(h, "TargetSlider"));
    EXPECT_TRUE(Plays(h, GM::inst->bgmAudioClip)) << Music(h);
    EXPECT_EQ(DM::inst->GetInfinityScore(), score);
    EXPECT_EQ(DM::inst->GetInfinityGrade(), score / 10'000'000);
    EXPECT_EQ(DM::inst->GetGolemPass(), 1);
    EXPECT_EQ(GM::inst->challengeType, challengeType);
    // The gold-tree gauge keeps its charge; the run's swings add to it as every swing does.
    EXPECT_GE(DM::inst->gameData.goldTreePoint, goldTreePoint);
    for (const engine::Node* mark : marks->Marks()) {
        EXPECT_FALSE(mark->ActiveSelf());
    }
    // A normal tree stands again and falls to taps.
    const int64_t felled = DM::inst->gameData.archievementDatas[0].count;
    for (int i = 0; i < 60; ++i) {
        h.Tap(0.5f, 0.6f);
        h.Advance(0.1);
    }
    EXPECT_GT(DM::inst->gameData.archievementDatas[0].count, felled);

    // Shown again, the panel counts the pass spent and the new best, the start offered again.
    ASSERT_TRUE(h.Press("InfinityButton"));
    h.Advance(0.1);
    EXPECT_TRUE(Shown(h, "InfinityPopPanel"));
    EXPECT_FALSE(Shown(h, "InfinityCountText"));
    EXPECT_EQ(h.NodeText("InfinityPassCountText").value_or(""), "1");
    const auto saved = h.ReadSave();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->value("golemPass", -1), 1);
    EXPECT_EQ(saved->value("infinityScore", int64_t{-1}), score);
}

}  // namespace
