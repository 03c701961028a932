#pragma once

#include <string_view>

#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Renderable.h"

namespace engine {

/// A skeleton on the stage: skeleton space is the node's local space (world units), drawn through the
/// world's draw list by the component's sorting layer and order; within it, slots draw by their orders.
class SkeletonAnimation : public SkeletonComponent<Renderable> {
public:
    SkeletonAnimation() = default;
    /// A skeleton loaded from a content path ("skeletons/hero.json").
    explicit SkeletonAnimation(std::string_view path) : SkeletonComponent<Renderable>(path) {}

    /// Draws every visible slot at its bone's world transform.
    void Draw(Renderer& renderer, const Camera& camera) override;

protected:
    Affine2 SpaceTransform() const override;
};

}  // namespace engine
