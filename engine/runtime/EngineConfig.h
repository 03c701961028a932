#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/RendererChoice.h"

namespace engine {

class Scene;

/// Everything an Engine needs to start; the defaults are a windowed run of the shipped game.
struct EngineConfig {
    /// No window and no audio device; frames advance by exactly 1 / target frame rate, as fast as possible.
    bool headless = false;
    /// Folder of the save file; empty = SDL's private data folder for the game.
    std::filesystem::path dataDir;
    /// Stop after this many seconds of game time (0: start, draw the first frame, end); none = run on.
    std::optional<double> seconds;
    /// Seed of the one random source; none = drawn at start and logged, so the run can be replayed.
    std::optional<std::uint64_t> seed;
    /// Device culture "ll-RR"; empty = the system's.
    std::string locale;
    /// Window (and safe area) size in pixels.
    int width = 540;
    int height = 960;
    /// Which renderer draws the window; LUMBRITH_RENDERER=software or =accelerated in the environment
    /// overrides the automatic choice.
    RendererChoice renderer = RendererChoice::Automatic;
    /// Headless: draw every frame (normally only a frame that is looked at, such as the screenshot's).
    bool drawEveryFrame = false;
    /// Where the last frame is written as PNG when the run ends; empty = no screenshot.
    std::filesystem::path screenshot;
    /// An input script file, or the script text itself (the text wins when both are given).
    std::filesystem::path scriptPath;
    std::string scriptText;
    /// The designers' data folder.
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;
    /// Builds the first scene (and rebuilds it on a reload); empty = an empty scene.
    std::function<void(Scene&)> firstScene;
};

}  // namespace engine
