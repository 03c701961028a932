#pragma once

namespace engine {

/// What the Animations service ticks: a skeleton on the stage or on a canvas.
class SkeletonTickable {
public:
    virtual ~SkeletonTickable() = default;
    /// Advances the animations by `deltaTime` seconds, delivering their events and completions.
    virtual void Tick(float deltaTime) = 0;
    /// True while the skeleton should be ticked (its component is active and enabled).
    virtual bool TickLive() const = 0;
};

}  // namespace engine
