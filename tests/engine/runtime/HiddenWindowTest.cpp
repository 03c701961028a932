/*
 * Steps one engine through three window states, three frames in each, and compares two counters
 * over every phase. The clock's frame count must grow by 3 each time, while the renderer's count
 * of presents must stand still when the window is hidden. The phases share the engine and window,
 * so their order matters: each starts from the state the last one left.
 */
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::int64_t FramesHandedToTheWindow(Engine& engine) {
    const PresentCounts& p = engine.GetRenderer().Presents();
    return p.shown + p.unchanged;
}

// A window that cannot be seen is not drawn, while the game's frames go on as before.
TEST(HiddenWindow, DrawsNothingWhileTheFramesGoOn) {
    // SDL reads these when its subsystems start, so they must be set before the engine is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const test::TempFolder folder("lumbrith-hidden-window");
    EngineConfig config;
    config.dataDir = folder.Path();
    config.seed = 7;
    config.locale = "en-US";
    auto made = Engine::Create(std::move(config));
    if (!made) {
        GTEST_SKIP() << made.error();
    }
    Engine& engine = **made;
    SDL_Window* window = engine.GetRenderer().NativeWindow();
    ASSERT_NE(window, nullptr);
    struct Phase {
        const char* what;
        void (*act)(SDL_Window*);
        int drawnPerFrame;
    };
    const Phase phases[] = {
        {"shown", [](SDL_Window*) {}, 1},
        {"hidden", [](SDL_Window* w) { SDL_HideWindow(w); }, 0},
        {"shown again", [](SDL_Window* w) { SDL_ShowWindow(w); }, 1},
    };
    for (const Phase& phase : phases) {
        phase.act(window);
        // Both counters are read after the change of state, so only the three frames below are
        // measured.
        const std::int64_t framesBefore = engine.Clock().FrameCount();
        const std::int64_t drawnBefore = FramesHandedToTheWindow(engine);
        for (int i = 0; i < 3; ++i) {
            engine.Step(1.0f / 60.0f);
        }
        EXPECT_EQ(engine.Clock().FrameCount() - framesBefore, 3) << phase.what;
        EXPECT_EQ(FramesHandedToTheWindow(engine) - drawnBefore, 3 * phase.drawnPerFrame) << phase.what;
    }
}

}  // namespace
}  // namespace engine
