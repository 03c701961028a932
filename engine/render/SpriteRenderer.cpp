/*
 * Draws a node's sprite with the texture id it resolved earlier, and asks the texture cache again
 * only when that id is no longer current or the path has changed.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string path, Vec2 worldSize) {
    sprite = std::move(path);
    size = worldSize;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (sprite.empty()) {
        return;
    }
    TextureCache& cache = renderer.Textures();
    // The sprite field is set directly, so a change is noticed only by comparing paths.
    if (!cache.IsCurrent(textureId) || resolvedSprite != sprite) {
        textureId = cache.Resolve(sprite);
        resolvedSprite = sprite;
    }
    const Transform& t = transform();
    DrawSprite(renderer, camera, *this, WorldPlacement{t.Position(), t.Rotation(), t.LossyScale()},
               textureId);
}

}  // namespace engine
