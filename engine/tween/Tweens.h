#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Node;
class Scene;

/// Every running tween of the game, ticked once per frame by the engine (after routines and delayed
/// calls). A tween maps its elapsed time to progress 0..1, the ease reshapes it, and the value between
/// its start and end is written through a node's transform or a setter. The start value is read when the
/// tween starts (after its delay); the last cycle ends exactly on the end value.
///
/// Rules:
/// - A new scale (or move) tween on a node replaces the one running on that node: the old one is killed
///   without completing, so a bounce restarted mid-bounce runs whole from wherever the caller put the
///   scale. Setter tweens replace each other the same way when they share a `key`.
/// - A tween bound to a node ends, without completing, when the node is destroyed. Hiding a node does
///   not stop its tweens (a pooled object that is handed out again should KillTarget itself).
/// - A tween created during a frame's tick (from a completion) first advances on the next frame.
/// - Creating and killing tweens from completions, setters and other callbacks is safe.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Advances every tween by the frame's scaled or unscaled time, then fires completions in order.
    void Tick(float deltaTime, float unscaledDeltaTime);

    /// Tweens a node's local scale to `to`.
    TweenHandle Scale(Node& node, Vec2 to, float duration, TweenOptions options = {});
    /// Tweens a node's local scale uniformly to `to` on both axes.
    TweenHandle Scale(Node& node, float to, float duration, TweenOptions options = {});
    /// Tweens a node's world position to `to`.
    TweenHandle Move(Node& node, Vec2 to, float duration, TweenOptions options = {});
    /// Tweens a node's local position to `to`.
    TweenHandle MoveLocal(Node& node, Vec2 to, float duration, TweenOptions options = {});
    /// Tweens a number read by `getter` to `to`, writing it through `setter` (an alpha, a fill amount).
    TweenHandle Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration, TweenOptions options = {});
    /// Tweens a colour read by `getter` to `to`, channel by channel, writing it through `setter`.
    TweenHandle ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                        float duration, TweenOptions options = {});
    /// Counts a whole number from `from` to `to` (rounded to nearest), calling `setter` when the shown
    /// value changes and at the start; the end value is exact.
    TweenHandle Counter(std::int64_t from, std::int64_t to, float duration,
                        std::function<void(std::int64_t)> setter, TweenOptions options = {});

    /// Stops a tween; with `complete` it first jumps to its end value and fires its completion. False if
    /// the tween had already ended.
    bool Kill(TweenHandle handle, bool complete = false);
    /// Stops every tween where it is; no completion runs.
    void KillAll();
    /// Stops, without completing, every tween bound to `node`; returns how many.
    int KillTarget(const Node& node);
    /// True while the tween runs (also during its delay).
    bool IsActive(TweenHandle handle) const;
    /// Number of running tweens.
    int ActiveCount() const;

    /// Ends the tweens of destroyed nodes and stops all before a scene reload. The scene must not
    /// outlive this service (the engine tears its scene down first), or DetachScene must come first.
    void AttachScene(Scene& scene);
    /// Undoes AttachScene.
    void DetachScene();

private:
    enum class Channel { None, Scale, Position, LocalPosition, Custom };
    struct Tween;
    struct Slot {
        std::unique_ptr<Tween> tween;
        std::uint32_t generation = 1;
    };
    using Starter = std::function<std::function<void(float)>()>;

    TweenHandle Add(Starter start, float duration, TweenOptions options, const void* key, Channel channel,
                    const Node* target);
    Tween* Find(TweenHandle handle) const;
    void Finish(Tween& tween);
    void Compact();

    std::vector<Slot> slots;
    std::vector<std::uint32_t> order;  // slot indices in creation order
    std::vector<std::uint32_t> freeSlots;
    int ticking = 0;
    Scene* scene = nullptr;
    SubscriptionId destroyedSubscription;
    SubscriptionId unloadingSubscription;
};

}  // namespace engine
