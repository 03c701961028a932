/*
 * Finds font files by family name, draws text with them without a window, and checks placement by
 * the box of coloured pixels it leaves. Other tests watch the text renderer's counters to see when
 * a text is rendered, composed or reused, so they depend on the order of their draws. Outlined
 * text is compared pixel by pixel with a reference frame built from separate draws. The named
 * fonts must be installed, or the tests that need them fail.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "engine/render/FontFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {
namespace {

TEST(FindFontFile, FindsTheGamesFontsAndNamesThePackageOfAMissingOne) {
    // The last spelling differs from the first in case and spacing, and must still find a font.
    for (const char* family : {"NanumGothic", "WenQuanYi Micro Hei", "nanum gothic"}) {
        auto path = FindFontFile(family);
        ASSERT_TRUE(path) << path.error();
        EXPECT_TRUE(std::filesystem::exists(*path)) << *path;
    }
    auto missing = FindFontFile("Lumbrith Imaginary Sans");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("Lumbrith Imaginary Sans"), std::string::npos) << missing.error();
    EXPECT_NE(missing.error().find("not installed"), std::string::npos) << missing.error();
}

// Holds a renderer and two fonts at size 32, one for Korean and one for the other scripts. The
// fonts come from the renderer's Text(), so use them only while the renderer lives; the fixture
// does not free them.
class TextDrawing : public testing::Test {
protected:
    void SetUp() override {
        auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
        ASSERT_TRUE(made) << made.error();
        renderer = std::move(*made);
        auto nanum = FindFontFile("NanumGothic");
        auto wqy = FindFontFile("WenQuanYi Micro Hei");
        // Checked before the paths are dereferenced below.
        ASSERT_TRUE(nanum && wqy);
        korean = renderer->Text().GetFont(*nanum, 32);
        other = renderer->Text().GetFont(*wqy, 32);
        ASSERT_NE(korean, nullptr);
        ASSERT_NE(other, nullptr);
    }

    // Bounding box (x0, y0, x1, y1) of pixels close to `c` in a screen region.
    std::array<int, 4> InkBox(Color c, int x0, int y0, int x1, int y1) {
        // Starts inside out, so a region without matching pixels gives box[0] > box[2], which
        // callers test for. For 0, 40, 540, 160 that is {540, 160, -1, 39}. The region's x1 and y1
        // are exclusive, but the box returned includes its last pixel.
        std::array<int, 4> box{x1, y1, x0 - 1, y0 - 1};
        const FramePixels frame = renderer->ReadPixels();
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Color p = frame.At(x, y);
                // Blended pixels at the edges of glyphs can fall outside this tolerance, so the
                // box may be slightly smaller than the visible text.
                if (std::abs(p.r - c.r) < 0.1f && std::abs(p.g - c.g) < 0.1f && std::abs(p.b - c.b) < 0.1f) {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                           std::max(box[3], y)};
                }
            }
        }
        return box;
    }

    std::unique_ptr<Renderer> renderer;
    Font* korean = nullptr;
    Font* other = nullptr;
};

TEST_F(TextDrawing, FontsCoverTheirLanguages) {
    for (const char32_t c : {U'나', U'무', U'꾼'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(korean->Native(), Uint32(c))) << Uint32(c);
    }
    for (const char32_t c : {U'木', U'こ', U'ン', U'你', U'A', U'7'}) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(other->Native(), Uint32(c))) << Uint32(c);
    }
}

TEST_F(TextDrawing, CentredTextInItsColourAroundThePoint) {
    const Color gold{1.0f, 0.8f, 0.0f};
    for (const auto& [font, text] : {std::pair{korean, "나무꾼"}, std::pair{other, "木こり 伐木工"}}) {
        renderer->BeginFrame(Color::Black());
        renderer->Text().Draw(*font, text, {.position = {270, 100}, .pivot = {0.5f, 0.5f}, .color = gold});
        renderer->EndFrame();
        const auto box = InkBox(gold, 0, 40, 540, 160);
        ASSERT_LT(box[0], box[2]) << text << ": nothing drawn";
        // Dividing by 2.0 keeps the half pixel that integer division would drop.
        EXPECT_NEAR((box[0] + box[2]) / 2.0, 270.0, 3.0) << text;
        // Looser than the horizontal check, since a line's height includes room above and below
        // that these glyphs need not fill.
        EXPECT_NEAR((box[1] + box[3]) / 2.0, 100.0, 6.0) << text;
        EXPECT_LT(box[3] - box[1], 40) << text;
    }
}

TEST_F(TextDrawing, LinesAlignWithinTheirBox) {
    // Two lines of different widths: right-aligned, their right edges meet.
    const Color white = Color::White();
    renderer->BeginFrame(Color::Black());
    const Vec2 size = renderer->Text().Measure(*other, "1,234,567\n89", TextAlign::Right);
    // Pivot {1, 0} puts the block's top right corner at (500, 300), so the text extends left and
    // down from there.
    renderer->Text().Draw(*other, "1,234,567\n89",
                          {.position = {500, 300}, .pivot = {1, 0}, .align = TextAlign::Right});
    renderer->EndFrame();
    // More than one and a half line heights means that the newline really produced a second line.
    EXPECT_GT(size.y, 1.5f * float(other->LineHeight()));
    const auto top = InkBox(white, 0, 300, 540, 300 + other->LineHeight());
    const auto bottom = InkBox(white, 0, 300 + other->LineHeight(), 540, 300 + int(size.y));
    ASSERT_LT(top[0], top[2]);
    ASSERT_LT(bottom[0], bottom[2]);
    // The lines end in different digits, whose ink can stop at slightly different distances from
    // the edge.
    EXPECT_NEAR(top[2], bottom[2], 3);
    EXPECT_LT(top[0], bottom[0] - 20);  // the long line starts further left
    EXPECT_LE(top[2], 500);
}

TEST_F(TextDrawing, UnchangedTextIsRenderedOnceAndDroppedWhenUnused) {
    TextRenderer& text = renderer->Text();
    const std::int64_t before = text.RenderCount();
    for (int frame = 0; frame < 10; ++frame) {
        renderer->BeginFrame(Color::Black());
        text.Draw(*korean, "골드", {});
        text.Draw(*other, std::to_string(1000 + frame), {});  // a counter that changes every frame
        renderer->EndFrame();
    }
    // One for the text that stays the same, plus one for each of the ten counters, 1000 to 1009.
    EXPECT_EQ(text.RenderCount() - before, 1 + 10);
    // Runs kKeepFrames + 1 frames, so even the last counter, 1009, goes undrawn long enough to be
    // dropped.
    for (std::uint64_t frame = 0; frame <= TextRenderer::kKeepFrames; ++frame) {
        renderer->BeginFrame(Color::Black());
        text.Draw(*korean, "골드", {});
        renderer->EndFrame();
    }
    EXPECT_EQ(text.CachedCount(), 1);  // only the text still drawn
    // Measuring one line needs no picture, and agrees with the picture's size.
    const std::int64_t rendered = text.RenderCount();
    const Vec2 measured = text.Measure(*other, "伐木工 12,345");
    // Has to come before TextTexture below, which may itself render the text.
    EXPECT_EQ(text.RenderCount(), rendered);
    const Texture* picture = text.TextTexture(*other, "伐木工 12,345");
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(measured.x, float(picture->Width()), 1.0f);
    EXPECT_NEAR(measured.y, float(picture->Height()), 1.0f);
    EXPECT_EQ(text.TextTexture(*korean, ""), nullptr);
}

TEST_F(TextDrawing, MissingFontIsLoggedNotACrash) {
    EXPECT_EQ(renderer->Text().GetFont("/nowhere/NoFont.ttf", 20), nullptr);
    // Asking again for a font that failed must give null again.
    EXPECT_EQ(renderer->Text().GetFont("/nowhere/NoFont.ttf", 20), nullptr);
    // This path leads to an SVG, not a font, so loading has to fail on the content too.
    EXPECT_EQ(renderer->Text().GetFont(std::string(LUMBRITH_TEST_FIXTURES) + "/sprites/broken.svg", 20),
              nullptr);
    EXPECT_EQ(renderer->Text().GetFont(korean->Path(), 0), nullptr);
}

// An outlined text is composed once into one picture and looks like its copies drawn one by one; a new
// colour composes again, a colour seen just before comes back without composing.
TEST_F(TextDrawing, OutlinedTextsFollowTheirColours) {
    // Eight offsets around the centre. The centre itself is left out because the fill is drawn
    // there.
    const Vec2 ring[] = {{-2, -2}, {0, -2}, {2, -2}, {-2, 0}, {2, 0}, {-2, 2}, {0, 2}, {2, 2}};
    const Color white = Color::White();
    const Color red{1, 0, 0};
    const Color blue{0, 0, 1};
    struct Step {
        const char* name;
        Color fill;
        Color outline;
        // How many new pictures this step may compose. The steps share one cache, so the count
        // depends on those before it: white on blue costs 1 at first and 0 when it returns after
        // the faded step.
        int composes;
    };
    const Step steps[] = {
        {"first look", white, red, 1},
        {"unchanged", white, red, 0},
        {"new outline colour", white, blue, 1},
        {"faded", white.WithAlpha(0.5f), blue.WithAlpha(0.5f), 1},
        {"the look before comes back", white, blue, 0},
        {"yet another", red, white, 1},
    };
    for (const Step& s : steps) {
        TextDraw draw;
        draw.position = {100, 100};
        draw.color = s.fill;
        // The copies one by one, as the reference.
        renderer->BeginFrame(Color::Black());
        TextDraw copy = draw;
        copy.color = s.outline;
        for (const Vec2 o : ring) {
            copy.position = draw.position + o;
            renderer->Text().Draw(*other, "88", copy);
        }
        // The fill goes last so that it covers the outline copies beneath it.
        renderer->Text().Draw(*other, "88", draw);
        renderer->EndFrame();
        const FramePixels want = renderer->ReadPixels();

        // Taken after the reference frame, so only DrawOutlined is counted.
        const std::int64_t before = renderer->Text().ComposeCount();
        renderer->BeginFrame(Color::Black());
        renderer->Text().DrawOutlined(*other, "88", draw, s.outline, ring);
        renderer->EndFrame();
        EXPECT_EQ(renderer->Text().ComposeCount() - before, s.composes) << s.name;
        const FramePixels got = renderer->ReadPixels();
        int inked = 0;
        // Starts 10 pixels before the text's position, which leaves room for the ring's offset of
        // -2.
        for (int y = 90; y < 150; ++y) {
            for (int x = 90; x < 160; ++x) {
                const Color a = want.At(x, y);
                const Color b = got.At(x, y);
                // Adds 1 for each reference pixel that is not close to black.
                inked += a.r + a.g + a.b > 0.1f;
                // ASSERT stops at the first difference; the region has 60 * 70 = 4200 pixels and
                // could otherwise flood the log.
                ASSERT_NEAR(a.r, b.r, 0.02f) << s.name << " at " << x << "," << y;
                ASSERT_NEAR(a.g, b.g, 0.02f) << s.name << " at " << x << "," << y;
                ASSERT_NEAR(a.b, b.b, 0.02f) << s.name << " at " << x << "," << y;
            }
        }
        // Two empty frames would also match, so this makes sure there was text to compare.
        EXPECT_GT(inked, 200) << s.name;
    }
}

}  // namespace
}  // namespace engine
