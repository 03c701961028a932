// The bottom bar's panels: closed by their own close control they are closed as a second press of their
// bottom button closes them, so that button opens them again at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

// Checks that a bottom panel's own close control leaves the bar in the same state as a second
// press of its button. Each row names a panel with its button, icon and close control, and the
// test takes it through open, close, open and close again. The button's picture and the icon's
// scale show whether the bar itself believes the panel is open.
struct BottomCase {
    const char* panel;
    const char* button;
    const char* icon;
    const char* close;
};

std::string ButtonPicture(test::GameHarness& h, const char* button) {
    const engine::Node* n = h.FindNode(button);
    if (n == nullptr) {
        // Bracketed texts name what was missing in the failure message.
        return "(no " + std::string(button) + ")";
    }
    const auto* img = n->GetComponent<engine::UiImage>();
    return img != nullptr ? img->spriteOverride : "(no picture)";
}

float IconScale(test::GameHarness& h, const char* icon) {
    const engine::Node* n = h.FindNode(icon);
    // A missing icon gives -1, which can never equal the resting scale of 1 checked after closing.
    return n != nullptr ? n->transform.localScale.x : -1.0f;
}

TEST(BottomPanels, ClosedByTheirOwnControlTheyOpenAgainAtTheFirstPressOfTheirButton) {
    const std::vector<BottomCase> cases = {
        {"StatusPanel", "BottomButton0", "BottomIcon0", "StatusCloseButton"},
        {"UpgradePanel", "BottomButton1", "BottomIcon1", "UpgradeCloseButton"},
        {"AxePanel", "BottomButton2", "BottomIcon2", "AxeCloseButton"},
    };
    for (const BottomCase& c : cases) {
        SCOPED_TRACE(c.panel);
        // A new game for each row, so no panel left open by one case affects the next.
        test::GameHarness h;
        panels_test::AcceptTerms(h);
        ASSERT_TRUE(h.Press(c.button));
        h.Advance(0.3);
        ASSERT_TRUE(Shown(h, c.panel));
        ASSERT_FALSE(ButtonPicture(h, c.button).empty()) << "an open panel's button shows the close mark";
        ASSERT_LT(IconScale(h, c.icon), 1.0f);

        ASSERT_TRUE(h.Press(c.close));
        h.Advance(0.3);
        EXPECT_FALSE(Shown(h, c.panel));
        EXPECT_EQ(ButtonPicture(h, c.button), "") << "the button's own picture is back";
        EXPECT_FLOAT_EQ(IconScale(h, c.icon), 1.0f);

        // If the bar still took the panel for open, this press would be spent on closing it and
        // the panel would stay hidden.
        ASSERT_TRUE(h.Press(c.button));
        h.Advance(0.3);
        EXPECT_TRUE(Shown(h, c.panel)) << "one press opens it again";
        // And a second press closes it, as ever.
        ASSERT_TRUE(h.Press(c.button));
        h.Advance(0.3);
        EXPECT_FALSE(Shown(h, c.panel));
    }
}

}  // namespace
