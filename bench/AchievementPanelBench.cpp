// One frame headless with the software renderer at 540x960 while the achievement panel is open, all of
// its slots built, and a finger drags its list up and down (flicked, so it also glides). The logic (a
// frame without drawing) and the drawing (what drawing adds) are reported apart, in milliseconds per
// frame. Goal: at most 4 ms together, for 60 frames a second.
// Two engines play the same seed and the same fingers, one drawing every frame; drawing = the difference.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace {

using bench::CopyTermsAcceptedSave;
using bench::TempDataFolder;

constexpr double kPanelUpSeconds = 5.0;  // past the loading bar, the panel opened at 4 s
// A drag: down on the list, 50 frames of movement, lifted; then a pause while the list glides.
constexpr std::int64_t kDragFrames = 50;
constexpr std::int64_t kCycleFrames = 70;
constexpr std::int64_t kFinger = 77;
constexpr float kListX = 270.0f;
constexpr float kListTopY = 330.0f;
constexpr float kDragPixelsPerFrame = 7.0f;

tl::expected<std::unique_ptr<engine::Engine>, std::string> StartPanel(const std::filesystem::path& dataDir,
                                                                      bool draw, const char* button) {
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    config.seed = 7;
    config.locale = "en-US";
    config.width = 540;
    config.height = 960;
    config.drawEveryFrame = draw;
    config.scriptText = std::string("4 press ") + button + "\n";
    ConfigureGame(config);
    auto made = engine::Engine::Create(std::move(config));
    if (made) {
        (*made)->Advance(kPanelUpSeconds);
    }
    return made;
}

// The finger of frame `frame`: up the list on even drags, down it on odd ones.
void Finger(engine::Engine& game, std::int64_t frame) {
    const std::int64_t cycle = frame / kCycleFrames;
    const std::int64_t step = frame % kCycleFrames;
    if (step > kDragFrames) {
        return;
    }
    const float travel = kDragPixelsPerFrame * static_cast<float>(step);
    const bool up = cycle % 2 == 0;
    const engine::Vec2 at{kListX, up ? kListTopY + 300.0f - travel : kListTopY + travel};
    const engine::TouchPhase phase = step == 0             ? engine::TouchPhase::Began
                                     : step == kDragFrames ? engine::TouchPhase::Ended
                                                           : engine::TouchPhase::Moved;
    game.InjectNextFrame([at, phase](engine::Input& in) { in.InjectTouch(kFinger, at, phase); });
}

// `button` opens the panel: the achievements, or the upgrade panel's list for comparison.
void BM_PanelFrame(benchmark::State& state, const char* button) {
    engine::Logger().set_level(spdlog::level::warn);
    TempDataFolder logicFolder;
    TempDataFolder drawFolder;
    if (logicFolder.path.empty() || drawFolder.path.empty() || !CopyTermsAcceptedSave(logicFolder.path) ||
        !CopyTermsAcceptedSave(drawFolder.path)) {
        state.SkipWithError("the terms-accepted save fixture cannot be copied");
        return;
    }
    auto logic = StartPanel(logicFolder.path, false, button);
    auto drawn = StartPanel(drawFolder.path, true, button);
    if (!logic || !drawn) {
        state.SkipWithError(!logic ? logic.error().c_str() : drawn.error().c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double logicSeconds = 0.0;
    double fullSeconds = 0.0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        Finger(**logic, frame);
        Finger(**drawn, frame);
        ++frame;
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
BENCHMARK_CAPTURE(BM_PanelFrame, achievements, "ArchievementButton")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PanelFrame, upgrades, "BottomButton1")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
