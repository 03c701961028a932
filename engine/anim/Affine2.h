#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

/// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty (columns (a, b) and (c, d)).
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    /// Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2 FromTrs(Vec2 translation, float degrees, Vec2 scale) {
        const float r = degrees * 0.017453292519943295f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }
    /// The transform that applies `o` first, then this one.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// A point through the transform.
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// A direction through the transform (no translation).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// Determinant of the linear part (negative when it mirrors).
    float Det() const { return a * d - b * c; }
    /// The inverse; the identity when the transform is degenerate.
    Affine2 Inverse() const {
        const float det = Det();
        if (std::fabs(det) < 1e-12f) {
            return {};
        }
        const float id = 1.0f / det;
        const float ia = d * id;
        const float ib = -b * id;
        const float ic = -c * id;
        const float idd = a * id;
        return {ia, ib, ic, idd, -(ia * tx + ic * ty), -(ib * tx + idd * ty)};
    }
    /// Rotation in degrees of the first column.
    float RotationDegrees() const { return std::atan2(b, a) * 57.29577951308232f; }
};

}  // namespace engine
