// One full HUD frame headless with the software renderer at 540x960: the terms accepted, the loading
// finished and the tree tapped every 0.1 s, so gold counts up and floating numbers fly. The logic (a frame
// without drawing) and the drawing (what drawing adds to a frame) are reported apart, in milliseconds per
// frame. Goal: at most 4 ms together.
// Two engines play the same seed and script, one drawing every frame; drawing = the difference.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace {

using bench::CopyTermsAcceptedSave;
using bench::TempDataFolder;

constexpr double kHudUpSeconds = 5.0;  // past the loading bar, with taps already landing

tl::expected<std::unique_ptr<engine::Engine>, std::string> StartHud(const std::filesystem::path& dataDir,
                                                                    bool draw) {
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    config.seed = 7;
    config.locale = "en-US";
    config.width = 540;
    config.height = 960;
    config.drawEveryFrame = draw;
    config.scriptText = "0 every 0.1 tap 0.5 0.6\n";
    ConfigureGame(config);
    auto made = engine::Engine::Create(std::move(config));
    if (made) {
        (*made)->Advance(kHudUpSeconds);
    }
    return made;
}

void BM_HudFrame(benchmark::State& state) {
    engine::Logger().set_level(spdlog::level::warn);
    TempDataFolder logicFolder;
    TempDataFolder drawFolder;
    if (logicFolder.path.empty() || drawFolder.path.empty() || !CopyTermsAcceptedSave(logicFolder.path) ||
        !CopyTermsAcceptedSave(drawFolder.path)) {
        state.SkipWithError("the terms-accepted save fixture cannot be copied");
        return;
    }
    auto logic = StartHud(logicFolder.path, false);
    auto drawn = StartHud(drawFolder.path, true);
    if (!logic || !drawn) {
        state.SkipWithError(!logic ? logic.error().c_str() : drawn.error().c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double logicSeconds = 0.0;
    double fullSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        (*logic)->Step();
        const auto middle = Clock::now();
        (*drawn)->Step();
        const auto end = Clock::now();
        logicSeconds += std::chrono::duration<double>(middle - start).count();
        fullSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const auto frames = static_cast<double>(state.iterations());
    const double logicMs = 1000.0 * logicSeconds / frames;
    const double fullMs = 1000.0 * fullSeconds / frames;
    state.counters["logic_ms"] = logicMs;
    state.counters["draw_ms"] = fullMs - logicMs;
    state.counters["frame_ms"] = fullMs;
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
