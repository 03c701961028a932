// The whole chop loop headless: a tap on the stage every 0.1 s for ten minutes of game time, with the
// autosave running, from a save whose terms are accepted. Reports how many seconds of game time one
// second of the machine plays (goal: at least 2,000) and how much the pool and the scene grow after the
// first minute (expected: nothing; every play object is made when the pool wakes).
// Two runs: the save folder in the system's temporary folder (a disk; saves written as a headless game
// writes them, the newest record at most every 100 ms and flushed), and in /dev/shm (memory).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "GameScene.h"
#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "SaveSystem/SaveSystem.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using bench::CopyTermsAcceptedSave;
using bench::TempDataFolder;

constexpr double kWarmUpSeconds = 60.0;
constexpr double kRunSeconds = 600.0;

int CountNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

void RunChopLoop(benchmark::State& state, const std::filesystem::path& base) {
    engine::Logger().set_level(spdlog::level::warn);
    double simulated = 0.0;
    double poolGrowth = 0.0;
    double nodeGrowth = 0.0;
    double felled = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder(base);
        if (folder.path.empty() || !CopyTermsAcceptedSave(folder.path)) {
            state.SkipWithError("the terms-accepted save fixture cannot be copied");
            return;
        }
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = folder.path;
        config.seed = 7;
        config.locale = "en-US";
        config.scriptText = "0 every 0.1 tap 0.5 0.6\n";
        config.firstScene = BuildFirstScene;
        // As a headless run of the game writes its saves: the newest record a few times a second, flushed.
        SaveSystem::SetWritePace(SaveWriter::Pace::Paced);
        auto made = engine::Engine::Create(std::move(config));
        if (!made) {
            state.SkipWithError(made.error().c_str());
            return;
        }
        engine::Engine& game = **made;
        auto* pooler = game.GetScene().FindComponent<ObjectPooler>(true);
        if (pooler == nullptr || DM::inst == nullptr) {
            state.SkipWithError("the first scene has no pool or no data manager");
            return;
        }
        const double startTime = game.Clock().Time();
        state.ResumeTiming();

        game.Advance(kWarmUpSeconds);
        state.PauseTiming();
        const int32_t createdAtOneMinute = pooler->CreatedCount();
        const int nodesAtOneMinute = CountNodes(game.GetScene().Root());
        state.ResumeTiming();
        game.Advance(kRunSeconds - kWarmUpSeconds);

        state.PauseTiming();
        simulated += game.Clock().Time() - startTime;
        poolGrowth += pooler->CreatedCount() - createdAtOneMinute;
        nodeGrowth += CountNodes(game.GetScene().Root()) - nodesAtOneMinute;
        const auto& achievements = DM::inst->gameData.archievementDatas;
        felled += achievements.empty() ? 0.0 : achievements[0].count;
        made->reset();  // the teardown is not part of the loop
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["pool_growth_after_1min"] = poolGrowth / runs;
    state.counters["scene_node_growth_after_1min"] = nodeGrowth / runs;
    state.counters["trees_felled"] = felled / runs;
}
void BM_ChopLoop_TenMinutesOfTaps_SaveOnDisk(benchmark::State& state) {
    RunChopLoop(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_ChopLoop_TenMinutesOfTaps_SaveOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChopLoop_TenMinutesOfTaps_SaveInMemory(benchmark::State& state) {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) {
        state.SkipWithError("no /dev/shm on this machine");
        return;
    }
    RunChopLoop(state, "/dev/shm");
}
BENCHMARK(BM_ChopLoop_TenMinutesOfTaps_SaveInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
