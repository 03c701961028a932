#pragma once

#include "engine/core/Vec2.h"

namespace engine {

/// A rectangle in a UI node's own units, y up (0,0 is the lower-left of the canvas area).
struct UiRect {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;

    /// Width.
    constexpr float Width() const { return xMax - xMin; }
    /// Height.
    constexpr float Height() const { return yMax - yMin; }
    /// Width and height.
    constexpr Vec2 Size() const { return {Width(), Height()}; }
    /// Lower-left corner.
    constexpr Vec2 Min() const { return {xMin, yMin}; }
    /// The point at a fraction of the rect (0,0 lower-left, 1,1 upper-right).
    constexpr Vec2 PointAt(Vec2 fraction) const {
        return {xMin + fraction.x * Width(), yMin + fraction.y * Height()};
    }
    /// Exact equality.
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace engine
