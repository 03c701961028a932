// The HUD's labels as a player reads them: each row of labels at one size and inside its tiles in every
// language, and the auto button named in the player's language and plainly lit while auto swings run.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiText.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

// Draws the UI once, as a frame on the screen would: the labels' sizes are fitted while drawing.
void DrawUi(test::GameHarness& h) {
    engine::Renderer& renderer = h.engine().GetRenderer();
    renderer.BeginFrame(engine::Color{});
    h.engine().GetUi().Draw(renderer);
    renderer.EndFrame();
}

const engine::UiText* TextOf(test::GameHarness& h, const char* name) {
    const engine::Node* n = h.FindNode(name);
    return n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
}

TEST(HudLabels, EachRowIsDrawnAtOneSizeThatFitsEveryTile) {
    const std::vector<std::vector<const char*>> rows = {
        {"StatusLabel", "UpgradeLabel", "AxeLabel", "SkinLabel", "ShopLabel"},
        {"ChallengeLabel", "GoldTreeLabel", "ForestLabel", "InfinityLabel", "CaveLabel"},
    };
    for (const char* locale : {"ko-KR", "en-US", "ja-JP", "zh-CN"}) {
        test::GameHarnessOptions o;
        o.locale = locale;
        test::GameHarness h(o);
        panels_test::AcceptTerms(h);
        DrawUi(h);
        for (const std::vector<const char*>& row : rows) {
            std::vector<float> sizes;
            for (const char* name : row) {
                const engine::UiText* t = TextOf(h, name);
                ASSERT_NE(t, nullptr) << name;
                if (!Shown(h, name)) {
                    continue;  // a locked mode's label
                }
                ASSERT_NE(t->text, name) << locale << ": " << name << " is not translated";
                sizes.push_back(t->ShownFontSize());
                // Above the smallest size the best fit found room: the label is inside its tile.
                EXPECT_GT(t->ShownFontSize(), t->minSize) << locale << ": " << name;
                EXPECT_EQ(t->LineCount(), 1) << locale << ": " << name;
            }
            ASSERT_GE(sizes.size(), 2u) << locale << ": " << row.front() << "'s row";
            const auto [low, high] = std::minmax_element(sizes.begin(), sizes.end());
            EXPECT_EQ(*low, *high) << locale << ": " << row.front() << "'s row";
        }
    }
}

TEST(HudLabels, TheAutoButtonIsNamedInTheLanguageAndLitWhileOn) {
    struct Case {
        const char* locale;
        const char* label;
    };
    const Case cases[] = {{"ko-KR", "자동"}, {"en-US", "AUTO"}, {"ja-JP", "オート"}, {"zh-CN", "自动"}};
    for (const Case& c : cases) {
        test::GameHarnessOptions o;
        o.locale = c.locale;
        test::GameHarness h(o);
        panels_test::AcceptTerms(h);
        const engine::UiText* label = TextOf(h, "AutoLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.label) << c.locale;
        EXPECT_FALSE(Shown(h, "AutoOnGlow")) << c.locale;
        ASSERT_TRUE(h.Press("AutoButton"));
        h.Advance(1.0);
        EXPECT_TRUE(Shown(h, "AutoOnGlow")) << c.locale << ": auto on";
        ASSERT_TRUE(h.Press("AutoButton"));
        h.Advance(1.0);
        EXPECT_FALSE(Shown(h, "AutoOnGlow")) << c.locale << ": auto off";
    }
}

}  // namespace
