/*
 * Turns a sprite's look and placement into a screen rectangle, pivot and flips, then draws the
 * cached texture picked for that size.
 */
#include "engine/render/DrawSprite.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

void DrawSprite(Renderer& renderer, const Camera& camera, const SpriteLook& look, const WorldPlacement& place,
                TextureId id) {
    // The negated test also rejects a NaN alpha.
    if (look.sprite.empty() || !(look.color.a > 0.0f)) {
        return;
    }
    const float ppu = camera.PixelsPerUnit();
    const float w = std::fabs(look.size.x * place.scale.x) * ppu;
    const float h = std::fabs(look.size.y * place.scale.y) * ppu;
    if (!(w >= 0.5f) || !(h >= 0.5f) || !std::isfinite(w) || !std::isfinite(h)) {
        return;  // under half a pixel, or nonsense
    }
    // A negative scale mirrors like a flip.
    const bool flipX = look.flipX != (look.size.x * place.scale.x < 0.0f);
    const bool flipY = look.flipY != (look.size.y * place.scale.y < 0.0f);
    // Mirroring about the pivot moves the pivot to the other side of the picture.
    const float px = flipX ? 1.0f - look.pivot.x : look.pivot.x;
    const float py = flipY ? 1.0f - look.pivot.y : look.pivot.y;
    const Vec2 anchor = camera.WorldToScreen(place.position);
    TextureDraw draw;
    // Screen y runs down, so the vertical pivot is inverted. With py = 0, h = 40 and the anchor at
    // y 100, the top is 100 - 40 = 60 and the bottom edge rests on the anchor.
    draw.dst = ScreenRect{anchor.x - px * w, anchor.y - (1.0f - py) * h, w, h};
    draw.pivot = Vec2{px, 1.0f - py};
    draw.rotation = place.rotation;
    draw.flipX = flipX;
    draw.flipY = flipY;
    draw.tint = look.color;
    TextureCache& cache = renderer.Textures();
    // An id that is not current is looked up again by file name before Get uses it.
    if (!cache.IsCurrent(id)) {
        id = cache.Resolve(look.sprite);
    }
    // Rounded up so the requested size never falls below the drawn one: 10.2 pixels asks for 11.
    const Texture& texture = cache.Get(id, int(std::ceil(w)), int(std::ceil(h)));
    renderer.DrawTexture(texture, draw);
}

}  // namespace engine
