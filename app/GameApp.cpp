#include "GameApp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "CommandLine.h"
#include "GameScene.h"
#include "Manager/Singleton/DM.h"
#include "SaveSystem/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ErrorDialog.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/StopSignals.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ControlListing.h"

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

// --- one game per data folder, stop signals and the save's exit status ---

constexpr int kExitFolderTaken = 2;
constexpr int kExitNotSaved = 3;

// Takes the data folder's lock before anything reads or writes the save; the default folder is found
// here, so the engine opens the same one. False when another game holds it (said on stderr, and in a
// window).
bool LockDataFolder(engine::EngineConfig& config, std::optional<engine::FolderLock>& lock) {
    if (config.dataDir.empty()) {
        auto folder = engine::DataFolder::OpenDefault();
        if (!folder) {
            return true;  // the engine says why when it starts
        }
        config.dataDir = folder->Path();
    } else if (!engine::DataFolder::Open(config.dataDir)) {
        return true;
    }
    auto taken = engine::FolderLock::Take(config.dataDir);
    if (taken) {
        lock.emplace(std::move(*taken));
        return true;
    }
    if (!taken.error().heldByAnother) {
        engine::LogWarn("{}; playing on without the lock", taken.error().reason);
        return true;
    }
    const std::string message = taken.error().reason +
                                ". Close that game first: two games on one folder would write over each "
                                "other's progress.";
    std::fprintf(stderr, "error: %s\n", message.c_str());
    if (!config.headless) {
        engine::ShowErrorDialog("Lumbrith", message);
    }
    return false;
}

// After the last frame: a stop signal saves the record of this moment; the teardown writes out what the
// data manager still holds; a headless run that could not save says so in its status.
int FinishRun(std::unique_ptr<engine::Engine> game, int code) {
    const bool headless = game->Config().headless;
    if (const int signal = engine::StopSignals::Received(); signal != 0) {
        const bool saved = SaveSystem::SaveNow();
        const int64_t gold = DM::inst != nullptr ? DM::inst->gameData.twig : 0;
        engine::LogInfo("ending on {}: {} (gold {})", engine::StopSignals::Name(signal),
                        saved ? "the game is saved" : "the game could not be saved", gold);
    }
    game.reset();
    if (headless) {
        if (std::optional<std::string> reason = SaveSystem::UnsavedReason()) {
            std::fprintf(stderr, "error: the last save failed, progress is not on the disk: %s\n",
                         reason->c_str());
            return kExitNotSaved;
        }
    }
    return code;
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
    // Before the window opens, so the windowing library leaves these signals to the game.
    engine::StopSignals::Install();
    // A window run writes every save off the frame; a headless one, playing hundreds of saves into a
    // second of the machine, only the newest few times a second (and the last one).
    SaveSystem::SetWritePace(config->headless ? SaveWriter::Pace::Paced : SaveWriter::Pace::Background);
    std::optional<engine::FolderLock> lock;
    if (!LockDataFolder(*config, lock)) {
        return kExitFolderTaken;
    }
    auto engine = engine::Engine::Create(std::move(*config));
    if (!engine) {
        std::fprintf(stderr, "error: %s\n", engine.error().c_str());
        return 1;
    }
    const int code = (*engine)->Run();
    if (options.listControls) {
        PrintReachableControls(**engine);
    }
    return FinishRun(std::move(*engine), code);
}
