/*
 * Takes the game from command line to exit code: parse, make sure there is a display, add the
 * first scene, create the engine, run it. ConfigureGame has to come before Engine::Create, because
 * the configuration is moved into the engine there.
 */
#include "GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CommandLine.h"
#include "GameScene.h"
#include "engine/runtime/Engine.h"

namespace {

// Looks only at environment variables and opens nothing; a variable that is set but empty counts
// as not set.
bool DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') {
        return true;  // the user chose a video driver; let SDL judge it
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

void ConfigureGame(engine::EngineConfig& config) {
    config.firstScene = BuildFirstScene;
}

int RunGame(int argc, char** argv) {
    auto config = CommandLine::Parse(argc, argv);
    if (!config) {
        // Help was asked for and goes to stdout; errors go to stderr.
        std::FILE* out = config.error().exitCode == 0 ? stdout : stderr;
        std::fputs(config.error().message.c_str(), out);
        // Ends the message with a line break unless it already has one.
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
    return (*engine)->Run();
}
