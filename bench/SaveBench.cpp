// Cost of saving the game on the main loop, as a share of one 60 fps frame.
//
//   SaveBench [--benchmark_filter=...]
//
// Counters: frame_pct = mean cost of one save as a percentage of a 16.7 ms frame; p99_ms = the 99th
// percentile of one save's time (the frame stall an autosave causes). The files go to a fresh folder
// beside the working directory (on the same disk as a real save), removed at the end.
// BM_WindowPacedSaveStall is the stall a window run feels from a durable save (goal: p99 at most 4 ms);
// BM_ChopLoopDurableSaves is ten minutes of headless play with every save going durably to the disk, the
// way the game writes them headless (goal: at least 2,000 simulated seconds per second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "GameScene.h"
#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveSystem.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// A months-long game on full-size tables: 11 upgrades, 15 achievements, 90 axe grades, 71 quests.
GameData VeteranRecord() {
    GameData g;
    g.termAgreement = true;
    g.twig = 4'611'686'018'427'387'904;
    g.earnedGold = 7'777'777'777'777'777'777;
    g.apple = 123'456'789;
    g.darkGem = 98'765'432'101;
    g.diamond = 48'210;
    g.juice = 12;
    g.cookie = 7;
    g.premiumRewardIndex = 5;
    g.premiumRewardDay = 1450;
    g.rewardIndex = 6;
    g.rewardDay = 1451;
    g.language = 1;
    g.isBGM = 1;
    g.isShakeCam = 1;
    g.didReview = 1;
    g.upgradeLevels = {1840, 512, 388, 601, 250, 180, 92, 77, 64, 51, 33};
    for (int i = 0; i < 15; ++i) {
        ArchievementData a;
        a.count = 184'213 + i * 7919;
        a.rewardUnit = 10 + i;
        a.rewardedCount = a.count / a.rewardUnit * a.rewardUnit;
        a.hasWeight = i % 2 == 1;
        g.archievementDatas.push_back(a);
    }
    g.placeSkinNumber = 3;
    g.placeUnlock = {1, 1, 0, 1, 0, 0, 1, 0};
    g.hewlingSkinNumber = 2;
    g.hewlingUnlock = {1, 0, 1, 1, 0, 0, 0, 0};
    g.otterSkinNumber = 1;
    g.otterUnlock = {1, 1, 0, 0, 0, 0};
    g.playerGrade = 1207;
    g.selectedAxeNumber = 61;
    for (int i = 0; i < 90; ++i) {
        g.axeCounts.push_back(i < 62 ? (i * 37) % 10 : 0);
    }
    g.cooponUnlock = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    g.AdditionalTwigRate = 0.0f;
    g.goldTreePoint = 640;
    g.otterAdventPoint = 211;
    g.juiceRemainingTime = 95;
    g.speedRemainingTime = 310;
    g.earnedGoldByGoldtree = 902'337'203'685'477'580;
    g.earnedGoldByOtter = 12'884'901'888;
    g.earnedAxeByOtter = 4211;
    g.earnedByArchievement = 18'305;
    g.questIndex = 71;
    for (int i = 0; i < 71; ++i) {
        g.questComplateCount.push_back(1 + (i * 131) % 500);
    }
    g.id = std::string("0");  // (assigning the literal itself trips a false -Wrestrict in GCC 12 at -O3)
    g.forestGrade = 88;
    g.infinityGrade = 4;
    g.infinityScore = 48'210'077;
    g.huntingPass = 14;
    g.selectedAxeSkinNumber = 12;
    g.huntingPassAdsPerDayCount = 1;
    g.refreshHuntingPassAdsPerDay = 1451;
    g.rateOverReward = 1;
    g.golemPass = 6;
    g.artifactCount = {3, 1, 0, 2, 1, 1, 0, 4, 1, 0, 0, 1};
    g.caveClear.assign(35, 0);
    std::fill_n(g.caveClear.begin(), 3, 1);
    g.caveCursor = 3;
    g.cardPass = 41;
    return g;
}

// A fresh folder on the working directory's disk, removed when the benchmark ends.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "savebench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// Times each iteration itself so that the mean and the 99th percentile can be reported as counters.
class Stopwatch {
public:
    void Start() { begin = std::chrono::steady_clock::now(); }
    void Stop() {
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    void Report(benchmark::State& state) {
        if (samples.empty()) {
            return;
        }
        double total = 0.0;
        for (double s : samples) {
            total += s;
        }
        std::sort(samples.begin(), samples.end());
        const double mean = total / static_cast<double>(samples.size());
        const double p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
        state.counters["frame_pct"] = mean / kFrameSeconds * 100.0;
        state.counters["p99_ms"] = p99 * 1000.0;
        state.counters["max_ms"] = samples.back() * 1000.0;
    }

private:
    std::chrono::steady_clock::time_point begin;
    std::vector<double> samples;
};

// One whole save as the game does it: serialise, Base64, write a temporary file, (flush,) rename.
void BM_WholeSave(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    BenchFolder dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    const GameData record = VeteranRecord();
    Stopwatch watch;
    for (auto _ : state) {
        watch.Start();
        auto written = SaveFile::Write(record, folder, flush);
        watch.Stop();
        if (!written) {
            state.SkipWithError(written.error().c_str());
            break;
        }
    }
    watch.Report(state);
    state.SetLabel(flush ? "flushed to disk" : "no flush");
}
BENCHMARK(BM_WholeSave)->ArgName("flush")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The autosave as a frame sees it: a change asks for a save, the end of the frame writes it. Each
// iteration is one frame's stall; the 99th percentile is the counter to watch.
void BM_AutosaveFrameStall(benchmark::State& state) {
    const bool flush = state.range(0) != 0;
    BenchFolder dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    GameData record = VeteranRecord();
    SaveSystem::Bind(&record, &folder);
    SaveSystem::SetFlushToDisk(flush);
    Stopwatch watch;
    for (auto _ : state) {
        record.twig += 1'000;  // gold changed since the last autosave
        for (int i = 0; i < 50; ++i) {
            SaveSystem::SaveGameDataToJson();  // a burst of changes within the frame
        }
        watch.Start();
        SaveSystem::FlushPendingSave();
        watch.Stop();
    }
    watch.Report(state);
    SaveSystem::SetFlushToDisk(true);
    SaveSystem::Bind(nullptr, nullptr);
}
BENCHMARK(BM_AutosaveFrameStall)
    ->ArgName("flush")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A window run: one frame every 16.7 ms, a durable save asked for in each (the autosave and the changes
// that save at once come much less often; this is the worst case). Arg 0 writes on the frame thread, as
// the game did before its writer thread; arg 1 hands the record to the writer thread. Each sample is
// the end-of-frame step's time: the stall the frame sees.
void BM_WindowPacedSaveStall(benchmark::State& state) {
    const bool writerThread = state.range(0) != 0;
    BenchFolder dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    GameData record = VeteranRecord();
    SaveSystem::Bind(&record, &folder);
    SaveSystem::SetFlushToDisk(true);
    if (writerThread) {
        SaveSystem::SetWritePace(SaveWriter::Pace::Background);
    }
    Stopwatch watch;
    auto nextFrame = std::chrono::steady_clock::now();
    for (auto _ : state) {
        record.twig += 1'000;
        SaveSystem::SaveGameDataToJson();
        watch.Start();
        SaveSystem::FlushPendingSave();
        watch.Stop();
        nextFrame += std::chrono::microseconds(16'667);
        std::this_thread::sleep_until(nextFrame);  // the rest of the frame, as the window's pacing waits
    }
    SaveSystem::WriteOutPending();
    watch.Report(state);
    state.SetLabel(writerThread ? "writer thread" : "frame thread");
    SaveSystem::Bind(nullptr, nullptr);
}
BENCHMARK(BM_WindowPacedSaveStall)
    ->ArgName("writer_thread")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Ten minutes of headless play (a tap every 0.1 s, the autosave running) from the terms-accepted save, in
// a folder on the disk. Arg 0 saves as before: every save on the frame thread, not flushed; arg 1 as the
// game runs headless now: only the newest record, flushed to the disk, at most every 100 ms.
void BM_ChopLoopDurableSaves(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    engine::Logger().set_level(spdlog::level::warn);
    double simulated = 0.0;
    uint64_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::TempDataFolder folder;
        if (folder.path.empty() || !bench::CopyTermsAcceptedSave(folder.path)) {
            state.SkipWithError("the terms-accepted save fixture cannot be copied");
            return;
        }
        SaveSystem::SetWritePace(paced ? SaveWriter::Pace::Paced : SaveWriter::Pace::OnCaller);
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = folder.path;
        config.seed = 7;
        config.locale = "en-US";
        config.scriptText = "0 every 0.1 tap 0.5 0.6\n";
        config.firstScene = BuildFirstScene;
        auto made = engine::Engine::Create(std::move(config));
        if (!made) {
            state.SkipWithError(made.error().c_str());
            return;
        }
        const uint64_t before = SaveSystem::SavesWritten();
        state.ResumeTiming();
        (*made)->Advance(600.0);
        made->reset();  // the last save reaches the disk here
        state.PauseTiming();
        simulated += 600.0;
        written += SaveSystem::SavesWritten() - before;
        state.ResumeTiming();
    }
    SaveSystem::SetWritePace(SaveWriter::Pace::OnCaller);
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["saves_written"] = static_cast<double>(written) / static_cast<double>(state.iterations());
    state.SetLabel(paced ? "paced, flushed" : "every save, not flushed");
}
BENCHMARK(BM_ChopLoopDurableSaves)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The parts of a save, to see where its time goes.
void BM_SerialiseOnly(benchmark::State& state) {
    const GameData record = VeteranRecord();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameDataJson::Write(record));
    }
}
BENCHMARK(BM_SerialiseOnly)->Unit(benchmark::kMicrosecond);

void BM_Base64Only(benchmark::State& state) {
    const std::string json = GameDataJson::Write(VeteranRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Base64::Encode(json));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_Base64Only)->Unit(benchmark::kMicrosecond);

// Loading at start-up: read, decode and parse.
void BM_LoadSave(benchmark::State& state) {
    const std::string file = SaveFile::Encode(VeteranRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFile::Decode(file));
    }
}
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
