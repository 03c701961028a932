#include "engine/anim/SkeletonGraphic.h"

#include <cmath>

#include "engine/anim/SlotPlacement.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() {
    SetSortingLayer(SortingLayerNames().back());
    sortingOrder = 1000;
}

SkeletonGraphic::SkeletonGraphic(std::string_view path) : SkeletonComponent(path) {
    SetSortingLayer(SortingLayerNames().back());
    sortingOrder = 1000;
}

Affine2 SkeletonGraphic::SpaceTransform() const {
    const Vec2 at = transform().Position();
    const Vec2 scale = transform().LossyScale();
    // Drawing space is screen pixels with y up; OutputPoint turns it back to y down.
    return {pixelsPerUnit * scale.x, 0.0f, 0.0f, pixelsPerUnit * scale.y, at.x, -at.y};
}

void SkeletonGraphic::Draw(Renderer& renderer, const Camera& /*camera*/) {
    DrawScreen(renderer);
}

void SkeletonGraphic::DrawScreen(Renderer& renderer) {
    TextureCache& cache = renderer.Textures();
    for (const DrawnSlot& s : DrawnSlots()) {
        const SlotPlacement p = SlotPlacement::From(s.transform);
        const float w = std::fabs(s.size.x * p.scale.x);
        const float h = std::fabs(s.size.y * p.scale.y);
        if (!(w >= 0.5f) || !(h >= 0.5f) || !std::isfinite(w) || !std::isfinite(h)) {
            continue;
        }
        SlotTexture& tex = textures_[static_cast<std::size_t>(s.slot)];
        if (tex.path != *s.sprite || !cache.IsCurrent(tex.id)) {
            tex.path = *s.sprite;
            tex.id = cache.Resolve(tex.path);
        }
        const Vec2 centre = OutputPoint(p.centre);
        TextureDraw draw;
        draw.dst = ScreenRect{centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
        draw.pivot = {0.5f, 0.5f};
        draw.rotation = p.rotation;
        draw.flipX = p.flipX != (s.size.x * p.scale.x < 0.0f);
        draw.flipY = s.size.y * p.scale.y < 0.0f;
        draw.tint = s.color;
        renderer.DrawTexture(cache.Get(tex.id, int(std::ceil(w)), int(std::ceil(h))), draw);
    }
}

}  // namespace engine
