#include "GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CommandLine.h"
#include "GameScene.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ControlListing.h"

namespace {

bool DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') {
        return true;  // the user chose a video driver; let SDL judge it
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// One line per control a tap could reach now: its name and its centre as fractions of the screen (x from
// the left, y from the top, as input scripts place taps), in drawing order.
void PrintReachableControls(engine::Engine& engine) {
    engine::UiSystem& ui = engine.GetUi();
    const engine::PixelSize size = ui.ScreenSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    for (const engine::ReachableControl& c : engine::ControlListing::Reachable(ui)) {
        const double x = (c.rect.x + c.rect.w * 0.5) / size.width;
        const double y = (c.rect.y + c.rect.h * 0.5) / size.height;
        std::printf("%s %.3f %.3f\n", c.name.c_str(), x, y);
    }
    std::fflush(stdout);
}

}  // namespace

void ConfigureGame(engine::EngineConfig& config) {
    config.firstScene = BuildFirstScene;
}

int RunGame(int argc, char** argv) {
    GameRunOptions options;
    auto config = CommandLine::Parse(argc, argv, &options);
    if (!config) {
        std::FILE* out = config.error().exitCode == 0 ? stdout : stderr;
        std::fputs(config.error().message.c_str(), out);
        if (config.error().message.empty() || config.error().message.back() != '\n') {
            std::fputc('\n', out);
        }
        return config.error().exitCode;
    }
    if (!config->headless && !DisplayAvailable()) {
        std::fputs(
            "error: no display found; run with --headless (for example: lumbrith --headless --seconds 5 "
            "--screenshot shot.png)\n",
            stderr);
        return 1;
    }
    ConfigureGame(*config);
    auto engine = engine::Engine::Create(std::move(*config));
    if (!engine) {
        std::fprintf(stderr, "error: %s\n", engine.error().c_str());
        return 1;
    }
    const int exitCode = (*engine)->Run();
    if (options.listControls) {
        PrintReachableControls(**engine);
    }
    return exitCode;
}
