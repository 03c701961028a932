// Start-up to the first drawn frame, headless at 540x960: the engine starts every service, builds the
// first scene, runs one frame and draws it. Two runs: a returning player (a save with the terms accepted)
// and a first run (an empty save folder, so the terms panel comes up). Goal: at most 250 ms.
#include <cstdlib>
#include <filesystem>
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

void RunStartup(benchmark::State& state, bool withSave) {
    engine::Logger().set_level(spdlog::level::warn);
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        if (folder.path.empty() || (withSave && !CopyTermsAcceptedSave(folder.path))) {
            state.SkipWithError("the temporary data folder or its save cannot be made");
            return;
        }
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = folder.path;
        config.seed = 7;
        config.locale = "en-US";
        config.width = 540;
        config.height = 960;
        config.drawEveryFrame = true;  // the first frame is drawn, as a window would show it
        ConfigureGame(config);
        state.ResumeTiming();

        auto made = engine::Engine::Create(std::move(config));
        if (!made) {
            state.SkipWithError(made.error().c_str());
            return;
        }
        (*made)->Step();

        state.PauseTiming();
        made->reset();  // the teardown is not part of the start-up
        state.ResumeTiming();
    }
}

void BM_Startup_TermsAcceptedSave(benchmark::State& state) {
    RunStartup(state, true);
}
BENCHMARK(BM_Startup_TermsAcceptedSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Startup_FirstRun(benchmark::State& state) {
    RunStartup(state, false);
}
BENCHMARK(BM_Startup_FirstRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
