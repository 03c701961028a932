#pragma once

// The frame-timing rig of the panel benchmarks: two games play the same seed and the same fingers at
// 540x960 with the software renderer, one drawing every frame and one not; the logic (a frame without
// drawing) and the drawing (what drawing adds) are reported apart, in milliseconds per frame.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "bench/support/BenchData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

namespace bench {

// A headless game from `dataDir` that plays `script` and is advanced `upSeconds`, to where the panel is up.
inline tl::expected<std::unique_ptr<engine::Engine>, std::string> StartPanelGame(
    const std::filesystem::path& dataDir, bool draw, const std::string& script, double upSeconds) {
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    config.seed = 7;
    config.locale = "en-US";
    config.width = 540;
    config.height = 960;
    config.drawEveryFrame = draw;
    config.scriptText = script;
    ConfigureGame(config);
    auto made = engine::Engine::Create(std::move(config));
    if (made) {
        (*made)->Advance(upSeconds);
    }
    return made;
}

// Times the frames of the two games from the terms-accepted save once `script` has opened the panel by
// `upSeconds`; `finger(game, frame)` moves the finger of each frame in both.
template <typename Finger>
void TimePanelFrames(benchmark::State& state, const std::string& script, double upSeconds, Finger finger) {
    engine::Logger().set_level(spdlog::level::warn);
    TempDataFolder logicFolder;
    TempDataFolder drawFolder;
    if (logicFolder.path.empty() || drawFolder.path.empty() || !CopyTermsAcceptedSave(logicFolder.path) ||
        !CopyTermsAcceptedSave(drawFolder.path)) {
        state.SkipWithError("the terms-accepted save fixture cannot be copied");
        return;
    }
    auto logic = StartPanelGame(logicFolder.path, false, script, upSeconds);
    auto drawn = StartPanelGame(drawFolder.path, true, script, upSeconds);
    if (!logic || !drawn) {
        state.SkipWithError(!logic ? logic.error().c_str() : drawn.error().c_str());
        return;
    }
    using Clock = std::chrono::steady_clock;
    double logicSeconds = 0.0;
    double fullSeconds = 0.0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        finger(**logic, frame);
        finger(**drawn, frame);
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

}  // namespace bench
