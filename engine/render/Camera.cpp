#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

void Camera::SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

float Camera::Aspect() const {
    return float(screenWidth) / float(screenHeight);
}

float Camera::PixelsPerUnit() const {
    // A zero or negative size would flip or collapse the view; keep it a tiny positive one.
    return float(screenHeight) / (2.0f * std::max(orthographicSize, 1e-6f));
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {(world.x - position.x) * ppu + float(screenWidth) * 0.5f,
            float(screenHeight) * 0.5f - (world.y - position.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {(screen.x - float(screenWidth) * 0.5f) / ppu + position.x,
            (float(screenHeight) * 0.5f - screen.y) / ppu + position.y};
}

}  // namespace engine
