#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A window on SDL's dummy video driver, drawn by SDL's renderer: the same drawing, and the last frame stays
// readable after it was shown, also across a resize.
TEST(WindowedRenderer, DrawsShowsAndFollowsAResize) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto made =
        Renderer::Create(RendererConfig{.width = 360, .height = 640, .choice = RendererChoice::Accelerated});
    if (!made) {
        GTEST_SKIP() << made.error();
    }
    Renderer& r = **made;
    EXPECT_FALSE(r.IsHeadless());
    EXPECT_EQ(r.Size(), (PixelSize{360, 640}));
    r.BeginFrame(Color::Black());
    r.FillRect({0, 0, 180, 640}, {0, 1, 0});
    r.EndFrame();
    const FramePixels shown = r.ReadPixels();
    EXPECT_EQ(shown.width, 360);
    EXPECT_GT(shown.At(10, 10).g, 0.9f);
    EXPECT_LT(shown.At(300, 10).g, 0.1f);
    const test::TempFolder folder("lumbrith-window");
    const auto path = folder / "shot.png";
    EXPECT_TRUE(r.SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 0u);

    SDL_Window* window = SDL_RenderGetWindow(r.Native());
    ASSERT_NE(window, nullptr);
    // A landscape window keeps the portrait stage, letterboxed in the middle: 300 * 360 / 640 = 169 wide.
    SDL_SetWindowSize(window, 400, 300);
    EXPECT_EQ(r.Size(), (PixelSize{169, 300}));
    EXPECT_EQ(r.FrameRect().x, 115.0f);
    EXPECT_EQ(r.WindowToFrame({115.0f, 10.0f}).x, 0.0f);
    r.BeginFrame({0, 0, 1});
    r.EndFrame();
    const FramePixels resized = r.ReadPixels();
    EXPECT_EQ(resized.width, 169);
    EXPECT_EQ(resized.height, 300);
    EXPECT_GT(resized.At(168, 299).b, 0.9f);
}

TEST(HeadlessRenderer, RefusesABadSize) {
    EXPECT_FALSE(Renderer::Create(RendererConfig{.headless = true, .width = 0, .height = 960}));
    EXPECT_FALSE(Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = -1}));
}

TEST(HeadlessRenderer, MeshesAndClipping) {
    auto made = Renderer::Create(RendererConfig{.headless = true, .width = 200, .height = 200});
    ASSERT_TRUE(made) << made.error();
    Renderer& r = **made;
    r.BeginFrame(Color::Black());
    // A plain red triangle over the top-left half of the picture.
    const MeshVertex tri[] = {{{0, 0}, {1, 0, 0}, {}}, {{200, 0}, {1, 0, 0}, {}}, {{0, 200}, {1, 0, 0}, {}}};
    r.DrawMesh(nullptr, tri, {});
    // A textured quad (the magenta placeholder) at the bottom right, with indices.
    const MeshVertex quad[] = {{{150, 150}, {}, {0, 0}},
                               {{190, 150}, {}, {1, 0}},
                               {{190, 190}, {}, {1, 1}},
                               {{150, 190}, {}, {0, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    r.DrawMesh(&r.Textures().Placeholder(), quad, indices);
    // Clipped: only the part inside the clip shows.
    r.SetClip(ScreenRect{100, 100, 20, 20});
    r.FillRect({0, 0, 200, 200}, {0, 0, 1});
    r.SetClip(std::nullopt);
    r.EndFrame();
    const FramePixels p = r.ReadPixels();
    EXPECT_GT(p.At(20, 20).r, 0.9f);
    EXPECT_LT(p.At(180, 100).r, 0.1f);
    const Color q = p.At(170, 170);
    EXPECT_GT(q.r, 0.9f);
    EXPECT_GT(q.b, 0.9f);
    EXPECT_GT(p.At(110, 110).b, 0.9f);
    EXPECT_LT(p.At(130, 110).b, 0.1f);
    EXPECT_LT(p.At(90, 90).b, 0.1f);
}

}  // namespace
}  // namespace engine
