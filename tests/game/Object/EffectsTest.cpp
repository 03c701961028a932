/*
 * Checks the short-lived effects and the helpers around them: how long they show, what they
 * display, and what they credit. Most tests build a PickupRig of their own, spawn a pooled object
 * or add a component to the scene, and then step time to just before and just after the expected
 * change. The last test uses a bare scene without the rig's managers and reads the log to see what
 * the effects report there.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "Manager/CameraManager.h"
#include "Manager/MessageManager.h"
#include "Manager/TweeningManager.h"
#include "Object/ArtifactLink.h"
#include "Object/Buff.h"
#include "Object/CoinLink.h"
#include "Object/Lightning.h"
#include "Object/Otter.h"
#include "PickupRig.h"
#include "UI/IconUI.h"
#include "UI/PopNumberUI.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"
#include "tests/support/SceneTestRig.h"

namespace {

struct LifeCase {
    const char* tag;
    double life;
};

class EffectLifeTest : public ::testing::TestWithParam<LifeCase> {};

}  // namespace

// Each life is bracketed by 0.05 s on either side. A Slash of 0.4 s must still show at 0.35 s and
// be hidden at 0.45 s, so a hide that comes clearly early or late fails.
TEST_P(EffectLifeTest, HidesItselfAfterItsLife) {
    const LifeCase& c = GetParam();
    PickupRig rig;
    engine::Node* node = rig.Spawn(c.tag);
    ASSERT_NE(node, nullptr);
    rig.Step(c.life - 0.05);
    EXPECT_TRUE(node->ActiveSelf());
    rig.Step(0.1);
    EXPECT_FALSE(node->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLifeTest,
                         ::testing::Values(LifeCase{"Slash", 0.4}, LifeCase{"DoubleSlash", 0.6},
                                           LifeCase{"Lightning", 1.5}, LifeCase{"ELightning", 1.5}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(Lightning, ItsHideIsCancelledWhenHiddenSoANewStrikeLivesItsFullLife) {
    PickupRig rig;
    engine::Node* first = rig.Spawn("Lightning");
    EXPECT_EQ(first->GetComponent<Lightning>()->animationName, "Lightning");
    rig.Step(1.0);
    // Hidden by hand at 1.0 s, the strike has 0.5 s of its first life left. If its pending hide
    // survived, it would fire 0.5 s into the next life.
    first->SetActive(false);
    rig.Spawn("Lightning");
    engine::Node* again = rig.Spawn("Lightning");  // two in the pool: the first again
    ASSERT_EQ(again, first);
    rig.Step(1.0);  // past the old strike's 1.5 s
    EXPECT_TRUE(again->ActiveSelf());
    // The second life has now run for 1.55 s, just past its own 1.5 s.
    rig.Step(0.55);
    EXPECT_FALSE(again->ActiveSelf());
}

TEST(Lightning, MirroredAboutHalfTheTime) {
    PickupRig::Options options;
    // With a single copy in the pool, each spawn hands out the same strike, so the loop also shows
    // that the mirror choice is made anew per spawn and not once per object.
    options.pools = {{"Lightning", 1, true}};
    PickupRig rig(options);
    int mirrored = 0;
    for (int i = 0; i < 400; ++i) {
        mirrored += rig.Spawn("Lightning")->GetComponent<Lightning>()->mirrored ? 1 : 0;
    }
    // A fair choice gives about 200 of 400 with a standard deviation of 10, so these bounds lie
    // six deviations out and chance alone will hardly ever fail the test.
    EXPECT_GT(mirrored, 140);
    EXPECT_LT(mirrored, 260);
}

TEST(CameraManager, ShakeOffOnlyPutsTheCameraBack) {
    PickupRig rig;
    auto& cm = rig.rig.scene.Root().AddChild("CameraManager").AddComponent<CameraManager>();
    rig.Frame();
    rig.dm().SetIsShakeCam(false);
    // The camera starts off centre so that the reset can be seen. It is checked right after the
    // call, before any frame has run.
    rig.camera.position = {0.4f, -0.2f};
    cm.ShakeCam();
    EXPECT_FALSE(cm.IsShaking());
    EXPECT_EQ(rig.camera.position, (engine::Vec2{0.0f, 0.0f}));
    rig.Step(0.2);
    EXPECT_EQ(rig.camera.position, (engine::Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(cm.CurrentPosition().z, -10.0f);
}

TEST(CameraManager, ShakeMovesTheCameraForATenthOfASecondThenPutsItBack) {
    PickupRig rig;
    auto& cm = rig.rig.scene.Root().AddChild("CameraManager").AddComponent<CameraManager>();
    // Moved away before the first frame, so that the check below proves the manager's start places
    // the camera.
    rig.camera.position = {3.0f, 3.0f};
    rig.Frame();
    EXPECT_EQ(rig.camera.position, (engine::Vec2{0.0f, 0.0f}));  // placed at its default when it starts
    rig.dm().SetIsShakeCam(true);
    cm.ShakeCam();
    EXPECT_TRUE(cm.IsShaking());
    bool moved = false;
    // The limit grows with the frame because the moves add up: 0.03 right after the call and 0.15
    // on the fifth check. The extra 1e-6 allows for float rounding.
    for (int frame = 1; frame <= 5; ++frame) {
        // Each frame moves at most 0.03 on each axis from where it was.
        EXPECT_LE(std::abs(rig.camera.position.x), 0.03f * static_cast<float>(frame) + 1e-6f);
        EXPECT_LE(std::abs(rig.camera.position.y), 0.03f * static_cast<float>(frame) + 1e-6f);
        moved = moved || rig.camera.position != engine::Vec2{0.0f, 0.0f};
        rig.Frame();
    }
    EXPECT_TRUE(moved);
    rig.Step(0.1);
    EXPECT_FALSE(cm.IsShaking());
    EXPECT_EQ(rig.camera.position, (engine::Vec2{0.0f, 0.0f}));
    // A new shake stops the running one and starts from the default.
    cm.ShakeCam();
    rig.Frame();
    // After one frame the first shake may have drifted by up to 0.06. Staying within 0.03 here
    // means the second shake did not build on that drift.
    cm.ShakeCam();
    EXPECT_LE(std::abs(rig.camera.position.x), 0.03f + 1e-6f);
}

TEST(Buff, HidesWhenItWakesAndLoopsTheBuffsAura) {
    PickupRig rig;
    engine::Node& aura = rig.rig.scene.Root().AddChild("Buff");
    auto& buff = aura.AddComponent<Buff>();
    // No frame has run yet, so adding the component is enough to hide the node.
    EXPECT_FALSE(aura.ActiveSelf());
    const char* loops[] = {"Buff_Power", "Buff_Gold", "Buff_Speed", "Buff_Critical", "Buff_Apple"};
    for (int i = 0; i < 5; ++i) {
        buff.PlayBuffAnimation(i);
        EXPECT_EQ(buff.CurrentAnimation(), loops[i]);
    }
    // Indexes past either end are ignored, and the last valid loop keeps playing.
    buff.PlayBuffAnimation(5);
    buff.PlayBuffAnimation(-1);
    EXPECT_EQ(buff.CurrentAnimation(), "Buff_Apple");
}

TEST(PopNumberUI, ShowsGroupedDigitsAndGradeUpsAsPlusOne) {
    EXPECT_EQ(PopNumberUI::GroupDigits(0), "0");
    EXPECT_EQ(PopNumberUI::GroupDigits(999), "999");
    EXPECT_EQ(PopNumberUI::GroupDigits(1'234'567), "1,234,567");
    // The lowest 64-bit value has no positive counterpart in the same type, so grouping must not
    // simply negate it.
    EXPECT_EQ(PopNumberUI::GroupDigits(INT64_MIN), "-9,223,372,036,854,775,808");
    PickupRig rig;
    auto* number = rig.Spawn("NumberUI")->GetComponent<PopNumberUI>();
    number->UpTrigger(1'000'000, NumberType::GOLD, 0.0f);
    EXPECT_EQ(number->text, "1,000,000");
    // The amount 77 is not shown for this kind. The same popup is triggered again without a new
    // spawn, so the second call must replace the text and the timing of the first.
    number->UpTrigger(77, NumberType::SUCCESS, 0.0f);
    EXPECT_EQ(number->text, "+1");
    EXPECT_EQ(number->kind, NumberType::SUCCESS);
    // The whole fade takes 0.4 + 10 × 0.1 = 1.4 s, so the popup still shows at 1.35 s and is gone
    // at 1.45 s.
    rig.Step(1.35);  // a grade-up fades slowly: 0.4 s, then ten steps of 0.1 s
    EXPECT_TRUE(number->node().ActiveSelf());
    rig.Step(0.1);
    EXPECT_FALSE(number->node().ActiveSelf());
}

TEST(IconUI, CreditsTheRewardTheMomentItAppears) {
    PickupRig rig;
    auto* icon = rig.Spawn("IconUI")->GetComponent<IconUI>();
    icon->UpTrigger(IconType::GOLD, 250);
    // No time is stepped between trigger and check, so the credit cannot depend on the icon's
    // animation.
    EXPECT_EQ(rig.dm().GetTwig(), 250);
    EXPECT_EQ(rig.dm().GetEarnedGoldByOtter(), 250);
    const int32_t juice = rig.dm().GetJuice();
    // Juice goes up by one whatever the amount says: 40 here still adds 1. The count is read
    // beforehand so that the test does not depend on the starting stock.
    icon->UpTrigger(IconType::JUICE, 40);
    EXPECT_EQ(rig.dm().GetJuice(), juice + 1);
}

TEST(Otter, MoveInIsRecorded) {
    PickupRig rig;
    auto& otter = rig.rig.scene.Root().AddChild("Otter").AddComponent<Otter>();
    otter.OtterMoveInStage();
    EXPECT_EQ(otter.otterStatusFlag, OtterStatusFlag::INTO);
}

// In a scene without the game's managers, the camera or the tweens, each effect says so once and then
// stays idle: a link hides without flying, the camera keeps still, a strike is never mirrored, a bounce
// leaves the scale alone and a message types without clicks.
TEST(EffectLinks, WithoutTheirCollaboratorsEffectsSaySoOnceAndStayIdle) {
    std::ostringstream lines;
    const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    // The sink writes into the local stream, so it must be taken off the shared logger before this
    // test returns.
    engine::Logger().sinks().push_back(sink);
    {
        engine::SceneTestRig rig([](engine::Scene& scene) {
            engine::Node& root = scene.Root();
            root.AddChild("CoinLink").AddComponent<CoinLink>();
            root.AddChild("ArtifactLink").AddComponent<ArtifactLink>();
            root.AddChild("CameraManager").AddComponent<CameraManager>();
            root.AddChild("Lightning").AddComponent<Lightning>();
            root.AddChild("TweeningManager").AddComponent<TweeningManager>();
            root.AddChild("MessageManager").AddComponent<MessageManager>();
            root.AddChild("Info").AddComponent<engine::UiText>();
        });
        rig.Load();
        engine::Scene& scene = rig.scene;
        auto* coin = scene.FindComponent<CoinLink>();
        auto* artifact = scene.FindComponent<ArtifactLink>();
        auto* camera = scene.FindComponent<CameraManager>();
        auto* strike = scene.FindComponent<Lightning>();
        auto* messages = scene.FindComponent<MessageManager>();
        auto* info = scene.FindComponent<engine::UiText>();
        // The second round repeats each call, so a message that is logged per call and not once
        // shows up as a count of two below.
        for (int twice = 0; twice < 2; ++twice) {
            // The link hid itself in the previous round and has to be shown again, or the check
            // that it hides would pass without proving anything.
            coin->node().SetActive(true);
            coin->OnObjectSpawn();
            coin->SetCoinLink(CoinType::INGAMEGOLD, &coin->node(), 5);
            EXPECT_FALSE(coin->CreditPending());
            EXPECT_FALSE(coin->node().ActiveSelf());
            artifact->node().SetActive(true);
            artifact->OnObjectSpawn();
            artifact->SetLink(&artifact->node(), 3);
            EXPECT_FALSE(artifact->node().ActiveSelf());
            camera->ShakeCam();
            EXPECT_FALSE(camera->IsShaking());
            strike->OnObjectSpawn();
            EXPECT_FALSE(strike->mirrored);
            engine::Node& button = scene.Root().AddChild("Button");
            button.transform.localScale = {1.0f, 1.0f};
            scene.FindComponent<TweeningManager>()->BounceEffect(button);
            rig.StepFrame();
            EXPECT_FLOAT_EQ(button.transform.localScale.x, 1.0f);
            messages->typingSounds = {nullptr};
            messages->StartInGameInfoTyping(*info, "abc");
            EXPECT_EQ(info->text, "abc");
        }
    }
    auto& sinks = engine::Logger().sinks();
    // The scene is already gone here, so lines logged during its teardown are part of the text
    // that is counted.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    const std::string text = lines.str();
    for (const char* who : {"coin link:", "artifact link:", "camera manager:", "lightning:",
                            "tweening manager:", "message manager:"}) {
        std::size_t said = 0;
        // Searching on from one past each hit counts every occurrence, so both a missing message
        // and a repeated one fail.
        for (std::size_t at = text.find(who); at != std::string::npos; at = text.find(who, at + 1)) {
            ++said;
        }
        EXPECT_EQ(said, 1u) << who;
    }
}
