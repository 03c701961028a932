#pragma once

#include <vector>

namespace engine {

class Node;
class Scene;
class SkeletonTickable;

/// Ticks every live skeleton of a scene once a frame; the engine calls it after the routines, delayed
/// calls and tweens, so animation events come after them. Skeletons enter the scene's list when they
/// are enabled and leave it when disabled, so a frame costs nothing for hidden pooled objects and no
/// walk over the tree. Listeners may hide, add or destroy nodes: a skeleton hidden earlier in the same
/// pass is not ticked, one enabled during the pass starts in the next frame.
class Animations {
public:
    /// Advances every live skeleton of `root`'s scene by `deltaTime` seconds, in the order they were enabled.
    void Tick(const Node& root, float deltaTime);

    /// Puts a skeleton on its scene's list (called by the skeleton when it is enabled).
    static void Register(const Scene& scene, SkeletonTickable& skeleton);
    /// Takes a skeleton off its scene's list (when disabled or destroyed); nothing if it is not on it.
    static void Unregister(const Scene& scene, SkeletonTickable& skeleton);
    /// Skeletons on a scene's list now.
    static int RegisteredCount(const Scene& scene);

private:
    std::vector<SkeletonTickable*> scratch;
};

}  // namespace engine
