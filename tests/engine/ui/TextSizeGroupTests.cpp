// A row of labels fitted together: every label of the row is drawn at one size, the largest at which the
// longest of them still fits its own tile; a hidden label does not shrink the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTestRig.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTextSizeGroup.h"

namespace engine::test {
namespace {

// Draws rows of best-fit labels with and without a UiTextSizeGroup and compares the font sizes
// they end up with. Row builds the scene, the headless renderer and one tile with a label per
// text; Draw runs one frame. The tests read ShownFontSize after a Draw, and draw again after
// changing a label, because the sizes they compare are those of the last frame.
struct Row {
    UiTestRig t;
    std::unique_ptr<Renderer> renderer;
    Node* row = nullptr;
    // Borrowed pointers in the order of the texts; the tile nodes hold the components.
    std::vector<UiText*> labels;

    explicit Row(const std::vector<std::string>& texts, bool grouped = true) {
        auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
        EXPECT_TRUE(made) << made.error();
        renderer = std::move(*made);
        Node& canvas = t.MakeCanvas();
        row = &UiTestRig::MakeNode(canvas, "Row", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40});
        if (grouped) {
            row->AddComponent<UiTextSizeGroup>();
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Tiles start 100 apart and are 84 wide, which leaves gaps of 16; five of them end at
            // 484, inside the 540 of the screen. Their height follows the row.
            Node& tile = UiTestRig::MakeNode(*row, "Tile" + std::to_string(i), {0, 0}, {0, 1}, {0, 0.5f},
                                             {float(i) * 100.0f, 0}, {84, 0});
            auto& text = tile.AddComponent<UiText>();
            text.font = "WenQuanYi Micro Hei";
            text.text = texts[i];
            // Without wrapping, a long label can only fit its tile by taking a smaller size
            // between 8 and 30.
            text.wrap = false;
            text.bestFit = true;
            text.minSize = 8;
            text.maxSize = 30;
            labels.push_back(&text);
        }
    }

    void Draw() {
        renderer->BeginFrame(Color{});
        t.ui.Draw(*renderer);
        renderer->EndFrame();
    }
};

TEST(TextSizeGroup, EveryLabelOfARowTakesTheSizeOfTheLongest) {
    struct Case {
        std::vector<std::string> texts;
        bool sizesDifferAlone;  // fitted one by one, the labels would not match
    };
    const Case cases[] = {
        {{"ステータス", "強化", "斧", "スキン", "ショップ"}, true},
        {{"属性", "强化", "斧头", "皮肤", "商店"}, false},
        {{"Status", "Upgrade", "Axes", "Skins", "Shop"}, true},
        {{"정보", "강화", "도끼", "스킨", "상점"}, false},
    };
    for (const Case& c : cases) {
        Row alone(c.texts, false);
        alone.Draw();
        Row grouped(c.texts);
        grouped.Draw();
        // Both starting values lie outside the range 8 to 30, so the first label replaces them.
        float smallest = 1000.0f;
        float largest = 0.0f;
        for (const UiText* t : alone.labels) {
            smallest = std::min(smallest, t->ShownFontSize());
            largest = std::max(largest, t->ShownFontSize());
        }
        // Confirms what the case claims about the ungrouped row: labels of equal length already
        // match, so there the group must change nothing.
        EXPECT_EQ(largest > smallest, c.sizesDifferAlone) << c.texts[0];
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            // The sizes must match exactly: the group takes the size that the tightest label found
            // on its own.
            EXPECT_EQ(grouped.labels[i]->ShownFontSize(), smallest) << c.texts[i];
        }
    }
}

TEST(TextSizeGroup, FollowsChangedTextsAndIgnoresHiddenLabels) {
    Row r({"斧", "ステータス"});
    r.Draw();
    const float withLong = r.labels[0]->ShownFontSize();
    r.labels[1]->node().SetActive(false);
    r.Draw();
    const float alone = r.labels[0]->ShownFontSize();
    EXPECT_GT(alone, withLong);
    r.labels[1]->node().SetActive(true);
    r.labels[1]->text = "ショップ";
    r.Draw();
    // ショップ has four characters against the five of ステータス, so the shared size must land between the
    // two earlier ones.
    EXPECT_GT(r.labels[0]->ShownFontSize(), withLong);
    EXPECT_LT(r.labels[0]->ShownFontSize(), alone);
    EXPECT_EQ(r.labels[0]->ShownFontSize(), r.labels[1]->ShownFontSize());
}

TEST(TextSizeGroup, ANamedGroupLeavesOtherTextsAlone) {
    Row r({"斧", "ステータス", "強化"}, false);
    // The names are those Row gives its tiles. Tile2 is not listed, so its short text keeps the
    // larger size it finds alone.
    r.row->AddComponent<UiTextSizeGroup>().members = {"Tile0", "Tile1"};
    r.Draw();
    EXPECT_EQ(r.labels[0]->ShownFontSize(), r.labels[1]->ShownFontSize());
    EXPECT_GT(r.labels[2]->ShownFontSize(), r.labels[1]->ShownFontSize());
}

}  // namespace
}  // namespace engine::test
