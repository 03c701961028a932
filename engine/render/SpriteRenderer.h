#pragma once

#include <string>

#include "engine/render/DrawSprite.h"
#include "engine/render/Renderable.h"

namespace engine {

/// Draws a sprite at its node's world position, rotation and scale. The look's fields (`sprite`,
/// `color`, `flipX`, `flipY`, `size`, `pivot`) are set directly.
class SpriteRenderer : public Renderable, public SpriteLook {
public:
    SpriteRenderer() = default;
    /// A renderer for the sprite at `path`, `worldSize` units big.
    explicit SpriteRenderer(std::string path, Vec2 worldSize = {1.0f, 1.0f});

    /// Draws the sprite (nothing when no sprite is set or it is fully transparent).
    void Draw(Renderer& renderer, const Camera& camera) override;

private:
    std::string resolvedSprite;  ///< the file textureId was resolved for
    TextureId textureId;
};

}  // namespace engine
