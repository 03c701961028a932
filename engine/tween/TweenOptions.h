#pragma once

#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Node;

/// How a tween runs. Defaults: linear, no delay, one cycle, scaled game time, no completion.
struct TweenOptions {
    /// Easing of each cycle.
    Ease ease = Ease::Linear;
    /// Seconds before the tween starts; its start value is taken when the delay ends.
    float delay = 0.0f;
    /// Cycles in all: 1 plays once, n > 1 repeats, 0 or less loops for ever (never completes).
    int loops = 1;
    /// Every second cycle runs backwards (there and back); otherwise each cycle restarts from the start.
    bool yoyo = false;
    /// Runs on unscaled time (keeps going while the game's time scale is 0).
    bool unscaled = false;
    /// For setter tweens: the node the tween belongs to; it ends, without completing, when that node is
    /// destroyed. Node tweens (scale, move) are bound to their node already.
    const Node* target = nullptr;
    /// For setter tweens: a new tween with the same key (e.g. the sprite it colours) kills the running
    /// one first, without completing it. Null: no replacement.
    const void* key = nullptr;
    /// Called once when the last cycle ends (never for a tween that is killed without completing).
    std::function<void()> onComplete = nullptr;
};

}  // namespace engine
