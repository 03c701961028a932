#include "Stage/StageBackdrop.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void StageBackdrop::Draw(engine::Renderer& renderer, const engine::Camera& camera) {
    const float width = static_cast<float>(camera.ScreenWidth());
    const float height = static_cast<float>(camera.ScreenHeight());
    renderer.FillRect({0.0f, 0.0f, width, height}, sky);
    const float groundTop = std::clamp(camera.WorldToScreen({0.0f, groundLevel}).y, 0.0f, height);
    renderer.FillRect({0.0f, groundTop, width, height - groundTop}, ground);
}
