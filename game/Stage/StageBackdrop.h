#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

// The plain stage until the scenery's sprites arrive: sky over the whole view, a strip of ground below
// the ground line.
class StageBackdrop : public engine::Renderable {
public:
    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override;

    engine::Color sky = engine::Color::FromRgba8(0x9E, 0xD8, 0xF0);
    engine::Color ground = engine::Color::FromRgba8(0x6E, 0x9F, 0x3A);
    float groundLevel = -2.0f;  // world units
};
