#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

SpriteRenderer::SpriteRenderer(std::string path, Vec2 worldSize) {
    sprite = std::move(path);
    size = worldSize;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const Transform& t = transform();
    DrawSprite(renderer, camera, *this, WorldPlacement{t.Position(), t.Rotation(), t.LossyScale()});
}

}  // namespace engine
