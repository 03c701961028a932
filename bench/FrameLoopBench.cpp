// The headless frame loop: how many seconds of game time one second of the machine simulates.
// Goal: at least 20,000 on an empty scene, so a test can play hours of the game in a moment.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "GameScene.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace {

using bench::TempDataFolder;

void RunFrames(benchmark::State& state, engine::Scene::Builder builder) {
    engine::Logger().set_level(spdlog::level::warn);
    TempDataFolder folder;
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = folder.path;
    config.seed = 1;
    config.locale = "en-US";
    config.firstScene = std::move(builder);
    auto made = engine::Engine::Create(std::move(config));
    if (!made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    engine::Engine& game = **made;
    for (auto _ : state) {
        game.Step();
    }
    const double simulated = game.Clock().Time();
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(game.Clock().FrameCount());
}

void BM_HeadlessFrame_EmptyScene(benchmark::State& state) {
    RunFrames(state, {});
}
BENCHMARK(BM_HeadlessFrame_EmptyScene);

void BM_HeadlessFrame_FirstScene(benchmark::State& state) {
    RunFrames(state, BuildFirstScene);
}
BENCHMARK(BM_HeadlessFrame_FirstScene);

}  // namespace

BENCHMARK_MAIN();
