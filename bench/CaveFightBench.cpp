// Cave fights headless, one after another: from a save at grade 500 whose hero cannot fell the first golem,
// the cave button and the start control every 20 s and a tap every 0.1 s, for ten minutes of game time
// (the taps land on the stage below the golem, and on the panel's map details while it is open, so they
// never move the map cursor). Every fight runs its countdown, its golem's blows and shield and its
// ten-second clock, and is lost, so the map stays open for the next. Reports how many seconds of game time
// one second of the machine plays (goal: at least 2,000) and how many fights began (one every 20 s).
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "GameScene.h"
#include "Manager/Singleton/GM.h"
#include "SaveSystem/SaveSystem.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace {

using bench::TempDataFolder;

constexpr double kRunSeconds = 600.0;

void BM_CaveFights_TenMinutes(benchmark::State& state) {
    engine::Logger().set_level(spdlog::level::warn);
    double simulated = 0.0;
    double fights = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        if (folder.path.empty() || !bench::CopyFixtureSave(folder.path, "cave-grade500-weak.sav")) {
            state.SkipWithError("the cave save fixture cannot be copied");
            return;
        }
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = folder.path;
        config.seed = 7;
        config.locale = "en-US";
        config.scriptText =
            "3 every 20 press CaveButton\n4 every 20 press CaveStartButton\n0 every 0.1 tap 0.5 0.68\n";
        config.firstScene = BuildFirstScene;
        SaveSystem::SetWritePace(SaveWriter::Pace::Paced);
        auto made = engine::Engine::Create(std::move(config));
        if (!made) {
            state.SkipWithError(made.error().c_str());
            return;
        }
        engine::Engine& game = **made;
        const double startTime = game.Clock().Time();
        state.ResumeTiming();

        // In steps of a second, to count the fights that began (the stage turning to the cave).
        bool inCave = false;
        for (double t = 0.0; t < kRunSeconds; t += 1.0) {
            game.Advance(1.0);
            const bool now = GM::inst != nullptr && GM::inst->GetGlobalState() == StageState::CAVE;
            fights += now && !inCave ? 1.0 : 0.0;
            inCave = now;
        }

        state.PauseTiming();
        simulated += game.Clock().Time() - startTime;
        made->reset();  // the teardown is not part of the loop
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["fights_begun"] = fights / runs;
}
BENCHMARK(BM_CaveFights_TenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
