// An infinity run headless through the controls: from a save (see CopyRunSave), the panel opened, the
// start taken and the golem tapped every 0.1 s through the countdown, the 12 s clock and the way back to
// the normal stage. Reports how many seconds of game time one second of the machine plays (goal: at
// least 2,000). A second measure counts the heap allocations of frames while the score counts up to a
// new value, against frames of the same run with the counter still (goal: none in either; the golem's
// cores are taken away for it, and frames that write the autosave are left out).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "GameScene.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "SaveSystem/Base64.h"
#include "SaveSystem/SaveSystem.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

// The counting operator new hands out malloc memory that its own delete frees; the compiler, inlining both
// into the same caller, takes free on a new'd pointer for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t size) noexcept {
    if (g_counting) {
        ++g_allocations;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using bench::TempDataFolder;

constexpr const char* kOpenAndStart = "3 press InfinityButton\n4 press InfinityStartButton\n";
// Past the loading bar, the golem's two seconds and the count: the clock runs from here.
constexpr double kClockRuns = 9.2;
// The whole run: the clock's 12 s, the golem leaving and the normal tree back.
constexpr double kWholeRun = 30.0;
constexpr double kBeforeTheRun = 2.9;  // the panel opens at 3 s
constexpr int kCountedFrames = 15;     // well inside the counter's half second

// The saves a run starts from, by the benchmark's argument: 0 the infinity-ready save (grade 250, a hero
// whose critical and power swings come often, scoring some 14 million a run), 1 a newcomer to the tower
// (the terms-accepted save at grade 200 with one golem pass and its starting levels).
bool CopyRunSave(const std::filesystem::path& dataDir, int64_t which) {
    const std::filesystem::path saves =
        std::filesystem::path(LUMBRITH_CONTENT_DIR) / ".." / "tests" / "fixtures" / "saves";
    std::error_code ec;
    if (which == 0) {
        std::filesystem::copy_file(saves / "infinity-ready.sav", dataDir / bench::kSaveFileName, ec);
        return !ec;
    }
    std::ifstream in(saves / "terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<std::string> json = Base64::Decode(text.str());
    if (!json) {
        return false;
    }
    nlohmann::ordered_json save = nlohmann::ordered_json::parse(*json, nullptr, false);
    if (!save.is_object()) {
        return false;
    }
    save["playerGrade"] = 200;
    save["golemPass"] = 1;
    std::ofstream(dataDir / bench::kSaveFileName, std::ios::binary) << Base64::Encode(save.dump());
    return true;
}

tl::expected<std::unique_ptr<engine::Engine>, std::string> Boot(const std::filesystem::path& dir,
                                                                const std::string& script,
                                                                SaveWriter::Pace pace) {
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dir;
    config.seed = 7;
    config.locale = "en-US";
    config.scriptText = script;
    config.firstScene = BuildFirstScene;
    SaveSystem::SetWritePace(pace);
    return engine::Engine::Create(std::move(config));
}

void BM_InfinityRun_TappedThroughTheControls(benchmark::State& state) {
    engine::Logger().set_level(spdlog::level::warn);
    double simulated = 0.0;
    double best = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        if (folder.path.empty() || !CopyRunSave(folder.path, state.range(0))) {
            state.SkipWithError("the run's save cannot be made from the fixtures");
            return;
        }
        // As a headless run of the game writes its saves: the newest record a few times a second, flushed.
        auto made = Boot(folder.path, std::string(kOpenAndStart) + "4 every 0.1 tap 0.5 0.6\n",
                         SaveWriter::Pace::Paced);
        if (!made) {
            state.SkipWithError(made.error().c_str());
            return;
        }
        engine::Engine& game = **made;
        // The boot and the loading bar are the start-up's cost, not the run's.
        game.Advance(kBeforeTheRun);
        const double startTime = game.Clock().Time();
        state.ResumeTiming();
        game.Advance(kWholeRun - kBeforeTheRun);
        state.PauseTiming();
        simulated += game.Clock().Time() - startTime;
        if (DM::inst == nullptr || GM::inst == nullptr || GM::inst->GetGlobalState() != StageState::NORMAL ||
            DM::inst->GetInfinityScore() <= 0) {
            state.SkipWithError("the run did not score and come back to the normal stage");
            return;
        }
        best += static_cast<double>(DM::inst->GetInfinityScore());
        made->reset();  // the teardown is not part of the run
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["best_score"] = best / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InfinityRun_TappedThroughTheControls)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

struct FrameCount {
    long allocations = 0;
    long frames = 0;
};

// Heap allocations of up to `frames` frames. A frame that writes the autosave (every 1.5 s) is left out:
// encoding the record allocates, counter or not.
FrameCount CountFrames(engine::Engine& game, int frames) {
    FrameCount count;
    for (int i = 0; i < frames; ++i) {
        const uint64_t saves = SaveSystem::SavesWritten();
        g_allocations = 0;
        g_counting = true;
        game.Step();
        g_counting = false;
        if (SaveSystem::SavesWritten() == saves) {
            count.allocations += g_allocations;
            ++count.frames;
        }
    }
    return count;
}

void BM_InfinityScoreCounter_Allocations(benchmark::State& state) {
    engine::Logger().set_level(spdlog::level::warn);
    TempDataFolder folder;
    if (folder.path.empty() || !CopyRunSave(folder.path, 0)) {
        state.SkipWithError("the infinity-ready save fixture cannot be copied");
        return;
    }
    // No taps: only the counter moves the score text.
    // Every save written as it is asked for, so the frames that save are known and left out.
    auto made = Boot(folder.path, kOpenAndStart, SaveWriter::Pace::OnCaller);
    if (!made) {
        state.SkipWithError(made.error().c_str());
        return;
    }
    engine::Engine& game = **made;
    game.Advance(kClockRuns);
    if (DM::inst == nullptr || GM::inst == nullptr || GM::inst->GetGlobalState() != StageState::INFINITY) {
        state.SkipWithError("the run did not start");
        return;
    }
    // The cores' pickups and their flight home allocate as pooled objects wake; taken away here, the
    // counter is the only thing the frames do besides the clock.
    if (GM::inst->spawnManager != nullptr) {
        GM::inst->spawnManager->infinityCores.blueCores.clear();
    }
    FrameCount counting;
    FrameCount still;
    int64_t add = 1'234'567'890'123'456;  // past 15 characters: beyond the short-string buffer
    for (auto _ : state) {
        // A hit's score (its own step allocates the tween once), then frames of counting up.
        DM::inst->AddScore(add);
        add += 1'000'000'003;
        game.Step();
        const FrameCount up = CountFrames(game, kCountedFrames);
        counting.allocations += up.allocations;
        counting.frames += up.frames;
        game.Advance(0.55);  // the counter has reached its number
        const FrameCount held = CountFrames(game, kCountedFrames);
        still.allocations += held.allocations;
        still.frames += held.frames;
        if (GM::inst->GetGlobalState() != StageState::INFINITY) {
            // The clock ran out: report what was counted.
            break;
        }
    }
    const auto perFrame = [](const FrameCount& c) {
        return c.frames > 0 ? static_cast<double>(c.allocations) / static_cast<double>(c.frames) : 0.0;
    };
    state.counters["allocs_per_frame_counting"] = perFrame(counting);
    state.counters["allocs_per_frame_still"] = perFrame(still);
    state.counters["frames_counted"] = static_cast<double>(counting.frames + still.frames);
}
BENCHMARK(BM_InfinityScoreCounter_Allocations)->Iterations(8);  // all inside the 12 s clock

}  // namespace

BENCHMARK_MAIN();
