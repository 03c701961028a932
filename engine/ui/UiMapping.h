#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// How a node's units land on the screen: screen = offset + scale * p, with y flipped (screen y down).
struct UiMapping {
    Vec2 offset{};           ///< screen pixel of the local point (0,0)
    Vec2 scale{1.0f, 1.0f};  ///< screen pixels per unit on each axis

    /// A local point (y up) to screen pixels (y down).
    constexpr Vec2 ToScreen(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y - scale.y * p.y}; }
    /// A screen point to local units (the origin when the scale is zero).
    constexpr Vec2 FromScreen(Vec2 s) const {
        if (scale.x == 0.0f || scale.y == 0.0f) {
            return {};
        }
        return {(s.x - offset.x) / scale.x, (offset.y - s.y) / scale.y};
    }
    /// A local rect as a screen rect (top-left corner and size).
    constexpr ScreenRect ToScreen(const UiRect& r) const {
        const Vec2 a = ToScreen(Vec2{r.xMin, r.yMax});
        const Vec2 b = ToScreen(Vec2{r.xMax, r.yMin});
        const float x0 = a.x < b.x ? a.x : b.x;
        const float y0 = a.y < b.y ? a.y : b.y;
        const float w = a.x < b.x ? b.x - a.x : a.x - b.x;
        const float h = a.y < b.y ? b.y - a.y : a.y - b.y;
        return {x0, y0, w, h};
    }
};

/// True when a screen point lies inside a screen rect (right and bottom edges excluded).
constexpr bool ScreenRectContains(const ScreenRect& r, Vec2 p) {
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

/// The overlap of two screen rects (zero size when they do not meet).
constexpr ScreenRect ScreenRectIntersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = a.x > b.x ? a.x : b.x;
    const float y0 = a.y > b.y ? a.y : b.y;
    const float x1 = (a.x + a.w) < (b.x + b.w) ? (a.x + a.w) : (b.x + b.w);
    const float y1 = (a.y + a.h) < (b.y + b.h) ? (a.y + a.h) : (b.y + b.h);
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
}

}  // namespace engine
