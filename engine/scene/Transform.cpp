#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

namespace {

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    [[nodiscard]] Affine Then(const Affine& local) const {  // this * local
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    [[nodiscard]] Vec2 Apply(Vec2 p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
    }
};

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

Affine LocalMatrix(const Transform& t) {
    const double rad = static_cast<double>(t.localRotation) * kDegToRad;
    // Most nodes are unrotated; sin(+-0) is +-0 and cos(0) is 1 exactly, so the shortcut changes no bit.
    const double cs = rad == 0.0 ? 1.0 : std::cos(rad);
    const double sn = rad == 0.0 ? rad : std::sin(rad);
    const double sx = t.localScale.x;
    const double sy = t.localScale.y;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.localPosition.x, t.localPosition.y};
}

Affine WorldMatrix(const Transform& t) {
    const Affine local = LocalMatrix(t);
    return t.Parent() != nullptr ? WorldMatrix(*t.Parent()).Then(local) : local;
}

}  // namespace

Vec2 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec2 world) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    return parent != nullptr ? parent->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float degrees) {
    localRotation = parent != nullptr ? degrees - parent->Rotation() : degrees;
}

Vec2 Transform::LossyScale() const {
    return parent != nullptr ? parent->LossyScale().Scaled(localScale) : localScale;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    return WorldMatrix(*this).Apply(local);
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Affine m = WorldMatrix(*this);
    const double det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-18) {
        return {};
    }
    const double x = world.x - m.tx;
    const double y = world.y - m.ty;
    return {static_cast<float>((m.d * x - m.c * y) / det), static_cast<float>((-m.b * x + m.a * y) / det)};
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    return local.Rotated(Rotation());
}

}  // namespace engine
