// One frame headless with the software renderer at 540x960 while the skins panel is open and a finger
// swipes its row of slots back and forth (the row scrolls, coasts and springs back at its ends). The
// logic (a frame without drawing) and the drawing (what drawing adds to a frame) are reported apart, in
// milliseconds per frame, for each tab. Goal: at most 4 ms together.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/PanelFrameRig.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

namespace {

constexpr double kPanelUpSeconds = 5.0;  // past the loading bar, the panel open on its tab
// One swipe: a finger goes down on the row, crosses it in this many frames and lifts; the next swipe
// goes the other way.
constexpr std::int64_t kSwipeFrames = 24;
constexpr std::int64_t kPauseFrames = 12;  // the row coasts between two swipes
constexpr float kRowY = 0.55f;
constexpr float kFromX = 0.85f;
constexpr float kToX = 0.15f;
constexpr std::int64_t kFinger = 7;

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
    const std::string script =
        "3.6 press BottomButton3\n4.0 press SkinTabButton" + std::to_string(state.range(0)) + "\n";
    bench::TimePanelFrames(state, script, kPanelUpSeconds, Swipe);
}
// Tabs 0, 1 and 2: places, hero skins, otter skins.
BENCHMARK(BM_SkinPanelFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
