// The quit confirmation: the back key at the top level opens it, "no" and the back key close it, "yes"
// ends the game at once.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

class QuitPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panels_test::AcceptTerms(h);
        ASSERT_FALSE(Shown(h, "QuitPanel"));
    }
    void Frame() { h.Advance(0.05); }
    test::GameHarness h;
};

TEST_F(QuitPanel, BackOpensItAndNoOrBackClosesIt) {
    h.Back();
    Frame();
    ASSERT_TRUE(Shown(h, "QuitPanel"));
    ASSERT_TRUE(h.Press("QuitNoButton"));
    Frame();
    EXPECT_FALSE(Shown(h, "QuitPanel"));
    EXPECT_FALSE(h.engine().Stopped());

    h.Back();
    Frame();
    ASSERT_TRUE(Shown(h, "QuitPanel"));
    h.Back();
    Frame();
    EXPECT_FALSE(Shown(h, "QuitPanel"));
    EXPECT_FALSE(h.engine().GetDevice().QuitRequested());
}

TEST_F(QuitPanel, YesEndsTheGameAtOnce) {
    h.Back();
    Frame();
    ASSERT_TRUE(Shown(h, "QuitPanel"));
    ASSERT_TRUE(h.Press("QuitYesButton"));
    EXPECT_TRUE(h.engine().GetDevice().QuitRequested());
    EXPECT_TRUE(h.engine().Stopped());
}

TEST_F(QuitPanel, ItsButtonsCannotBePressedWhileItIsClosed) {
    EXPECT_FALSE(h.Press("QuitYesButton"));
    EXPECT_FALSE(h.Press("QuitNoButton"));
    EXPECT_FALSE(h.engine().GetDevice().QuitRequested());
}

}  // namespace
