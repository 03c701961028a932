#include "engine/anim/Animations.h"

#include "engine/anim/SkeletonTickable.h"
#include "engine/scene/Node.h"

namespace engine {

void Animations::Tick(const Node& root, float deltaTime) {
    // Gathered first: listeners change the tree. Nodes are freed only at the end of the frame, so the
    // pointers stay valid for this pass.
    scratch_ = root.GetComponentsInChildren<SkeletonTickable>(false);
    for (SkeletonTickable* skeleton : scratch_) {
        if (skeleton->TickLive()) {
            skeleton->Tick(deltaTime);
        }
    }
    scratch_.clear();
}

}  // namespace engine
