#pragma once

#include <string_view>

#include "engine/anim/SkeletonComponent.h"

namespace engine {

/// A skeleton drawn in screen space over the stage (flying coin links, boxes): the node's world
/// position is read as a screen point in pixels (y down), skeleton units are `pixelsPerUnit` pixels
/// (y up), and bone positions are set and read in screen pixels. It draws on the top sorting layer.
class SkeletonGraphic : public SkeletonComponent {
public:
    SkeletonGraphic();
    /// A skeleton loaded from a content path ("skeletons/coinlink.json").
    explicit SkeletonGraphic(std::string_view path);

    /// Screen pixels per skeleton unit.
    float pixelsPerUnit = 100.0f;

    /// Draws every visible slot in screen space (the camera is not used).
    void Draw(Renderer& renderer, const Camera& camera) override;
    /// Draws every visible slot in screen space (for a UI canvas that draws it itself).
    void DrawScreen(Renderer& renderer);

protected:
    Affine2 SpaceTransform() const override;
    Vec2 OutputPoint(Vec2 p) const override { return {p.x, -p.y}; }
    Vec2 InputPoint(Vec2 p) const override { return {p.x, -p.y}; }
};

}  // namespace engine
