/*
 * Places a skeleton in its node's space and draws it. Draw takes the sorted list from DrawnSlots,
 * splits each slot's transform into centre, rotation, scale and flip, and passes it on with a
 * texture id kept per slot.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SlotPlacement.h"
#include "engine/render/DrawSprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

Affine2 SkeletonAnimation::SpaceTransform() const {
    // Exact for any chain of parents: the images of the origin and the two unit axes.
    const Transform& t = transform();
    const Vec2 o = t.TransformPoint({0.0f, 0.0f});
    // Subtracting the image of the origin leaves the pure axis direction, without the translation.
    const Vec2 ex = t.TransformPoint({1.0f, 0.0f}) - o;
    const Vec2 ey = t.TransformPoint({0.0f, 1.0f}) - o;
    return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

void SkeletonAnimation::Draw(Renderer& renderer, const Camera& camera) {
    TextureCache& cache = renderer.Textures();
    for (const DrawnSlot& s : DrawnSlots()) {
        const SlotPlacement p = SlotPlacement::From(s.transform);
        SpriteLook look;
        look.sprite = *s.sprite;
        look.color = s.color;
        look.flipX = p.flipX;
        look.size = s.size;
        SlotTexture& tex = textures[static_cast<std::size_t>(s.slot)];
        // Resolved again when the slot shows another sprite or the cache no longer holds the id as
        // current.
        if (tex.path != *s.sprite || !cache.IsCurrent(tex.id)) {
            tex.path = *s.sprite;
            tex.id = cache.Resolve(tex.path);
        }
        DrawSprite(renderer, camera, look, WorldPlacement{p.centre, p.rotation, p.scale}, tex.id);
    }
}

}  // namespace engine
