/*
 * Checks the bounce, card move and typing effects against the rig's clock. A test starts an effect
 * through the tween or message manager, steps to just before and just after the moment something
 * is due, and reads the node, the fake slot, the audio play log or the count of active tweens. The
 * rig ticks tweens after each scene frame, so the tweens advance only when a test steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TranslationRig.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"

namespace {

// Slack for values sampled at whole frames and computed in floats.
constexpr float kNear = 1e-3f;

// Records what the card game's slot is asked to pay.
struct FakeCardSlot {
    // A list instead of a flag, so a reward paid twice shows as well as one not paid at all.
    std::vector<bool> rewards;
    void GetReward(bool hasReward) { rewards.push_back(hasReward); }
};

// Reads x only; the first bounce test checks separately that y follows it.
float ScaleOf(const engine::Node& node) {
    return node.transform.localScale.x;
}

// --- bounce ---

TEST(Bounce, GrowsWithSineToOnePointOneThenSettlesBackToOne) {
    TranslationRig rig;
    engine::Node& button = rig.rig.scene.Root().AddChild("Button");
    button.transform.localScale = {0.5f, 0.5f};  // whatever it was, the bounce starts from 1
    rig.tweeningManager->BounceEffect(button);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);

    rig.Step(0.05);  // half of the first 0.1 s: in-out sine is at one half
    // Half of the way from 1.0 to 1.1 is 1 + 0.1 x 0.5 = 1.05.
    EXPECT_NEAR(ScaleOf(button), 1.05f, kNear);
    EXPECT_FLOAT_EQ(button.transform.localScale.y, button.transform.localScale.x);

    // The starting values lie outside the expected range on the far side, so the first frame
    // replaces both.
    float peak = 0.0f;
    float low = 2.0f;
    for (int frame = 0; frame < 30; ++frame) {
        rig.Frame();
        peak = std::max(peak, ScaleOf(button));
        low = std::min(low, ScaleOf(button));
    }
    EXPECT_NEAR(peak, 1.1f, kNear);
    EXPECT_GE(low, 1.0f - kNear);  // the bounce ease stays between its ends
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    EXPECT_EQ(rig.tweens.ActiveCount(), 0);
}

TEST(Bounce, ARestartMidBounceBeginsAgainFromOneAndRunsWhole) {
    TranslationRig rig;
    engine::Node& button = rig.rig.scene.Root().AddChild("Button");
    rig.tweeningManager->BounceEffect(button);
    rig.Step(0.05);
    ASSERT_GT(ScaleOf(button), 1.02f);

    rig.tweeningManager->BounceEffect(button);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    EXPECT_EQ(rig.tweens.ActiveCount(), 1);  // the first bounce was replaced, not left to fight

    // 0.15 s later the first bounce would have ended; the second is only in its way back.
    float peak = 0.0f;
    const double restart = rig.rig.clock.Time();
    // Steps frame by frame instead of calling Step, so the top of the bounce is seen as it passes.
    // The loop ends 0.15 s into the second bounce; the further 0.1 s below takes it to 0.25 s,
    // past its end.
    while (rig.rig.clock.Time() < restart + 0.15 - 1e-9) {
        rig.Frame();
        peak = std::max(peak, ScaleOf(button));
    }
    EXPECT_NEAR(peak, 1.1f, kNear);
    EXPECT_EQ(rig.tweens.ActiveCount(), 1);
    rig.Step(0.1);
    EXPECT_FLOAT_EQ(ScaleOf(button), 1.0f);
    EXPECT_EQ(rig.tweens.ActiveCount(), 0);
}

// --- card move ---

TEST(CardMove, ArrivesAtTheCentreInHalfASecondThenLetsTheSlotPay) {
    // Both values are tried, so a slot that was handed a fixed answer would fail one of the
    // rounds.
    for (const bool hasReward : {true, false}) {
        TranslationRig rig;
        engine::Node& card = rig.rig.scene.Root().AddChild("Card");
        card.transform.localPosition = {-2.0f, 3.0f};
        FakeCardSlot slot;
        rig.tweeningManager->CardsMoveToCenter(card, {0.25f, -1.5f}, slot, hasReward);

        // 0.45 s is short of the half-second move and the next step reaches 0.55 s, so the payment
        // must fall between them.
        rig.Step(0.45);
        EXPECT_TRUE(slot.rewards.empty());
        rig.Step(0.1);
        ASSERT_EQ(slot.rewards.size(), 1u);
        EXPECT_EQ(slot.rewards[0], hasReward);
        EXPECT_FLOAT_EQ(card.transform.localPosition.x, 0.25f);  // not snapped to whole units
        EXPECT_FLOAT_EQ(card.transform.localPosition.y, -1.5f);
    }
}

// --- stop all ---

TEST(KillAll, StopsEveryTweenWhereItIsAndRunsNoCompletion) {
    TranslationRig rig;
    engine::Node& card = rig.rig.scene.Root().AddChild("Card");
    engine::Node& button = rig.rig.scene.Root().AddChild("Button");
    FakeCardSlot slot;
    rig.tweeningManager->CardsMoveToCenter(card, {4.0f, 0.0f}, slot, true);
    rig.tweeningManager->BounceEffect(button);
    rig.Step(0.05);
    const float x = card.transform.localPosition.x;
    const float scale = ScaleOf(button);
    // Both tweens must already have moved their node, or the checks that nothing changes
    // afterwards would prove nothing.
    ASSERT_GT(x, 0.0f);
    ASSERT_GT(scale, 1.0f);

    rig.tweeningManager->KillAll();
    EXPECT_EQ(rig.tweens.ActiveCount(), 0);
    // Longer than either effect would have needed to finish, so a surviving tween would show up as
    // movement or a payment.
    rig.Step(1.0);
    EXPECT_TRUE(slot.rewards.empty());  // the card's completion never ran
    EXPECT_FLOAT_EQ(card.transform.localPosition.x, x);
    EXPECT_FLOAT_EQ(ScaleOf(button), scale);  // nor the bounce's way back
}

// --- typing ---

class Typing : public ::testing::Test {
protected:
    void SetUp() override {
        rig.messageManager->typingSounds = {&rig.audio->MakeSilentClip("click0", 0.05),
                                            &rig.audio->MakeSilentClip("click1", 0.05),
                                            &rig.audio->MakeSilentClip("click2", 0.05)};
        // Clears the log after the clips are made, so Clicks() returns only what the test itself
        // sets off.
        rig.audio->ClearPlayLog();
        text = &rig.rig.scene.Root().AddChild("Info").AddComponent<engine::UiText>();
        text->text = "old text";
    }

    std::vector<engine::PlayRecord> Clicks() const {
        return {rig.audio->PlayLog().begin(), rig.audio->PlayLog().end()};
    }

    // GoogleTest builds a new fixture for each test, so the scene, clock and play log are not
    // shared between them.
    TranslationRig rig;
    engine::UiText* text = nullptr;
};

TEST_F(Typing, TypesTheWholeMessageInOneFrameWithAClickPerCharacter) {
    // No frame is stepped before the checks, so the full text and its clicks must be there when
    // the call returns.
    rig.messageManager->StartInGameInfoTyping(*text, "저장 완료!");
    EXPECT_EQ(text->text, "저장 완료!");
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 6u);  // six characters, though three of them take three bytes each
    for (const auto& click : clicks) {
        EXPECT_FLOAT_EQ(click.volume, 0.5f);
        EXPECT_FALSE(click.loop);
    }
}

TEST_F(Typing, AnEmptyMessageEmptiesTheTextSilentlyAndEndsAfterOneSecond) {
    rig.messageManager->StartInGameInfoTyping(*text, "");
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(rig.messageManager->IsTyping());
    // The manager counts as typing for one second even with nothing to type: still busy at 0.95 s,
    // finished by 1.05 s.
    rig.Step(0.95);
    EXPECT_TRUE(rig.messageManager->IsTyping());
    rig.Step(0.1);
    EXPECT_FALSE(rig.messageManager->IsTyping());
}

TEST_F(Typing, ANewMessageStopsTheOneStillRunning) {
    rig.messageManager->StartInGameInfoTyping(*text, "first");
    rig.Step(0.5);
    rig.messageManager->StartInGameInfoTyping(*text, "next");
    EXPECT_EQ(text->text, "next");
    // This is 1.2 s after the first message but only 0.7 s after the second. The last step brings
    // the second to 1.1 s, past its own second.
    rig.Step(0.7);  // the first one's second would be over by now; the new one waits its own
    EXPECT_TRUE(rig.messageManager->IsTyping());
    rig.Step(0.4);
    EXPECT_FALSE(rig.messageManager->IsTyping());
}

TEST_F(Typing, ClicksAreDrawnFromEveryClip) {
    // Three hundred characters make three hundred random draws, enough that leaving out one of
    // three clips by chance is not a practical concern.
    rig.messageManager->StartInGameInfoTyping(*text, std::string(300, 'a'));
    std::set<std::string> used;
    for (const auto& click : Clicks()) {
        used.insert(click.clip);
    }
    EXPECT_EQ(used, (std::set<std::string>{"click0", "click1", "click2"}));
}

TEST_F(Typing, WithSoundEffectsOffTheTextStillTypes) {
    // Turned off before typing starts; the setting may silence the clicks but must not hold back
    // the text.
    rig.dm().SetIsSFX(false);
    rig.messageManager->StartInGameInfoTyping(*text, "abc");
    EXPECT_EQ(text->text, "abc");
    EXPECT_TRUE(Clicks().empty());
}

}  // namespace
