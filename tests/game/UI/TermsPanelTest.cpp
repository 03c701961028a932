// The terms gate of the first run: the agree button follows both boxes, the links follow the language,
// declining ends the game, and an accepted gate never shows again.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

// A missing node or button also reads as not interactable. A false result alone therefore doesn't
// prove that the button exists; the steps that expect true do.
bool AgreeInteractable(test::GameHarness& h) {
    const engine::Node* n = h.FindNode("TermAgreeButton");
    const auto* b = n != nullptr ? n->GetComponent<engine::UiButton>() : nullptr;
    return b != nullptr && b->IsInteractable();
}

TEST(TermsPanel, AgreeIsEnabledOnlyWhileBothBoxesAreTicked) {
    struct Step {
        const char* press;
        bool agreeAfter;
    };
    // Both boxes start empty and each press flips one. Service alone is not enough, privacy
    // completes the pair, unticking service breaks it, ticking it restores it, and the same
    // follows with privacy. The last step leaves both ticked, which the final press on the agree
    // button needs.
    const std::vector<Step> steps{
        {"TermServiceToggle", false}, {"TermPrivacyToggle", true},  {"TermServiceToggle", false},
        {"TermServiceToggle", true},  {"TermPrivacyToggle", false}, {"TermPrivacyToggle", true},
    };
    // No save is given, so this is a first run and the gate comes up.
    test::GameHarness h;
    h.Advance(0.2);
    ASSERT_TRUE(Shown(h, "TermsPanel"));
    EXPECT_FALSE(AgreeInteractable(h));
    EXPECT_FALSE(h.Press("TermAgreeButton"));  // a disabled button cannot be pressed
    for (const Step& s : steps) {
        ASSERT_TRUE(h.Press(s.press)) << s.press;
        EXPECT_EQ(AgreeInteractable(h), s.agreeAfter) << "after " << s.press;
    }
    // With both boxes ticked the gate still stands and nothing is agreed yet; only the press on
    // the agree button changes either.
    EXPECT_TRUE(Shown(h, "TermsPanel"));
    EXPECT_FALSE(DM::inst->GetTermAgreement());
    ASSERT_TRUE(h.Press("TermAgreeButton"));
    EXPECT_FALSE(Shown(h, "TermsPanel"));
    EXPECT_TRUE(DM::inst->GetTermAgreement());
}

TEST(TermsPanel, ViewLinksOpenThePagesOfTheLanguage) {
    struct Case {
        const char* locale;
        const char* terms;
        const char* privacy;
    };
    // Only Korean has pages of its own here; Japanese and Chinese fall back to the English ones.
    const Case cases[] = {
        {"ko-KR", "https://lumbrith.example/ko/terms", "https://lumbrith.example/ko/privacy"},
        {"en-US", "https://lumbrith.example/en/terms", "https://lumbrith.example/en/privacy"},
        {"ja-JP", "https://lumbrith.example/en/terms", "https://lumbrith.example/en/privacy"},
        {"zh-CN", "https://lumbrith.example/en/terms", "https://lumbrith.example/en/privacy"},
    };
    for (const Case& c : cases) {
        test::GameHarnessOptions o;
        o.locale = c.locale;
        // Each locale gets a new game, so the device's list of opened links starts empty and must
        // hold exactly the two from this pass.
        test::GameHarness h(o);
        h.Advance(0.2);
        ASSERT_TRUE(h.Press("TermServiceShowButton"));
        ASSERT_TRUE(h.Press("TermPrivacyShowButton"));
        const std::vector<std::string>& links = h.engine().GetDevice().OpenedLinks();
        // This has to be an ASSERT, since the next lines index the list. The order is that of the
        // presses: terms first, then privacy.
        ASSERT_EQ(links.size(), 2u) << c.locale;
        EXPECT_EQ(links[0], c.terms) << c.locale;
        EXPECT_EQ(links[1], c.privacy) << c.locale;
        EXPECT_TRUE(Shown(h, "TermsPanel"));  // looking at a page is not agreeing
    }
}

// On a machine where nothing can open a page (no browser), the view buttons show the page's address.
TEST(TermsPanel, APageThatCannotBeOpenedShowsItsAddress) {
    struct Case {
        const char* locale;
        bool opens;
        const char* press;
        const char* address;  // nullptr: no notice
    };
    // The refused cases cover all four locales and both buttons. The last row uses the same button
    // with an opener that succeeds, to show that the notice depends on the failure and not on the
    // press.
    const Case cases[] = {
        {"en-US", false, "TermServiceShowButton", "https://lumbrith.example/en/terms"},
        {"en-US", false, "TermPrivacyShowButton", "https://lumbrith.example/en/privacy"},
        {"ko-KR", false, "TermServiceShowButton", "https://lumbrith.example/ko/terms"},
        {"ja-JP", false, "TermPrivacyShowButton", "https://lumbrith.example/en/privacy"},
        {"zh-CN", false, "TermServiceShowButton", "https://lumbrith.example/en/terms"},
        {"en-US", true, "TermServiceShowButton", nullptr},
    };
    for (const Case& c : cases) {
        test::GameHarnessOptions o;
        o.locale = c.locale;
        test::GameHarness h(o);
        const bool opens = c.opens;
        // The opener is replaced before the press that calls it, and its return value tells the
        // device whether the page opened. The lambda holds its own copy of the flag.
        h.engine().GetDevice().SetLinkOpener([opens](const std::string&) { return opens; });
        h.Advance(0.2);
        // The notice must be hidden beforehand, or the check after the press would prove nothing.
        EXPECT_FALSE(Shown(h, "TermLinkNotice")) << c.locale;
        ASSERT_TRUE(h.Press(c.press)) << c.locale;
        h.Advance(0.1);
        EXPECT_EQ(Shown(h, "TermLinkNotice"), c.address != nullptr) << c.locale << " " << c.press;
        // The text node is looked up in the last case too, where no notice shows, so it must be
        // found even while it is hidden.
        const engine::Node* n = h.FindNode("TermLinkNoticeText");
        ASSERT_NE(n, nullptr);
        const std::string& text = n->GetComponent<engine::UiText>()->text;
        if (c.address != nullptr) {
            EXPECT_NE(text.find(c.address), std::string::npos) << text;
            // "{0}" is where the address goes in the notice text. If it is still there, the text
            // was shown without being filled in.
            EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
        }
        EXPECT_TRUE(Shown(h, "TermsPanel"));  // still waiting for the player's answer
    }
}

TEST(TermsPanel, DecliningEndsTheGameWithoutAgreeing) {
    test::GameHarness h;
    h.Advance(0.2);
    ASSERT_TRUE(h.Press("TermQuitButton"));
    // Declining must reach both places: the device gets the quit request and the engine itself
    // stops. The agreement is read after that, while the harness still keeps the game alive.
    EXPECT_TRUE(h.engine().GetDevice().QuitRequested());
    EXPECT_TRUE(h.engine().Stopped());
    EXPECT_FALSE(DM::inst->GetTermAgreement());
}

TEST(TermsPanel, AnAcceptedGateIsNotShownAgain) {
    // The save is declared outside the block so that it outlives the first game. That game is
    // destroyed before the second one is built, so the two never share the singletons.
    std::optional<std::string> save;
    {
        test::GameHarness first;
        panels_test::AcceptTerms(first);
        save = first.ReadSaveFile();
    }
    // Without a save the second game would be another first run and show the gate for that reason
    // alone.
    ASSERT_TRUE(save.has_value());
    test::GameHarnessOptions o;
    o.saveFile = save;
    test::GameHarness again(o);
    again.Advance(0.5);
    EXPECT_FALSE(Shown(again, "TermsPanel"));
    // The gate's controls must be out of reach as well, not just out of sight.
    EXPECT_FALSE(again.Press("TermServiceToggle"));
}

TEST(TermsPanel, EveryScreenShapeKeepsTheControlsInsideThePanel) {
    struct Size {
        int width;
        int height;
    };
    // Every screen shape lays the panel out with the agree button and both boxes inside the inner area.
    for (const Size s : {Size{540, 960}, Size{540, 720}, Size{600, 960}, Size{540, 1100}, Size{540, 1250}}) {
        test::GameHarnessOptions o;
        o.locale = "zh-CN";
        o.width = s.width;
        o.height = s.height;
        test::GameHarness h(o);
        h.Advance(0.2);
        // The layout is brought up to date explicitly, so that the rectangles read below belong to
        // this screen size.
        h.engine().GetUi().UpdateLayout();
        const engine::Node* inner = h.FindNode("TermInner");
        ASSERT_NE(inner, nullptr);
        const auto* innerRect = inner->GetComponent<engine::RectTransform>();
        ASSERT_NE(innerRect, nullptr);
        const engine::ScreenRect area = innerRect->ScreenRectangle();
        for (const char* name :
             {"TermAgreeButton", "TermQuitButton", "TermServiceToggle", "TermPrivacyToggle", "TermTitleText",
              "TermServiceText", "TermPrivacyText"}) {
            const engine::Node* n = h.FindNode(name);
            ASSERT_NE(n, nullptr) << name;
            const engine::ScreenRect r = n->GetComponent<engine::RectTransform>()->ScreenRectangle();
            // Half a pixel on each side allows for rounding. If the inner area runs from x = 20 to
            // 520, a control may start at 19.5 and end at 520.5.
            EXPECT_GE(r.x, area.x - 0.5f) << name << " at " << s.width << "x" << s.height;
            EXPECT_GE(r.y, area.y - 0.5f) << name << " at " << s.width << "x" << s.height;
            EXPECT_LE(r.x + r.w, area.x + area.w + 0.5f) << name << " at " << s.width << "x" << s.height;
            EXPECT_LE(r.y + r.h, area.y + area.h + 0.5f) << name << " at " << s.width << "x" << s.height;
        }
    }
}

}  // namespace
