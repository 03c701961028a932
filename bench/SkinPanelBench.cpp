// One frame headless with the software renderer at 540x960 while the skins panel is open and a finger
// swipes its row of slots back and forth (the row scrolls, coasts and springs back at its ends). The
// logic (a frame without drawing) and the drawing (what drawing adds to a frame) are reported apart, in
// milliseconds per frame, for each tab. Goal: at most 4 ms together.
// Two engines play the same seed and swipes, one drawing every frame; drawing = the difference.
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

constexpr double kPanelUpSeconds = 5.0;  // past the loading bar, the panel open on its tab
// One swipe: a finger goes down on the row, crosses it in this many frames and lifts; the next swipe
// goes the other way.
constexpr std::int64_t kSwipeFrames = 24;
constexpr std::int64_t kPauseFrames = 12;  // the row coasts between two swipes
constexpr float kRowY = 0.55f;
constexpr float kFromX = 0.85f;
constexpr float kToX = 0.15f;
constexpr std::int64_t kFinger = 7;

tl::expected<std::unique_ptr<engine::Engine>, std::string> StartPanel(const std::filesystem::path& dataDir,
                                                                      bool draw, int tab) {
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    config.seed = 7;
    config.locale = "en-US";
    config.width = 540;
    config.height = 960;
    config.drawEveryFrame = draw;
    config.scriptText = "3.6 press BottomButton3\n4.0 press SkinTabButton" + std::to_string(tab) + "\n";
    ConfigureGame(config);
    auto made = engine::Engine::Create(std::move(config));
    if (made) {
        (*made)->Advance(kPanelUpSeconds);
    }
    return made;
}

// The finger of frame `frame` of the swipes, when one is down or lifts then.
void Swipe(engine::Engine& game, std::int64_t frame) {
    const std::int64_t period = kSwipeFrames + kPauseFrames;
    const std::int64_t at = frame % period;
    if (at > kSwipeFrames) {
        return;
    }
    const bool back = (frame / period) % 2 != 0;
    const float share = static_cast<float>(at) / static_cast<float>(kSwipeFrames);
    const float from = back ? kToX : kFromX;
    const float to = back ? kFromX : kToX;
    const engine::Vec2 point{(from + (to - from) * share) * static_cast<float>(game.GetInput().ScreenWidth()),
                             kRowY * static_cast<float>(game.GetInput().ScreenHeight())};
    const engine::TouchPhase phase = at == 0              ? engine::TouchPhase::Began
                                     : at == kSwipeFrames ? engine::TouchPhase::Ended
                                                          : engine::TouchPhase::Moved;
    game.InjectNextFrame([point, phase](engine::Input& in) { in.InjectTouch(kFinger, point, phase); });
}

void BM_SkinPanelFrame(benchmark::State& state) {
    engine::Logger().set_level(spdlog::level::warn);
    const int tab = static_cast<int>(state.range(0));
    TempDataFolder logicFolder;
    TempDataFolder drawFolder;
    if (logicFolder.path.empty() || drawFolder.path.empty() || !CopyTermsAcceptedSave(logicFolder.path) ||
        !CopyTermsAcceptedSave(drawFolder.path)) {
        state.SkipWithError("the terms-accepted save fixture cannot be copied");
        return;
    }
    auto logic = StartPanel(logicFolder.path, false, tab);
    auto drawn = StartPanel(drawFolder.path, true, tab);
    if (!logic || !drawn) {
        state.SkipWithError(!logic ? logic.error().c_str() : drawn.error().c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double logicSeconds = 0.0;
    double fullSeconds = 0.0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        Swipe(**logic, frame);
        Swipe(**drawn, frame);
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
// Tabs 0, 1 and 2: places, hero skins, otter skins.
BENCHMARK(BM_SkinPanelFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
