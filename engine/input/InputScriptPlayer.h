#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/InputScript.h"

namespace engine {

class Input;

/// Plays an InputScript into an Input, frame by frame, at game time. A tap is a touch that begins in the
/// frame its time is reached and ends in the next; a hold begins, stays Stationary, and ends in the first
/// frame at least its duration later; `every` actions fire at most once a frame, on a grid of their period.
class InputScriptPlayer {
public:
    /// Takes the script to play.
    explicit InputScriptPlayer(InputScript script);

    /// Emits the actions due at `gameTime` (call once per frame after Input::BeginFrame).
    void Play(double gameTime, Input& input);
    /// True when nothing is left to do: no pending action, no finger down, no repeating action.
    bool Finished() const;
    /// Number of `press` actions whose control was not active (each was logged).
    int MissedPresses() const { return missedPresses; }

private:
    struct Finger {
        std::int64_t id;
        Vec2 position;
        double endTime;  ///< holds end at this time; taps end the frame after they began
        bool tap;
    };
    struct Repeat {
        size_t action;           ///< index into the script's actions
        std::int64_t nextIndex;  ///< fires at its time + nextIndex * period
    };

    void Fire(const ScriptAction& action, double gameTime, Input& input);

    InputScript script;
    size_t nextAction = 0;
    std::vector<Repeat> repeats;
    std::vector<Finger> fingers;
    std::int64_t nextFingerId = std::int64_t{1} << 40;
    int missedPresses = 0;
};

}  // namespace engine
