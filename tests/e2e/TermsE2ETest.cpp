// The first run end to end: the terms gate stands over the dimmed stage and holds it until both boxes and
// agree are pressed, the acceptance is saved, the loading screen comes only then, and the back key's quit
// confirmation closes on "no" with play going on.
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Target.h"
#include "UI/UIManager.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "tests/support/GameHarness.h"

namespace {

bool Shown(test::GameHarness& h, const char* name) {
    const engine::Node* n = h.FindNode(name);
    return n != nullptr && n->ActiveInHierarchy();
}

int64_t SavedTwig(test::GameHarness& h) {
    const auto save = h.ReadSave();
    return save ? save->value("twig", int64_t{-1}) : -1;
}

TEST(TermsE2E, TheStageWaitsForTheTermsAndTheAcceptanceIsSaved) {
    test::GameHarness h;
    // Taps on the tree while the gate is up do nothing.
    h.RunScript("0.0 every 0.2 tap 0.5 0.6", 4.0);
    ASSERT_TRUE(Shown(h, "TermsPanel"));
    EXPECT_EQ(DM::inst->gameData.goldTreePoint, 0);
    EXPECT_EQ(DM::inst->gameData.twig, 0);
    auto save = h.ReadSave();
    ASSERT_TRUE(save.has_value());
    EXPECT_FALSE(save->at("termAgreement").get<bool>());

    // One box is not enough.
    ASSERT_TRUE(h.Press("TermServiceToggle"));
    EXPECT_FALSE(h.Press("TermAgreeButton"));
    h.Advance(2.0);
    EXPECT_TRUE(Shown(h, "TermsPanel"));
    EXPECT_FALSE(h.ReadSave()->at("termAgreement").get<bool>());

    ASSERT_TRUE(h.Press("TermPrivacyToggle"));
    ASSERT_TRUE(h.Press("TermAgreeButton"));
    EXPECT_FALSE(Shown(h, "TermsPanel"));
    // Agreeing saves at once, before any autosave.
    save = h.ReadSave();
    ASSERT_TRUE(save.has_value());
    EXPECT_TRUE(save->at("termAgreement").get<bool>());

    // The loading bar runs out, the first tree stands and taps chop it.
    h.Advance(3.0);
    h.RunScript("0.0 every 0.2 tap 0.5 0.6", 20.0);
    EXPECT_GT(DM::inst->gameData.goldTreePoint, 0);
    h.Advance(2.0);
    EXPECT_GT(SavedTwig(h), 0);
}

// First the stage with the gate over it (no tree yet), then the loading screen, then the first tree.
TEST(TermsE2E, TheGateStandsOverTheStageAndTheLoadingScreenFollowsTheAcceptance) {
    test::GameHarness h;
    h.Advance(1.5);
    ASSERT_TRUE(Shown(h, "TermsPanel"));
    EXPECT_FALSE(Shown(h, "LoadingPanel"));
    for (const char* part : {"Hero", "HudPanel", "GoldPill", "BottomBar", "TermDim"}) {
        EXPECT_TRUE(Shown(h, part)) << part;
    }
    const engine::Node* dim = h.FindNode("TermDim");
    ASSERT_NE(dim, nullptr);
    const float dimAlpha = dim->GetComponent<engine::UiImage>()->color.a;
    EXPECT_GT(dimAlpha, 0.3f);  // the stage is dimmed, not hidden
    EXPECT_LT(dimAlpha, 0.9f);
    SpawnManager* sm = GM::inst->spawnManager;
    ASSERT_NE(sm, nullptr);
    EXPECT_TRUE(sm->currentTarget == nullptr || !sm->currentTarget->node().ActiveInHierarchy());

    ASSERT_TRUE(h.Press("TermServiceToggle"));
    ASSERT_TRUE(h.Press("TermPrivacyToggle"));
    ASSERT_TRUE(h.Press("TermAgreeButton"));
    h.Step();
    EXPECT_FALSE(Shown(h, "TermsPanel"));
    EXPECT_TRUE(Shown(h, "LoadingPanel"));
    const UIManager* ui = h.FindNode("UIManager")->GetComponent<UIManager>();
    EXPECT_FALSE(ui->loadingDone);

    h.Advance(2.5);
    EXPECT_TRUE(ui->loadingDone);
    EXPECT_FALSE(Shown(h, "LoadingPanel"));
    ASSERT_NE(sm->currentTarget, nullptr);  // no tree stands before the loading ends
    EXPECT_TRUE(sm->currentTarget->node().ActiveInHierarchy());
    EXPECT_EQ(ui->targetHp, ui->targetMaxHp);
}

TEST(TermsE2E, ScriptedFirstRunWithTheQuitConfirmation) {
    test::GameHarness h;
    h.RunScript(
        "1.0 press TermServiceToggle\n"
        "1.2 press TermPrivacyToggle\n"
        "1.4 press TermAgreeButton\n"
        "5.0 back\n");
    h.Advance(0.1);
    EXPECT_TRUE(h.ReadSave()->at("termAgreement").get<bool>());
    ASSERT_TRUE(Shown(h, "QuitPanel"));
    ASSERT_TRUE(h.Press("QuitNoButton"));
    h.Advance(0.1);
    EXPECT_FALSE(Shown(h, "QuitPanel"));
    EXPECT_FALSE(h.engine().Stopped());

    // Play goes on; then yes ends the game with the progress already on disk.
    h.RunScript("0.0 every 0.2 tap 0.5 0.6", 10.0);
    h.Advance(2.0);
    const int64_t saved = SavedTwig(h);
    EXPECT_GT(saved, 0);
    h.Back();
    h.Advance(0.1);
    ASSERT_TRUE(h.Press("QuitYesButton"));
    EXPECT_TRUE(h.engine().GetDevice().QuitRequested());
    EXPECT_GE(SavedTwig(h), saved);
}

TEST(TermsE2E, DecliningQuitsAndKeepsTheGateForNextTime) {
    std::optional<std::string> file;
    {
        test::GameHarness h;
        h.Advance(0.5);
        ASSERT_TRUE(h.Press("TermQuitButton"));
        EXPECT_TRUE(h.engine().Stopped());
        file = h.ReadSaveFile();
    }
    ASSERT_TRUE(file.has_value());
    test::GameHarnessOptions again;
    again.saveFile = file;
    test::GameHarness next(again);
    next.Advance(0.5);
    EXPECT_TRUE(Shown(next, "TermsPanel"));
}

}  // namespace
