#pragma once

#include <cmath>

#include "engine/core/Vec2.h"
#include "engine/scene/Transform.h"

namespace engine {

/// 2D affine map in double precision: (x, y) -> (a x + c y + tx, b x + d y + ty). Transforms and the
/// physics bodies' pose walks share it, so both reach the same bits for the same chain.
struct TransformMatrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    /// this * local: the map of a child given its own local map.
    [[nodiscard]] TransformMatrix Then(const TransformMatrix& local) const {
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    /// The point mapped, rounded to single precision.
    [[nodiscard]] Vec2 Apply(Vec2 p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
    }
};

/// A transform's own map (scale, then rotation, then its local position).
inline TransformMatrix LocalMatrix(const Transform& t) {
    constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
    const double rad = static_cast<double>(t.localRotation) * kDegToRad;
    // Most nodes are unrotated; sin(+-0) is +-0 and cos(0) is 1 exactly, so the shortcut changes no bit.
    const double cs = rad == 0.0 ? 1.0 : std::cos(rad);
    const double sn = rad == 0.0 ? rad : std::sin(rad);
    const double sx = t.localScale.x;
    const double sy = t.localScale.y;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.localPosition.x, t.localPosition.y};
}

}  // namespace engine
