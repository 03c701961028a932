#pragma once

#include "engine/core/Vec2.h"

namespace engine {

/// The orthographic view of the world: `orthographicSize` is half the view's height in world units,
/// centred on `position`; the width follows from the screen's aspect. World y points up, screen y down.
class Camera {
public:
    /// World point at the centre of the view.
    Vec2 position;
    /// Half the view's height in world units.
    float orthographicSize = 5.0f;

    /// Sets the screen size in pixels the view maps onto (the renderer's output).
    void SetScreenSize(int width, int height);
    /// Screen width in pixels.
    int ScreenWidth() const { return screenWidth; }
    /// Screen height in pixels.
    int ScreenHeight() const { return screenHeight; }
    /// Width over height of the screen.
    float Aspect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    /// Height of the view in world units.
    float ViewHeight() const { return 2.0f * orthographicSize; }
    /// Width of the view in world units.
    float ViewWidth() const { return ViewHeight() * Aspect(); }

    /// A world point to screen pixels (origin at the top-left corner, y down).
    Vec2 WorldToScreen(Vec2 world) const;
    /// Screen pixels to a world point.
    Vec2 ScreenToWorld(Vec2 screen) const;

private:
    int screenWidth = 540;
    int screenHeight = 960;
};

}  // namespace engine
