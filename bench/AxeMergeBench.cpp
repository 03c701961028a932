// Merge-all on the main loop: one press over every one of the 90 axe grades, as a share of one 60 fps
// frame (goal: well under one frame, 16.7 ms). Two hoards: a million axes of grade 0, merged up through
// every grade in the same pass, and a million of every grade. The time includes the one save the press
// writes; the save folder is in /dev/shm when the machine has one (the merge alone), else the system's
// temporary folder.
//
//   AxeMergeBench [--benchmark_filter=...]
//
// Counters: frame_pct = mean cost of one merge-all as a percentage of a 16.7 ms frame.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "GameScene.h"
#include "Manager/Singleton/DM.h"
#include "SaveSystem/SaveSystem.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int32_t kHoard = 1'000'000;

std::filesystem::path SaveBase() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

void RunMergeAll(benchmark::State& state, bool everyGrade) {
    engine::Logger().set_level(spdlog::level::warn);
    bench::TempDataFolder folder(SaveBase());
    if (folder.path.empty() || !bench::CopyTermsAcceptedSave(folder.path)) {
        state.SkipWithError("the terms-accepted save fixture cannot be copied");
        return;
    }
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = folder.path;
    config.seed = 7;
    config.locale = "en-US";
    config.firstScene = BuildFirstScene;
    auto made = engine::Engine::Create(std::move(config));
    if (!made || DM::inst == nullptr) {
        state.SkipWithError("the game did not start");
        return;
    }
    (*made)->Advance(0.5);
    DM& dm = *DM::inst;
    if (dm.gameData.axeCounts.size() != 90) {
        state.SkipWithError("the axe table does not have 90 grades");
        return;
    }
    int64_t left = 0;
    double total = 0.0;
    const uint64_t writesBefore = SaveSystem::SavesWritten();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<int32_t>& counts = dm.gameData.axeCounts;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            counts[i] = everyGrade || i == 0 ? kHoard : 0;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        dm.MergeAxeAll();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(dm.gameData.axeCounts.data());
        left = dm.gameData.axeCounts.back();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["last_grade_after"] = static_cast<double>(left);
    state.counters["writes_per_press"] = static_cast<double>(SaveSystem::SavesWritten() - writesBefore) /
                                         static_cast<double>(state.iterations());
    state.counters["mean_ms"] = mean * 1000.0;
    state.counters["frame_pct"] = mean / kFrameSeconds * 100.0;
}

void BM_MergeAll_AMillionOfGradeZero(benchmark::State& state) {
    RunMergeAll(state, false);
}
BENCHMARK(BM_MergeAll_AMillionOfGradeZero)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MergeAll_AMillionOfEveryGrade(benchmark::State& state) {
    RunMergeAll(state, true);
}
BENCHMARK(BM_MergeAll_AMillionOfEveryGrade)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
