#include "engine/anim/Animations.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/Node.h"

namespace engine {

void Animations::Tick(const Node& root, float deltaTime) {
    // Gathered first: listeners change the tree. Nodes are freed only at the end of the frame, so the
    // pointers stay valid for this pass.
    scratch_ = root.GetComponentsInChildren<SkeletonComponent>(false);
    for (SkeletonComponent* skeleton : scratch_) {
        if (skeleton->IsActiveAndEnabled()) {
            skeleton->Tick(deltaTime);
        }
    }
    scratch_.clear();
}

}  // namespace engine
