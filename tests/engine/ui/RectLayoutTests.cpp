/*
 * Checks where UI rectangles land on the screen. A table feeds one parameterised test, which
 * builds a fresh rig, sets screen and safe area, hangs one node under a canvas and compares its
 * rectangle after a layout pass. The tree tests cover what a single node can't show: nesting under
 * a scaled parent, turning a screen point back into a node position, and a canvas that ignores the
 * safe area. Changes to a node or the screen come before UpdateLayout, and results are read after
 * it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiTestRig.h"

namespace engine::test {
namespace {

struct RectCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    PixelSize screen;
    // With no value the canvas fills the whole screen. A value is in screen pixels measured from
    // the top.
    std::optional<ScreenRect> safeArea;
    // Anchors and pivot are fractions with y pointing up, so {0, 1} is the top left. Size is added
    // to the span between the anchors: 540 wide with -20 gives 520.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Vec2 scale;
    // In screen pixels with y pointing down, the opposite of the anchors.
    ScreenRect expected;
};

// GoogleTest finds this by argument type; without it a failure would print the case as raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayout : public testing::TestWithParam<RectCase> {};

TEST_P(RectLayout, LandsWhereTheAnchorsPivotAndSafeAreaSay) {
    const RectCase& c = GetParam();
    UiTestRig t;
    t.ui.SetScreenSize(c.screen);
    t.ui.SetSafeArea(c.safeArea);
    Node& canvas = t.MakeCanvas();
    Node& node = UiTestRig::MakeNode(canvas, "N", c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    node.transform.localScale = c.scale;
    t.ui.UpdateLayout();
    const ScreenRect got = node.GetComponent<RectTransform>()->ScreenRectangle();
    // EXPECT_TRUE alone would report just a false value, hence both rectangles in the message.
    EXPECT_TRUE(Near(got, c.expected, 0.05f))
        << got.x << "," << got.y << " " << got.w << "x" << got.h << " expected " << c.expected.x << ","
        << c.expected.y << " " << c.expected.w << "x" << c.expected.h;
}

constexpr Vec2 kMid{0.5f, 0.5f};
constexpr Vec2 kOne{1.0f, 1.0f};

// At 540x960 one unit is one pixel. BottomRightCorner has its right edge at 540 - 5 = 535 and its
// bottom at 960 - 5 = 955, so a 40x20 box starts at (495, 935). In WiderScreenFollowsTheWidth, 720
// / 540 = 4/3 turns 90x60 into 120x80, centred on 360 and so starting at 300. AnchorBelowTheParent
// spans 1.2 of the height, 1152, and runs 192 pixels off the bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    testing::Values(
        RectCase{
            "CentredFixedSize", {540, 960}, {}, kMid, kMid, kMid, {}, {100, 100}, kOne, {220, 430, 100, 100}},
        RectCase{"StretchWithInsets",
                 {540, 960},
                 {},
                 {0, 0},
                 {1, 1},
                 kMid,
                 {},
                 {-20, -40},
                 kOne,
                 {10, 20, 520, 920}},
        RectCase{"TopLeftCorner",
                 {540, 960},
                 {},
                 {0, 1},
                 {0, 1},
                 {0, 1},
                 {10, -10},
                 {50, 30},
                 kOne,
                 {10, 10, 50, 30}},
        RectCase{"BottomRightCorner",
                 {540, 960},
                 {},
                 {1, 0},
                 {1, 0},
                 {1, 0},
                 {-5, 5},
                 {40, 20},
                 kOne,
                 {495, 935, 40, 20}},
        RectCase{"TopBarStretchedAcross",
                 {540, 960},
                 {},
                 {0, 1},
                 {1, 1},
                 {0.5f, 1},
                 {0, 0},
                 {0, 80},
                 kOne,
                 {0, 0, 540, 80}},
        RectCase{"DoubleResolutionScalesEverything",
                 {1080, 1920},
                 {},
                 kMid,
                 kMid,
                 kMid,
                 {10, 0},
                 {100, 100},
                 kOne,
                 {460, 860, 200, 200}},
        RectCase{"NotchedSafeAreaMovesTheTopDown",
                 {540, 960},
                 ScreenRect{0, 40, 540, 880},
                 {0, 1},
                 {0, 1},
                 {0, 1},
                 {},
                 {50, 50},
                 kOne,
                 {0, 40, 50, 50}},
        RectCase{"SafeAreaBottomEdge",
                 {540, 960},
                 ScreenRect{0, 40, 540, 880},
                 {0, 0},
                 {1, 0},
                 {0.5f, 0},
                 {},
                 {0, 60},
                 kOne,
                 {0, 860, 540, 60}},
        RectCase{"WiderScreenFollowsTheWidth",
                 {720, 960},
                 {},
                 {0.5f, 1},
                 {0.5f, 1},
                 {0.5f, 1},
                 {},
                 {90, 60},
                 kOne,
                 {300, 0, 120, 80}},
        RectCase{"AnchorBelowTheParent",
                 {540, 960},
                 {},
                 {0, -0.2f},
                 {1, 1},
                 kMid,
                 {},
                 {0, 0},
                 kOne,
                 {0, 0, 540, 1152}},
        RectCase{"ScaleTurnsAboutThePivot",
                 {540, 960},
                 {},
                 kMid,
                 kMid,
                 kMid,
                 {},
                 {100, 100},
                 {2, 2},
                 {170, 380, 200, 200}},
        RectCase{"ScaleAboutACornerPivot",
                 {540, 960},
                 {},
                 {0, 1},
                 {0, 1},
                 {0, 1},
                 {},
                 {100, 100},
                 {0.5f, 0.5f},
                 {0, 0, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// Panel's centre is at y = 480 - 100 = 380. Inner is 200 - 20 = 180 wide and starts at 270 - 90 =
// 180. Corner hangs in Inner's top right, at 180 + 180 - 30 = 330.
TEST(RectLayoutTree, ChildrenFollowTheirParentsRectAndScale) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& panel = UiTestRig::MakeNode(canvas, "Panel", kMid, kMid, kMid, {0, 100}, {200, 200});
    Node& inner = UiTestRig::MakeNode(panel, "Inner", {0, 0}, {1, 1}, kMid, {}, {-20, -20});
    Node& corner = UiTestRig::MakeNode(inner, "Corner", {1, 1}, {1, 1}, {1, 1}, {}, {30, 30});
    t.ui.UpdateLayout();
    EXPECT_TRUE(Near(inner.GetComponent<RectTransform>()->ScreenRectangle(), {180, 290, 180, 180}));
    EXPECT_TRUE(Near(corner.GetComponent<RectTransform>()->ScreenRectangle(), {330, 290, 30, 30}));

    // A bounce on the panel grows everything beneath it about the panel's centre (270, 380).
    panel.transform.localScale = {1.5f, 1.5f};
    // Corner's right edge moves from 90 to 135 pixels right of the centre, to 405, and its width
    // grows from 30 to 45, so x becomes 360.
    t.ui.UpdateLayout();
    EXPECT_TRUE(Near(inner.GetComponent<RectTransform>()->ScreenRectangle(), {135, 245, 270, 270}));
    EXPECT_TRUE(Near(corner.GetComponent<RectTransform>()->ScreenRectangle(), {360, 245, 45, 45}));
}

// The conversion has to undo the layer's half scale, the anchor at the bottom right and the canvas
// scale, which is 1, 2 and 4/3 for the three screens. The second layout pass lets the pivot be
// read back from the new position.
TEST(RectLayoutTree, ScreenPositionPutsThePivotOnAScreenPoint) {
    for (const PixelSize screen : {PixelSize{540, 960}, PixelSize{1080, 1920}, PixelSize{720, 960}}) {
        UiTestRig t;
        t.ui.SetScreenSize(screen);
        Node& canvas = t.MakeCanvas();
        Node& layer = UiTestRig::MakeNode(canvas, "Numbers", {0, 0}, {1, 1}, kMid, {}, {});
        layer.transform.localScale = {0.5f, 0.5f};
        Node& number = UiTestRig::MakeNode(layer, "NumberUI", {1, 0}, {1, 0}, {0.5f, 0}, {}, {80, 40});
        t.ui.UpdateLayout();
        number.GetComponent<RectTransform>()->SetScreenPosition({123, 456});
        t.ui.UpdateLayout();
        const Vec2 at = number.GetComponent<RectTransform>()->ScreenPivot();
        EXPECT_NEAR(at.x, 123.0f, 0.01f) << screen.width;
        EXPECT_NEAR(at.y, 456.0f, 0.01f) << screen.width;
    }
}

TEST(RectLayoutTree, CanvasOutsideTheSafeAreaCoversTheWholeScreen) {
    UiTestRig t;
    t.ui.SetSafeArea(ScreenRect{0, 40, 540, 880});
    Node& canvas = t.MakeCanvas();
    // With the flag left on, the stretched node would be expected at {0, 40, 540, 880}.
    canvas.GetComponent<Canvas>()->useSafeArea = false;
    Node& full = UiTestRig::MakeNode(canvas, "Dim", {0, 0}, {1, 1}, kMid, {}, {});
    t.ui.UpdateLayout();
    EXPECT_TRUE(Near(full.GetComponent<RectTransform>()->ScreenRectangle(), {0, 0, 540, 960}));
}

}  // namespace
}  // namespace engine::test
