#pragma once

#include <cmath>

#include "engine/anim/Affine2.h"
#include "engine/core/Vec2.h"

namespace engine {

/// A slot's transform split into what a sprite draw takes: centre, rotation, positive scale and a
/// left-right mirror (skew from non-uniform scale under rotation is dropped).
struct SlotPlacement {
    Vec2 centre{};
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
    bool flipX = false;

    /// Splits an affine transform.
    static SlotPlacement From(const Affine2& m) {
        Affine2 n = m;
        SlotPlacement out;
        if (m.Det() < 0.0f) {
            n.a = -n.a;
            n.b = -n.b;
            out.flipX = true;
        }
        const float sx = std::sqrt(n.a * n.a + n.b * n.b);
        out.centre = {m.tx, m.ty};
        out.rotation = n.RotationDegrees();
        out.scale = {sx, sx > 0.0f ? n.Det() / sx : 0.0f};
        return out;
    }
};

}  // namespace engine
