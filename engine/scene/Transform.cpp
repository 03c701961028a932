/*
 * Derives world values from local ones by recursing up the parent pointers on each call; nothing
 * is cached, so a change to an ancestor shows at once. Points go through the composed matrix,
 * while rotation and scale are combined without it.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/TransformMatrix.h"

namespace engine {

namespace {

TransformMatrix WorldMatrix(const Transform& t) {
    const TransformMatrix local = LocalMatrix(t);
    return t.Parent() != nullptr ? WorldMatrix(*t.Parent()).Then(local) : local;
}

}  // namespace

Vec2 Transform::Position() const {
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

// With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2.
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
    const TransformMatrix m = WorldMatrix(*this);
    const double det = m.a * m.d - m.b * m.c;
    // A zero scale on one axis anywhere up the chain makes the determinant zero, and the division
    // below would have no finite answer.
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
