#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NumbersRig.h"
#include "UI/IconUI.h"
#include "UI/PopNumberUI.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace {

// Every kind of number and icon drawn headless on a sky-blue frame, for the artist's eye: set
// LUMBRITH_NUMBERS_PICTURE to a PNG path to keep it. Each one must put its own colours on the frame.
TEST(NumberPicture, EveryKindDrawsOnTheStage) {
    auto made =
        engine::Renderer::Create(engine::RendererConfig{.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(made.has_value()) << made.error();
    std::unique_ptr<engine::Renderer> renderer = std::move(*made);
    renderer->Textures().SetRoot(LUMBRITH_CONTENT_DIR);
    NumbersRig r("en-US", 12, 4);
    r.camera.orthographicSize = 5.7f;
    r.camera.SetScreenSize(540, 960);

    const NumberType kinds[] = {NumberType::GOLD,      NumberType::SUCCESS,   NumberType::FOREST,
                                NumberType::DAMAGE,    NumberType::CRITICAL,  NumberType::KICK,
                                NumberType::DKICK,     NumberType::SHOCK,     NumberType::ESHOCK,
                                NumberType::KCRITICAL, NumberType::DKCRITICAL};
    std::vector<engine::Renderable*> shown;
    float y = 4.3f;
    for (const NumberType kind : kinds) {
        PopNumberUI& n = r.Number({-0.6f, y});
        n.UpTrigger(1'234'567, kind, kind == NumberType::DAMAGE ? 1.5f : 0.0f);
        shown.push_back(&n);
        y -= 0.75f;
    }
    const IconType icons[] = {IconType::GOLD, IconType::JUICE, IconType::COOKIE, IconType::AXE};
    float iy = 3.6f;
    for (const IconType it : icons) {
        IconUI& icon = r.Icon({1.9f, iy});
        icon.UpTrigger(it, it == IconType::GOLD ? 25'000 : 75);
        shown.push_back(&icon);
        iy -= 1.2f;
    }
    const engine::Color sky{0.6f, 0.84f, 0.95f, 1.0f};
    renderer->BeginFrame(sky);
    for (engine::Renderable* item : shown) {
        item->Draw(*renderer, r.camera);
    }
    renderer->EndFrame();
    if (const char* keep = std::getenv("LUMBRITH_NUMBERS_PICTURE")) {
        EXPECT_TRUE(renderer->SaveScreenshot(keep).has_value());
    }
    for (engine::Renderable* item : shown) {
        const engine::Vec2 at = r.camera.WorldToScreen(item->transform().Position());
        int changed = 0;
        for (int dx = -40; dx <= 40; dx += 4) {
            const engine::Color c = renderer->ReadPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y));
            changed += (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b)) > 0.1f ? 1 : 0;
        }
        EXPECT_GT(changed, 3) << item->node().Name();
    }
}

// Yellow gold and white numbers carry no outline by their rules; on the brightest sky of the day a dark
// rim below and around the digits is what keeps them readable.
TEST(NumberPicture, UnoutlinedNumbersKeepADarkRimOnABrightSky) {
    auto made =
        engine::Renderer::Create(engine::RendererConfig{.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(made.has_value()) << made.error();
    std::unique_ptr<engine::Renderer> renderer = std::move(*made);
    renderer->Textures().SetRoot(LUMBRITH_CONTENT_DIR);
    NumbersRig r("en-US", 12, 4);
    r.camera.orthographicSize = 5.7f;
    r.camera.SetScreenSize(540, 960);
    for (const NumberType kind : {NumberType::GOLD, NumberType::DAMAGE, NumberType::KICK}) {
        PopNumberUI& n = r.Number({0.0f, 0.0f});
        n.UpTrigger(1'792, kind, 0.0f);
        const engine::Color sky{0.93f, 0.97f, 1.0f, 1.0f};
        renderer->BeginFrame(sky);
        n.Draw(*renderer, r.camera);
        renderer->EndFrame();
        // The whole frame holds only this number on the sky (it may land a little aside of its point).
        const engine::FramePixels frame = renderer->ReadPixels();
        int dark = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const engine::Color c = frame.At(x, y);
                dark += 0.299f * c.r + 0.587f * c.g + 0.114f * c.b < 0.4f ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 400) << int(kind);  // a faint shadow alone gives about half of that
        n.node().SetActive(false);
    }
}

}  // namespace
