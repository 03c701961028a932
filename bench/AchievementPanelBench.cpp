// One frame headless with the software renderer at 540x960 while the achievement panel is open, all of
// its slots built, and a finger drags its list up and down (flicked, so it also glides). The logic (a
// frame without drawing) and the drawing (what drawing adds) are reported apart, in milliseconds per
// frame. Goal: at most 4 ms together, for 60 frames a second.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/PanelFrameRig.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr double kPanelUpSeconds = 5.0;  // past the loading bar, the panel opened at 4 s
// A drag: down on the list, 50 frames of movement, lifted; then a pause while the list glides.
constexpr std::int64_t kDragFrames = 50;
constexpr std::int64_t kCycleFrames = 70;
constexpr std::int64_t kFinger = 77;
constexpr float kListX = 270.0f;
constexpr float kListTopY = 330.0f;
constexpr float kDragPixelsPerFrame = 7.0f;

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
    bench::TimePanelFrames(state, std::string("4 press ") + button + "\n", kPanelUpSeconds, Finger);
}
BENCHMARK_CAPTURE(BM_PanelFrame, achievements, "ArchievementButton")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PanelFrame, upgrades, "BottomButton1")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
