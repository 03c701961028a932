#pragma once

#include <vector>

namespace engine {

class Node;
class SkeletonTickable;

/// Ticks every active, enabled skeleton under a root once a frame; the engine calls it after the
/// routines, delayed calls and tweens, so animation events come after them. Listeners may hide, add or
/// destroy nodes: a skeleton hidden earlier in the same pass is not ticked.
class Animations {
public:
    /// Advances every live skeleton under `root` by `deltaTime` seconds, in tree order.
    void Tick(const Node& root, float deltaTime);

private:
    std::vector<SkeletonTickable*> scratch_;
};

}  // namespace engine
