/*
 * Builds a small UI over a stage node, starts the engine through a test harness and checks where
 * input ends up. Taps go in as touches that both the button and the stage component can see, while
 * presses name a node and come from the test or from a timed script. BuildUi runs as the harness's
 * first scene. The click counter it captures by reference lives in the test body, so it is
 * declared before the harness and outlives it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/support/GameHarness.h"

namespace {

// A stage step like the hero's: counts taps that begin on the stage, not over the UI.
class StageTaps : public engine::Component {
public:
    void Update() override {
        const engine::Input& in = *ctx().input;
        if (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
            (in.IsOverUi(in.GetTouch(0).position) ? overUi : onStage)++;
        }
    }
    int onStage = 0;
    int overUi = 0;
};

// A canvas with one 200x100 button at the bottom centre of a 540x960 screen and a label.
void BuildUi(engine::Scene& scene, int& clicks) {
    scene.Root().AddChild("Stage").AddComponent<StageTaps>();
    engine::Node& canvas = scene.Root().AddChild("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::Node& button = canvas.AddChild("AutoButton");
    auto& rect = button.AddComponent<engine::RectTransform>();
    // Equal anchors make sizeDelta the full size, and the bottom-centre pivot stands the button on
    // the screen edge: it covers x 170 to 370 and the lowest 100 pixels.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {200.0f, 100.0f};
    button.AddComponent<engine::UiImage>();
    button.AddComponent<engine::UiButton>().onClick.Subscribe([&clicks] { ++clicks; });
    engine::Node& label = canvas.AddChild("GoldText");
    label.AddComponent<engine::RectTransform>();
    label.AddComponent<engine::UiText>().text = "1,234";
}

TEST(UiThroughEngine, TapsOverTheUiPressControlsAndNotTheStage) {
    int clicks = 0;
    test::GameHarnessOptions options;
    options.firstScene = [&clicks](engine::Scene& scene) { BuildUi(scene, clicks); };
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    auto* stage = game.FindNode("Stage")->GetComponent<StageTaps>();

    // Tap takes fractions of the screen with y counted downwards: 0.97 * 960 is about 931, inside
    // the button's 860 to 960, while 0.4 * 960 = 384 is well above it.
    game.Tap(0.5f, 0.97f);  // on the button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stage->overUi, 1);
    EXPECT_EQ(stage->onStage, 0);

    game.Tap(0.5f, 0.4f);  // the stage above it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stage->onStage, 1);

    EXPECT_TRUE(game.Press("AutoButton"));
    EXPECT_EQ(clicks, 2);
    game.FindNode("AutoButton")->SetActive(false);
    EXPECT_FALSE(game.Press("AutoButton"));  // hidden controls cannot be pressed
    EXPECT_EQ(clicks, 2);

    EXPECT_EQ(game.NodeText("GoldText"), "1,234");
    // A node without a text component and a name that matches no node both give nullopt.
    EXPECT_EQ(game.NodeText("Stage"), std::nullopt);
    EXPECT_EQ(game.NodeText("Missing"), std::nullopt);
}

TEST(UiThroughEngine, ScriptPressesReachTheActiveControlAndMissesGoOn) {
    int clicks = 0;
    test::GameHarnessOptions options;
    // The middle press counts as a miss but does not end the script, so the press at 1.5 s still
    // brings the clicks to two.
    options.script = "0.5 press AutoButton\n1.0 press NoSuchButton\n1.5 press AutoButton\n";
    options.firstScene = [&clicks](engine::Scene& scene) { BuildUi(scene, clicks); };
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Advance(2.0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(game.engine().ScriptPlayer()->MissedPresses(), 1);
}

}  // namespace
