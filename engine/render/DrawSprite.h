#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Renderer;
class Camera;

/// What a sprite looks like, apart from where it stands.
struct SpriteLook {
    std::string sprite{};    ///< SVG or PNG file
    Color color{};           ///< tint and alpha
    bool flipX = false;      ///< mirrored left-right about the pivot
    bool flipY = false;      ///< mirrored top-bottom about the pivot
    Vec2 size{1.0f, 1.0f};   ///< in world units, before the node's scale
    Vec2 pivot{0.5f, 0.5f};  ///< the point on the sprite at the node's position (0,0 = bottom-left)
};

/// Where a sprite stands in the world: a node's world position, rotation and scale.
struct WorldPlacement {
    Vec2 position{};
    float rotation = 0.0f;  ///< degrees counter-clockwise
    Vec2 scale{1.0f, 1.0f};
};

/// Draws a sprite through the camera, rasterising an SVG at the size it covers on the screen. `id`, when
/// current, is the look's file already resolved in the renderer's cache (saves the look-up by name).
void DrawSprite(Renderer& renderer, const Camera& camera, const SpriteLook& look, const WorldPlacement& place,
                TextureId id = {});

}  // namespace engine
