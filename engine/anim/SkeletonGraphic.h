#pragma once

#include <string_view>

#include "engine/anim/SkeletonComponent.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Renderer;

/// A skeleton drawn by the UI over the stage (flying coin links, boxes): a UI graphic, drawn in its
/// canvas's tree order with the canvas groups' alpha, never catching touches. Skeleton space is the
/// screen: its origin is the screen's top-left corner, one unit is `pixelsPerUnit` pixels, y up; bone
/// positions are set and read in screen pixels (y down), so the node's own place does not matter.
class SkeletonGraphic : public SkeletonComponent<UiGraphic> {
public:
    SkeletonGraphic();
    /// A skeleton loaded from a content path ("skeletons/coinlink.json").
    explicit SkeletonGraphic(std::string_view path);

    /// Screen pixels per skeleton unit.
    float pixelsPerUnit = 100.0f;

    /// Draws every visible slot (called by the UI's drawing pass).
    void DrawUi(const UiDrawArgs& args) override;
    /// Draws every visible slot in screen space, faded by `alpha`.
    void DrawScreen(Renderer& renderer, float alpha = 1.0f);

protected:
    Affine2 SpaceTransform() const override;
    Vec2 OutputPoint(Vec2 p) const override { return {p.x, -p.y}; }
    Vec2 InputPoint(Vec2 p) const override { return {p.x, -p.y}; }
};

}  // namespace engine
