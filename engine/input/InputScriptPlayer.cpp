#include "engine/input/InputScriptPlayer.h"

#include <cmath>
#include <utility>

#include "engine/core/Excerpt.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// Frame times are sums of float steps; an action at 0.5 s belongs to the frame whose time reads
// 0.49999997 as much as to one reading 0.50000003.
constexpr double kTimeSlack = 1e-5;

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript s) : script(std::move(s)) {}

bool InputScriptPlayer::Finished() const {
    return nextAction >= script.Actions().size() && repeats.empty() && fingers.empty();
}

void InputScriptPlayer::Play(double gameTime, Input& input) {
    // Fingers put down in earlier frames first: a tap lifts the frame after it began.
    std::erase_if(fingers, [&](const Finger& f) {
        if (f.tap || gameTime + kTimeSlack >= f.endTime) {
            input.InjectTouch(f.id, f.position, TouchPhase::Ended);
            return true;
        }
        input.InjectTouch(f.id, f.position, TouchPhase::Stationary);
        return false;
    });

    const auto& actions = script.Actions();
    while (nextAction < actions.size() && actions[nextAction].time <= gameTime + kTimeSlack) {
        const size_t index = nextAction++;
        if (actions[index].period > 0.0) {
            repeats.push_back(Repeat{index, 0});
        } else {
            Fire(actions[index], gameTime, input);
        }
    }
    for (Repeat& r : repeats) {
        const ScriptAction& action = actions[r.action];
        const double due = action.time + static_cast<double>(r.nextIndex) * action.period;
        if (due > gameTime + kTimeSlack) {
            continue;
        }
        Fire(action, gameTime, input);
        // Skip the grid points this frame covered: a period shorter than a frame fires once a frame.
        const double passed = std::floor((gameTime + kTimeSlack - action.time) / action.period);
        r.nextIndex = static_cast<std::int64_t>(passed) + 1;
    }
}

void InputScriptPlayer::Fire(const ScriptAction& action, double gameTime, Input& input) {
    const Vec2 position{action.x * static_cast<float>(input.ScreenWidth()),
                        action.y * static_cast<float>(input.ScreenHeight())};
    switch (action.kind) {
        case ScriptActionKind::Tap:
        case ScriptActionKind::Hold: {
            const std::int64_t id = nextFingerId++;
            input.InjectTouch(id, position, TouchPhase::Began);
            const bool tap = action.kind == ScriptActionKind::Tap;
            fingers.push_back(Finger{id, position, tap ? gameTime : gameTime + action.duration, tap});
            break;
        }
        case ScriptActionKind::Press:
            if (!input.controls.Press(action.name)) {
                ++missedPresses;
                LogWarn("{}:{}: at {:.3f} s no active control named {}; going on", script.SourceName(),
                        action.line, gameTime, Excerpt(action.name));
            }
            break;
        case ScriptActionKind::Back:
            input.InjectBack();
            break;
    }
}

}  // namespace engine
