/*
 * Draws sprites and shapes on a headless renderer and reads pixels back to check place, colour,
 * turning, pivot and fallback pictures, then checks how the texture cache chooses sizes. A drawing
 * test begins a frame, draws, ends it and only then reads. World positions go through the same
 * camera for drawing and reading, so the probes stay valid if the view size changes. The cache
 * tests count loads and compare picture sizes instead of looking at pixels.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstddef>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/DrawSprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

const std::string kSprites = std::string(LUMBRITH_TEST_FIXTURES) + "/sprites/";

// Colours compared at 8 bits, with a little room for smooth scaling at the edges.
void ExpectColour(Color got, Color want, const char* where) {
    // The room of 0.02 is about 5 steps of 255. These checks do not stop the test, so a wrong
    // colour reports each channel that is off.
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
    EXPECT_NEAR(got.a, want.a, 0.02f) << where;
}

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};
constexpr Color kBlue{0, 0, 1};
constexpr Color kBackground{0.2f, 0.2f, 0.2f};

class Headless : public testing::Test {
protected:
    void SetUp() override {
        auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
        ASSERT_TRUE(made) << made.error();
        renderer = std::move(*made);
        renderer->Textures().SetRoot(kSprites);
        camera.SetScreenSize(540, 960);
        camera.orthographicSize = 5.2f;
    }

    // Uses the camera as it is at the time of reading, so moving it after drawing would probe the
    // wrong spot. The cast picks the pixel that contains the point.
    Color At(Vec2 world) {
        const Vec2 s = camera.WorldToScreen(world);
        return renderer->ReadPixel(int(s.x), int(s.y));
    }

    std::unique_ptr<Renderer> renderer;
    Camera camera;
};

TEST_F(Headless, SvgSpriteLandsWhereTheCameraPutsIt) {
    EXPECT_TRUE(renderer->IsHeadless());
    EXPECT_EQ(renderer->Size(), (PixelSize{540, 960}));
    renderer->BeginFrame(kBackground);
    DrawSprite(*renderer, camera, {.sprite = "square_red.svg", .size = {1, 1}}, {.position = {1, 2}});
    renderer->EndFrame();
    ExpectColour(At({1, 2}), kRed, "centre");
    // The square covers 0.5 to 1.5 across and 1.5 to 2.5 up. The probes sit 0.1 inside or outside
    // those edges, so a small error in size or place is noticed.
    ExpectColour(At({1.4f, 2.4f}), kRed, "inside corner");
    ExpectColour(At({1.6f, 2}), kBackground, "right of it");
    ExpectColour(At({1, 1.4f}), kBackground, "below it");
    ExpectColour(At({0, 0}), kBackground, "screen centre");
}

TEST_F(Headless, ScreenshotIsAPngOfTheLastFrame) {
    const test::TempFolder folder("lumbrith-render");
    const auto path = folder / "shot.png";
    renderer->BeginFrame(kBackground);
    DrawSprite(*renderer, camera, {.sprite = "square_red.svg", .size = {2, 2}}, {});
    DrawSprite(*renderer, camera, {.sprite = "square_blue.svg", .size = {1, 1}}, {.position = {0, 3}});
    renderer->EndFrame();
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));

    // Loaded back from disk, so this checks the written file and not the renderer's memory.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.string().c_str()),
                                                                 SDL_FreeSurface);
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    // This format fixes the bytes as red, green, blue, alpha in memory on any machine, which the
    // lookup by index below depends on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](Vec2 world) {
        const Vec2 s = camera.WorldToScreen(world);
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + std::ptrdiff_t{int(s.y)} * rgba->pitch +
                        std::ptrdiff_t{int(s.x)} * 4;
        return Color::FromRgba8(p[0], p[1], p[2], p[3]);
    };
    ExpectColour(pixel({0, 0}), kRed, "red square");
    ExpectColour(pixel({0, 3}), kBlue, "blue square");
    ExpectColour(pixel({2, -4}), kBackground, "background");

    // A folder that does not exist must be reported through the return value.
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/x.png"));
}

TEST_F(Headless, LaterDrawsCoverEarlierOnesAndTintMultiplies) {
    renderer->BeginFrame(kBackground);
    DrawSprite(*renderer, camera, {.sprite = "square_red.svg", .size = {2, 2}}, {});
    DrawSprite(*renderer, camera, {.sprite = "square_blue.svg", .color = {1, 1, 1, 0.5f}, .size = {1, 1}},
               {});
    // Bigger than both squares and drawn last, so it would hide everything if its alpha of 0 were
    // ignored.
    DrawSprite(*renderer, camera, {.sprite = "square_blue.svg", .color = {1, 1, 1, 0}, .size = {3, 3}}, {});
    renderer->EndFrame();
    ExpectColour(At({0, 0}), {0.5f, 0, 0.5f}, "half blue over red");
    // 0.8 lies inside the red square, which reaches 1, but outside the half-blue one, which ends
    // at 0.5.
    ExpectColour(At({0.8f, 0}), kRed, "red rim; the invisible one draws nothing");
}

TEST_F(Headless, FlipScaleAndRotationTurnThePicture) {
    // The split sprite is red on its left half, green on its right; 2 x 1 units.
    struct Case {
        const char* name;
        bool flipX;
        Vec2 scale;
        float rotation;
        Vec2 redAt;
        Vec2 greenAt;
    };
    // A flip and a negative scale each mirror the picture, so together they cancel. A turn of 90
    // degrees takes the left end (-0.5, 0) to (0, -0.5), so red ends up at the bottom. The doubled
    // picture is probed at 1.5, beyond the 1 it would reach unscaled.
    for (const Case& c : {Case{"plain", false, {1, 1}, 0, {-0.5f, 0}, {0.5f, 0}},
                          Case{"flipX", true, {1, 1}, 0, {0.5f, 0}, {-0.5f, 0}},
                          Case{"negative scale", false, {-1, 1}, 0, {0.5f, 0}, {-0.5f, 0}},
                          Case{"both cancel", true, {-1, 1}, 0, {-0.5f, 0}, {0.5f, 0}},
                          Case{"turned 90 ccw", false, {1, 1}, 90, {0, -0.5f}, {0, 0.5f}},
                          Case{"doubled", false, {2, 2}, 0, {-1.5f, 0}, {1.5f, 0}}}) {
        renderer->BeginFrame(kBackground);
        DrawSprite(*renderer, camera, {.sprite = "split_red_green.svg", .flipX = c.flipX, .size = {2, 1}},
                   {.rotation = c.rotation, .scale = c.scale});
        renderer->EndFrame();
        ExpectColour(At(c.redAt), kRed, c.name);
        ExpectColour(At(c.greenAt), kGreen, c.name);
    }
}

TEST_F(Headless, PivotPlacesTheSpriteAroundTheNode) {
    renderer->BeginFrame(kBackground);
    // Pivot at the bottom-left: the square grows up and right from the node.
    DrawSprite(*renderer, camera, {.sprite = "square_red.svg", .size = {1, 1}, .pivot = {0, 0}},
               {.position = {0, 0}});
    renderer->EndFrame();
    ExpectColour(At({0.5f, 0.5f}), kRed, "up-right of the node");
    // The square covers 0 to 1 on both axes. Placed around its centre it would start at -0.5 and
    // reach past this probe.
    ExpectColour(At({-0.3f, 0.5f}), kBackground, "left of the node");
    ExpectColour(At({0.5f, -0.3f}), kBackground, "below the node");
}

TEST_F(Headless, MissingAndBrokenSpritesDrawAMagentaBox) {
    renderer->BeginFrame(kBackground);
    DrawSprite(*renderer, camera, {.sprite = "no_such_sprite.svg", .size = {1, 1}}, {});
    DrawSprite(*renderer, camera, {.sprite = "broken.svg", .size = {1, 1}}, {.position = {0, 2}});
    // The same missing name a second time, so the box must also appear once the failure is already
    // known.
    DrawSprite(*renderer, camera, {.sprite = "no_such_sprite.svg", .size = {1, 1}}, {.position = {0, -2}});
    renderer->EndFrame();
    ExpectColour(At({0, 0}), {1, 0, 1}, "missing");
    ExpectColour(At({0, 2}), {1, 0, 1}, "broken");
    ExpectColour(At({0, -2}), {1, 0, 1}, "missing again");
    EXPECT_TRUE(renderer->Textures().IsMissing("no_such_sprite.svg"));
    EXPECT_TRUE(renderer->Textures().IsMissing("broken.svg"));
    // This test never asks for that picture, so its name must not count as missing.
    EXPECT_FALSE(renderer->Textures().IsMissing("square_red.svg"));
}

TEST_F(Headless, PngSpritesAndShapes) {
    renderer->BeginFrame(kBackground);
    DrawSprite(*renderer, camera, {.sprite = "yellow_over_cyan.png", .size = {2, 2}}, {});
    // Shapes take screen pixels and skip the camera, unlike sprites, which are placed in world
    // units.
    renderer->FillRect({10, 10, 20, 20}, kGreen);
    renderer->FillRect({10, 10, 20, 20}, kBlue.WithAlpha(0.0f));
    renderer->DrawLine({100, 5}, {200, 5}, kBlue);
    renderer->EndFrame();
    ExpectColour(At({0, 0.5f}), {1, 1, 0}, "top half");
    ExpectColour(At({0, -0.5f}), {0, 1, 1}, "bottom half");
    ExpectColour(renderer->ReadPixel(15, 15), kGreen, "filled rectangle");
    ExpectColour(renderer->ReadPixel(150, 5), kBlue, "line");
    // Reading outside the frame gives a clear colour and must not touch memory beyond the pixels.
    ExpectColour(renderer->ReadPixel(-1, 5), Color::Clear(), "outside");
}

TEST_F(Headless, SvgSizesAreExactWhenSettledAndBucketedWhileChanging) {
    TextureCache& cache = renderer->Textures();
    // The count only means something as a difference, since it covers everything loaded so far.
    const std::int64_t before = cache.LoadCount();
    const Texture& first = cache.Get("square_red.svg", 100, 100);
    EXPECT_EQ(first.Width(), 100);  // the size drawn, so the copy is one to one
    EXPECT_EQ(first.Height(), 100);
    // Straight after, other sizes take a bucket, or a shrink reuses what is there.
    EXPECT_EQ(cache.Get("square_red.svg", 99, 101).Width(), TextureCache::BucketSize(101));
    // 70 fits into the 100 pixel picture already there, so that one is shrunk and no new one is
    // made.
    EXPECT_EQ(cache.Get("square_red.svg", 70, 70).Width(), 100);
    const std::int64_t afterFirst = cache.LoadCount();
    EXPECT_LE(afterFirst - before, 3);  // the first probe, 100 px and the 101 px bucket
    // A sprite growing through many sizes keeps only a few of them.
    for (int px = 120; px <= 600; px += 7) {
        cache.Get("square_red.svg", px, px);
    }
    // The total can be held against the limit for one file because this test uses only one.
    EXPECT_LE(cache.TextureCount(), int(TextureCache::kSizesPerFile));
    EXPECT_LT(cache.LoadCount() - afterFirst, (600 - 120) / 7);
    // Once it stays at one size for a while it gets that size exactly, and keeps it.
    int settled = 0;
    // Twice the settling count leaves a margin, and only the last width is kept. The growing loop
    // never asked for 333, so the exact size has to come from settling.
    for (int i = 0; i < 2 * int(TextureCache::kSettleUses); ++i) {
        settled = cache.Get("square_red.svg", 333, 333).Width();
    }
    EXPECT_EQ(settled, 333);
    const std::int64_t atRest = cache.LoadCount();
    for (int i = 0; i < 3 * int(TextureCache::kSettleUses); ++i) {
        cache.Get("square_red.svg", 333, 333);
    }
    // No further load is allowed at rest; otherwise an unmoving sprite would have its picture made
    // again and again.
    EXPECT_EQ(cache.LoadCount(), atRest);
}

// Opaque pictures skip blending when copied whole; see-through tints and turns still blend.
// SDL_image rounds some sizes up by a pixel (an empty last row and column); the cache hands back the
// size asked for, so a picture never lands one pixel past its rect.
TEST_F(Headless, SvgPicturesAreTheSizeAskedFor) {
    for (const int px : {27, 30, 54, 60, 61, 99}) {
        TextureCache& cache = renderer->Textures();
        cache.Clear();  // each size the first one asked for, so it is made exactly
        const Texture& t = cache.Get("pill.svg", px, px);
        EXPECT_EQ(t.Width(), px) << px;
        EXPECT_EQ(t.Height(), px) << px;
    }
}

TEST_F(Headless, OpaqueSpritesBlendOnlyWhenTintedOrTurned) {
    struct Case {
        const char* name;
        float alpha;
        // At 45 degrees the unit square reaches only where |x| + |y| is at most about 0.71. The
        // probe at (0.45, 0.45) adds up to 0.9 and so lies outside it, though inside the unturned
        // square.
        float rotation;
        Color centre;
    };
    // Red is 0.5 * 1 + 0.5 * 0.2 = 0.6, and the other two are 0.5 * 0.2 = 0.1.
    const Color half{0.6f, 0.1f, 0.1f};  // red at half over the grey background
    const Case cases[] = {
        {"plain", 1.0f, 0.0f, kRed},
        {"half see-through", 0.5f, 0.0f, half},
        {"plain again", 1.0f, 0.0f, kRed},
        {"turned", 1.0f, 45.0f, kRed},
    };
    // All the cases draw the same file, so "plain again" shows that the alpha of the case before
    // does not stick to the shared picture.
    for (const Case& c : cases) {
        renderer->BeginFrame(kBackground);
        DrawSprite(*renderer, camera,
                   {.sprite = "square_red.svg", .color = kRed.WithAlpha(c.alpha), .size = {1, 1}},
                   {.rotation = c.rotation});
        renderer->EndFrame();
        ExpectColour(At({0, 0}), c.centre, c.name);
        // A turned square leaves its box's corners showing the background.
        ExpectColour(At({0.45f, 0.45f}), c.rotation != 0.0f ? kBackground : c.centre, c.name);
    }
}

TEST(TextureCacheBuckets, NeverSmallerAndAtMostAnEighthBigger) {
    int previous = 0;
    for (int px = 1; px <= TextureCache::kMaxPixels; ++px) {
        const int b = TextureCache::BucketSize(px);
        EXPECT_GE(b, px);
        // For 64 the limit is 64 + 8 + 1 = 73. Small sizes may go up to 8, where an eighth would
        // be less than a pixel.
        EXPECT_LE(b, std::max(8, px + px / 8 + 1));
        // Buckets never shrink as the size grows, so a growing sprite cannot be given a smaller
        // picture than before.
        EXPECT_GE(b, previous);
        previous = b;
    }
    // Sizes out of range are pulled in: zero still gives one pixel, and a huge request stops at
    // the largest size allowed.
    EXPECT_EQ(TextureCache::BucketSize(0), 1);
    EXPECT_EQ(TextureCache::BucketSize(1 << 20), TextureCache::kMaxPixels);
}

}  // namespace
}  // namespace engine
