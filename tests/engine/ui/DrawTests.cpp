#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>

#include "UiTestRig.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace engine::test {
namespace {

const std::string kSprites = std::string(LUMBRITH_TEST_FIXTURES) + "/sprites/";

bool Close(Color a, Color b, float eps = 0.06f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}

class UiDrawing : public testing::Test {
protected:
    void SetUp() override {
        auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
        ASSERT_TRUE(made) << made.error();
        renderer = std::move(*made);
    }

    void DrawFrame() {
        renderer->BeginFrame(Color::FromRgba8(40, 90, 60));
        t.ui.Draw(*renderer);
        renderer->EndFrame();
    }

    // Pixels in a rect whose colour differs from `background`.
    int Ink(const FramePixels& frame, Color background, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Close(frame.At(x, y), background, 0.15f) ? 0 : 1;
            }
        }
        return n;
    }

    UiTestRig t;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(UiDrawing, SampleLayoutDrawsPanelsFillsAndTexts) {
    auto built = UiLayout::Instantiate("ui/ToolkitSample.json", t.rig.scene.Root());
    ASSERT_TRUE(built) << built.error();
    Node& root = **built;
    // Pictures and an inline sprite from the test fixtures.
    Node& icon =
        UiTestRig::MakeNode(*root.Find("Panel"), "Icon", {1, 1}, {1, 1}, {1, 1}, {-24, -320}, {60, 60});
    icon.AddComponent<UiImage>().sprite = kSprites + "square_blue.svg";
    icon.transform.localRotation = 20.0f;
    t.ui.inlineSprites.folder = kSprites.substr(0, kSprites.size() - 1);
    root.FindDescendant("ServiceLabel")->GetComponent<UiText>()->text =
        "<sprite name=square_red> 이용약관 동의";

    DrawFrame();
    const std::string png = testing::TempDir() + "ui_toolkit_sample.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png)) << png;
    std::printf("sample layout drawn to %s\n", png.c_str());

    const FramePixels frame = renderer->ReadPixels();
    const Color panel = *Color::FromHex("#F4E3C1");
    // Panel 460x640 centred: x 40..500, y 160..800.
    EXPECT_TRUE(Close(frame.At(60, 700), panel));
    // Outside the panel the dim covers the green world colour: darker than the world.
    EXPECT_LT(frame.At(20, 20).g, 90.0f / 255.0f);
    // The title has ink in its frame (Korean glyphs drawn, not boxes or nothing).
    EXPECT_GT(Ink(frame, panel, 60, 176, 480, 224), 200);
    // Time bar: 18 of 30 is 60 % of the 412 wide bar starting at x 64, 280 units below the panel top.
    const Color fill = *Color::FromHex("#F2B233");
    EXPECT_TRUE(Close(frame.At(64 + 412 * 55 / 100, 450), fill));
    EXPECT_TRUE(Close(frame.At(64 + 412 * 65 / 100, 450), *Color::FromHex("#6B4A2B")));
    // The ring (x 64..160, y 480..576) sweeps 70 % clockwise from the top: the right and bottom are
    // filled, the upper left quarter is not.
    const Color ring = *Color::FromHex("#4C9BE8");
    EXPECT_TRUE(Close(frame.At(140, 528), ring));
    EXPECT_TRUE(Close(frame.At(112, 565), ring));
    EXPECT_TRUE(Close(frame.At(80, 500), panel));
    // The scroll view (y 480..640) clips its grid: the second row (y 576..656) stops at its bottom edge.
    EXPECT_TRUE(Close(frame.At(300, 600), *Color::FromHex("#C9772F")));
    EXPECT_TRUE(Close(frame.At(200, 646), panel));
    EXPECT_TRUE(Close(frame.At(200, 530), *Color::FromHex("#C9772F")));
}

TEST_F(UiDrawing, PicturesStretchFitSliceAndFill) {
    const std::string ui = std::string(LUMBRITH_TEST_FIXTURES) + "/ui/";
    Node& canvas = t.MakeCanvas();
    const auto image = [&](const char* name, Vec2 topLeft, Vec2 size, const std::string& sprite) -> UiImage& {
        Node& n = UiTestRig::MakeNode(canvas, name, {0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
        auto& img = n.AddComponent<UiImage>();
        img.sprite = sprite;
        return img;
    };
    image("Stretched", {20, 20}, {240, 60}, ui + "wide.svg");
    image("Fitted", {280, 20}, {240, 200}, ui + "wide.svg").preserveAspect = true;
    UiImage& sliced = image("Sliced", {20, 240}, {500, 120}, ui + "frame.svg");
    sliced.slice = SliceBorder{14, 14, 14, 14, 14.0f / 64.0f};
    UiImage& bar = image("Bar", {20, 380}, {500, 40}, kSprites + "split_red_green.svg");
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.75f;
    UiImage& dial = image("Dial", {20, 440}, {160, 160}, ui + "wide.svg");
    dial.fillMethod = FillMethod::Radial360;
    dial.fillAmount = 0.4f;
    dial.fillClockwise = false;
    Node& words = UiTestRig::MakeNode(canvas, "Words", {0, 1}, {0, 1}, {0, 1}, {200, -440}, {320, 300});
    auto& text = words.AddComponent<UiText>();
    text.font = "WenQuanYi Micro Hei";
    text.fontSize = 26;
    text.color = Color::White();
    text.outlineWidth = 2;
    text.outlineColor = *Color::FromHex("#3B2A1A");
    text.text =
        "Gold <color=#FFD54F>1,234,567</color>\n金币 9,223,372,036,854,775,807\nゴールド <sprite "
        "name=square_blue> 999";
    t.ui.inlineSprites.folder = kSprites.substr(0, kSprites.size() - 1);

    DrawFrame();
    const std::string png = testing::TempDir() + "ui_toolkit_pictures.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png)) << png;
    std::printf("pictures drawn to %s\n", png.c_str());
    const FramePixels frame = renderer->ReadPixels();
    const Color world = Color::FromRgba8(40, 90, 60);
    // A fitted picture keeps its 2:1 shape: 240 x 120, centred in the 200 high frame.
    EXPECT_TRUE(Close(frame.At(400, 50), world));
    EXPECT_TRUE(Close(frame.At(290, 70), *Color::FromHex("#2E7D32")));
    // Slicing keeps the corner border thin on a long frame; the middle stays light.
    EXPECT_TRUE(Close(frame.At(270, 242), *Color::FromHex("#7A4A22")));
    EXPECT_TRUE(Close(frame.At(270, 252), *Color::FromHex("#F6E7C8")));
    EXPECT_TRUE(Close(frame.At(30, 300), *Color::FromHex("#F6E7C8")));
    // The bar shows three quarters of its picture: red, then green, then nothing.
    EXPECT_TRUE(Close(frame.At(100, 400), Color(1, 0, 0)));
    EXPECT_TRUE(Close(frame.At(350, 400), Color(0, 1, 0)));
    EXPECT_TRUE(Close(frame.At(460, 400), world));
    // Counter-clockwise 40 % from the top: the upper left is drawn, the upper right is not.
    EXPECT_FALSE(Close(frame.At(60, 460), world));
    EXPECT_TRUE(Close(frame.At(140, 460), world));
}

// A frame sliced at fractional edges (borders of 25.6 px, as on wide screens) is closed: no row or
// column between two pieces lets the world show through.
TEST_F(UiDrawing, SlicedPicturesAtFractionalEdgesLeaveNoCracks) {
    const std::string ui = std::string(LUMBRITH_TEST_FIXTURES) + "/ui/";
    Node& canvas = t.MakeCanvas();
    const Vec2 topLeft{20.4f, 240.6f};
    const Vec2 size{500.3f, 120.7f};
    Node& n = UiTestRig::MakeNode(canvas, "Sliced", {0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    auto& img = n.AddComponent<UiImage>();
    img.sprite = ui + "frame.svg";
    img.slice = SliceBorder{25.6f, 25.6f, 25.6f, 25.6f, 14.0f / 64.0f};

    DrawFrame();
    const FramePixels frame = renderer->ReadPixels();
    const Color world = Color::FromRgba8(40, 90, 60);
    const int x0 = int(std::ceil(topLeft.x)) + 1;
    const int x1 = int(std::floor(topLeft.x + size.x)) - 1;
    const int y0 = int(std::ceil(topLeft.y)) + 1;
    const int y1 = int(std::floor(topLeft.y + size.y)) - 1;
    const int corner = 27;  // the picture's rounded corners are see-through by design
    const auto inCorner = [&](int x, int y) {
        return (x < x0 + corner || x >= x1 - corner) && (y < y0 + corner || y >= y1 - corner);
    };
    int holes = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            holes += !inCorner(x, y) && Close(frame.At(x, y), world, 0.02f) ? 1 : 0;
        }
    }
    EXPECT_EQ(holes, 0);
}

// A sliced bar filled half way is its pieces cut at the fill's end: the rounded cap at the start keeps
// its size (a squeezed picture turns it into a long point), the end is cut square on a whole pixel and
// nothing shows past it. Along the bar `s` counts from the fill's start, `c` across from one side.
TEST_F(UiDrawing, SlicedBarsFilledPartWayKeepTheirCapsAndAreCutAtTheFill) {
    const std::string ui = std::string(LUMBRITH_TEST_FIXTURES) + "/ui/";
    Node& canvas = t.MakeCanvas();
    const int x = 20;
    const int y = 240;
    Node& n = UiTestRig::MakeNode(canvas, "Bar", {0, 1}, {0, 1}, {0, 1}, {float(x), -float(y)}, {500, 120});
    auto& img = n.AddComponent<UiImage>();
    img.sprite = ui + "frame.svg";
    img.slice = SliceBorder{14, 14, 14, 14, 14.0f / 64.0f};
    auto& rt = *n.GetComponent<RectTransform>();
    const Color world = Color::FromRgba8(40, 90, 60);
    const Color edge = *Color::FromHex("#7A4A22");
    const Color inside = *Color::FromHex("#F6E7C8");

    struct Case {
        FillMethod method;
        int origin;
    };
    for (const Case k : {Case{FillMethod::Horizontal, 0}, Case{FillMethod::Horizontal, 1},
                         Case{FillMethod::Vertical, 0}, Case{FillMethod::Vertical, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << "vertical " << (k.method == FillMethod::Vertical) << " origin " << k.origin);
        const bool vertical = k.method == FillMethod::Vertical;
        rt.sizeDelta = vertical ? Vec2{120, 500} : Vec2{500, 120};
        img.fillMethod = k.method;
        img.fillOrigin = k.origin;
        img.fillAmount = 0.5f;
        const auto at = [&](int along, int across) -> std::pair<int, int> {
            if (!vertical) {
                return {k.origin == 1 ? x + 499 - along : x + along, y + across};
            }
            return {x + across, k.origin == 1 ? y + along : y + 499 - along};
        };
        DrawFrame();
        const FramePixels frame = renderer->ReadPixels();
        const auto px = [&](int along, int across) {
            const auto [sx, sy] = at(along, across);
            return frame.At(sx, sy);
        };
        EXPECT_TRUE(Close(px(0, 0), world));     // outside the round cap
        EXPECT_TRUE(Close(px(3, 60), edge));     // the cap's rim
        EXPECT_TRUE(Close(px(10, 60), inside));  // and its inside
        EXPECT_TRUE(Close(px(16, 2), edge));     // the side right after the cap, where a point would not be
        EXPECT_TRUE(Close(px(249, 0), edge));    // cut square: the last column runs to the side
        EXPECT_TRUE(Close(px(249, 60), inside));
        int past = 0;
        for (int along = 250; along < 500; ++along) {
            for (int across = 0; across < 120; ++across) {
                past += Close(px(along, across), world, 0.02f) ? 0 : 1;
            }
        }
        EXPECT_EQ(past, 0);
    }

    // Cut inside the cap of a picture drawn a little finer than the screen (20.8 texels for a 20 pixel
    // border, so the cut piece is copied one to one): the piece still ends at the cut.
    rt.sizeDelta = {500, 120};
    img.fillMethod = FillMethod::Horizontal;
    img.fillOrigin = 0;
    img.slice = SliceBorder{20, 20, 20, 20, 0.26f};
    img.fillAmount = 0.03f;
    DrawFrame();
    EXPECT_GT(Ink(renderer->ReadPixels(), world, x, y, x + 15, y + 120), 0);
    EXPECT_EQ(Ink(renderer->ReadPixels(), world, x + 15, y, x + 500, y + 120), 0);

    // Empty draws nothing; full is the plain sliced picture, pixel for pixel.
    img.slice = SliceBorder{14, 14, 14, 14, 14.0f / 64.0f};
    img.fillAmount = 0.0f;
    DrawFrame();
    EXPECT_EQ(Ink(renderer->ReadPixels(), world, 0, 0, 540, 960), 0);
    img.fillAmount = 1.0f;
    DrawFrame();
    const FramePixels full = renderer->ReadPixels();
    img.fillMethod = FillMethod::None;
    DrawFrame();
    EXPECT_EQ(full.rgba, renderer->ReadPixels().rgba);
    EXPECT_GT(Ink(full, world, 0, 0, 540, 960), 500 * 120 * 9 / 10);
}

TEST_F(UiDrawing, UnchangedTextIsNotLaidOutOrRenderedAgain) {
    Node& canvas = t.MakeCanvas();
    Node& node = UiTestRig::MakeNode(canvas, "Gold", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 60});
    auto& text = node.AddComponent<UiText>();
    text.text = "1,234,567 <color=#FFD700>G</color>";
    DrawFrame();
    const auto renders = renderer->Text().RenderCount();
    for (int i = 0; i < 3; ++i) {
        DrawFrame();
    }
    EXPECT_EQ(text.LayoutCount(), 1);
    EXPECT_EQ(renderer->Text().RenderCount(), renders);
    text.text = "1,234,568 <color=#FFD700>G</color>";
    DrawFrame();
    EXPECT_EQ(text.LayoutCount(), 2);
}

TEST_F(UiDrawing, WrapBreaksLinesAndBestFitShrinksToTheFrame) {
    Node& canvas = t.MakeCanvas();
    Node& node =
        UiTestRig::MakeNode(canvas, "Notice", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
    auto& text = node.AddComponent<UiText>();
    text.fontSize = 20;
    text.text = "The otter brings a gift box every few visits";
    DrawFrame();
    EXPECT_GE(text.LineCount(), 2);

    text.text = "残り時間が少なくなりました。急いでください";  // no spaces: breaks between characters
    text.font = "WenQuanYi Micro Hei";
    DrawFrame();
    EXPECT_GE(text.LineCount(), 2);

    node.GetComponent<RectTransform>()->sizeDelta = {0, 60};  // no width: one line, not a column of letters
    text.text = "Gold 1,234";
    DrawFrame();
    EXPECT_EQ(text.LineCount(), 1);

    text.wrap = false;
    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 40;
    node.GetComponent<RectTransform>()->sizeDelta = {120, 60};
    text.text = "Rank 1,234";
    DrawFrame();
    EXPECT_LT(text.ShownFontSize(), 40.0f);
    EXPECT_GE(text.ShownFontSize(), 8.0f);
    EXPECT_EQ(text.LineCount(), 1);
    const float fitted = text.ShownFontSize();
    text.text = "Rank 1";
    DrawFrame();
    EXPECT_GT(text.ShownFontSize(), fitted);
}

}  // namespace
}  // namespace engine::test
