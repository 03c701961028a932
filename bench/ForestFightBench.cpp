// Forest fights headless, one after another for ten minutes of game time: every 20 s the HUD's forest
// button, the entry, and a tap on the monster every 0.1 s (the rating request answered "later"), from the
// crafted level-3 save with passes to spare. Reports how many seconds of game time one second of the machine
// plays (goal: at least 2,000) and how many levels the fights climbed.
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "GameScene.h"
#include "Manager/Singleton/DM.h"
#include "SaveSystem/SaveSystem.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace {

using bench::TempDataFolder;

constexpr double kRunSeconds = 600.0;
// The rating request after the level-4 win covers the stage until it is answered.
constexpr const char* kScript =
    "2 every 20 press ReviewLaterButton\n3 every 20 press ForestButton\n4 every 20 press ForestStartButton\n"
    "4 every 0.1 tap 0.5 0.6\n";

void BM_ForestFights_TenMinutes(benchmark::State& state) {
    engine::Logger().set_level(spdlog::level::warn);
    double simulated = 0.0;
    double levels = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        if (folder.path.empty() || !bench::CopyFixtureSave(folder.path, "forest-level3.sav")) {
            state.SkipWithError("the forest save fixture cannot be copied");
            return;
        }
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = folder.path;
        config.seed = 7;
        config.locale = "en-US";
        config.scriptText = kScript;
        config.firstScene = BuildFirstScene;
        SaveSystem::SetWritePace(SaveWriter::Pace::Paced);
        auto made = engine::Engine::Create(std::move(config));
        if (!made || DM::inst == nullptr) {
            state.SkipWithError(made ? "the first scene has no data manager" : made.error().c_str());
            return;
        }
        engine::Engine& game = **made;
        const double startTime = game.Clock().Time();
        const int32_t startLevel = DM::inst->GetForestGrade();
        state.ResumeTiming();

        game.Advance(kRunSeconds);

        state.PauseTiming();
        simulated += game.Clock().Time() - startTime;
        levels += DM::inst->GetForestGrade() - startLevel;
        made->reset();  // the teardown is not part of the loop
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["forest_levels_climbed"] = levels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ForestFights_TenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
