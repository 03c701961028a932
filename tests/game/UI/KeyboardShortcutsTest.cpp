// The desktop keys: Space swings the hero as a tap on the stage would, A switches automatic swinging,
// F1 shows the key help; Space and A do nothing while a panel covers the stage.
#include <gtest/gtest.h>

#include "Object/Player.h"
#include "UI/KeyboardShortcuts.h"
#include "engine/input/Input.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;
using panels_test::Swings;

class Keys : public ::testing::Test {
protected:
    void Key(engine::KeyboardKey key) {
        h.engine().InjectNextFrame([key](engine::Input& in) { in.InjectKey(key); });
        h.Step();
        h.Advance(0.3);  // past the swing cadence, so the next key may swing again
    }
    Player& Hero() { return *h.FindNode("Hero")->GetComponent<Player>(); }
    KeyboardShortcuts& Shortcuts() {
        return *h.FindNode("KeyboardShortcuts")->GetComponent<KeyboardShortcuts>();
    }
    test::GameHarness h;
};

TEST_F(Keys, SpaceWaitsForTheTermsThenSwings) {
    h.Advance(0.5);
    ASSERT_TRUE(Shown(h, "TermsPanel"));
    const int32_t before = Swings();
    Key(engine::KeyboardKey::Space);
    Key(engine::KeyboardKey::Space);
    EXPECT_EQ(Swings(), before);  // the gate covers the stage

    panels_test::AcceptTerms(h);
    const int32_t ready = Swings();
    Key(engine::KeyboardKey::Space);
    EXPECT_EQ(Swings(), ready + 1);
    Key(engine::KeyboardKey::Space);
    EXPECT_EQ(Swings(), ready + 2);
}

TEST_F(Keys, SpaceAndADoNothingUnderTheQuitPanel) {
    panels_test::AcceptTerms(h);
    h.Back();
    h.Advance(0.05);
    ASSERT_TRUE(Shown(h, "QuitPanel"));
    const int32_t before = Swings();
    const bool autoBefore = Hero().IsAutoRunning();
    Key(engine::KeyboardKey::Space);
    Key(engine::KeyboardKey::A);
    EXPECT_EQ(Swings(), before);
    EXPECT_EQ(Hero().IsAutoRunning(), autoBefore);
    EXPECT_TRUE(Shortcuts().StageBlocked());
}

TEST_F(Keys, ASwitchesAutomaticSwingingBothWays) {
    panels_test::AcceptTerms(h);
    const bool start = Hero().IsAutoRunning();
    Key(engine::KeyboardKey::A);
    EXPECT_EQ(Hero().IsAutoRunning(), !start);
    Key(engine::KeyboardKey::A);
    EXPECT_EQ(Hero().IsAutoRunning(), start);
}

TEST_F(Keys, F1ShowsAndHidesTheKeyHelpWithoutBlockingTheStage) {
    panels_test::AcceptTerms(h);
    EXPECT_FALSE(Shortcuts().HelpShown());
    Key(engine::KeyboardKey::F1);
    EXPECT_TRUE(Shortcuts().HelpShown());
    EXPECT_FALSE(Shortcuts().StageBlocked());
    const int32_t before = Swings();
    Key(engine::KeyboardKey::Space);
    EXPECT_EQ(Swings(), before + 1);
    Key(engine::KeyboardKey::F1);
    EXPECT_FALSE(Shortcuts().HelpShown());
}

}  // namespace
