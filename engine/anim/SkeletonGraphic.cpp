/*
 * Draws a skeleton's slots as tinted textures in screen pixels. DrawUi hands over to DrawScreen,
 * which splits each slot's transform into centre, rotation and scale, then mirrors through flags
 * so the rectangle's size stays positive. Texture ids are kept per slot between draws and resolved
 * again when the sprite changes or the cache no longer holds the id current.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <cmath>

#include "engine/anim/SlotPlacement.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic() {
    raycastTarget = false;  // a flying coin must never swallow a tap on the stage
}

SkeletonGraphic::SkeletonGraphic(std::string_view path) : SkeletonComponent<UiGraphic>(path) {
    raycastTarget = false;
}

Affine2 SkeletonGraphic::SpaceTransform() const {
    // Drawing space is screen pixels with y up; OutputPoint turns it back to y down.
    return {pixelsPerUnit, 0.0f, 0.0f, pixelsPerUnit, 0.0f, 0.0f};
}

void SkeletonGraphic::DrawUi(const UiDrawArgs& args) {
    DrawScreen(args.renderer, args.alpha);
}

void SkeletonGraphic::DrawScreen(Renderer& renderer, float alpha) {
    TextureCache& cache = renderer.Textures();
    const Color look = DrawColor();
    for (const DrawnSlot& s : DrawnSlots()) {
        const SlotPlacement p = SlotPlacement::From(s.transform);
        const float w = std::fabs(s.size.x * p.scale.x);
        const float h = std::fabs(s.size.y * p.scale.y);
        // The negated comparisons also reject NaN, and infinity must not reach the int casts
        // below.
        if (!(w >= 0.5f) || !(h >= 0.5f) || !std::isfinite(w) || !std::isfinite(h)) {
            continue;
        }
        SlotTexture& tex = textures[static_cast<std::size_t>(s.slot)];
        if (tex.path != *s.sprite || !cache.IsCurrent(tex.id)) {
            tex.path = *s.sprite;
            tex.id = cache.Resolve(tex.path);
        }
        const Vec2 centre = OutputPoint(p.centre);
        TextureDraw draw;
        draw.dst = ScreenRect{centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
        draw.pivot = {0.5f, 0.5f};
        draw.rotation = p.rotation;
        // Two mirrors cancel: a flipped transform with size.x of -1 gives true != true, so no
        // flip.
        draw.flipX = p.flipX != (s.size.x * p.scale.x < 0.0f);
        draw.flipY = s.size.y * p.scale.y < 0.0f;
        draw.tint = {s.color.r * look.r, s.color.g * look.g, s.color.b * look.b, s.color.a * look.a * alpha};
        // Leaving here spares an invisible slot the texture fetch.
        if (!(draw.tint.a > 0.0f)) {
            continue;
        }
        renderer.DrawTexture(cache.Get(tex.id, int(std::ceil(w)), int(std::ceil(h))), draw);
    }
}

}  // namespace engine
