#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Node;

/// Position, rotation and scale of a node relative to its parent, and the world values through the
/// chain of parents. World = parent * translate(localPosition) * rotate(localRotation) * scale(localScale).
class Transform {
public:
    Vec2 localPosition;           ///< Relative to the parent.
    float localRotation = 0.0f;   ///< Degrees, counter-clockwise, relative to the parent.
    Vec2 localScale{1.0f, 1.0f};  ///< Relative to the parent.

    /// World position.
    Vec2 Position() const;
    /// Moves the node so that its world position becomes `world`.
    void SetPosition(Vec2 world);
    /// World rotation in degrees (sum of the local rotations up the chain).
    float Rotation() const;
    /// Sets the local rotation so that the world rotation becomes `degrees`.
    void SetRotation(float degrees);
    /// World scale as the product of the local scales up the chain (ignores skew from rotated parents).
    Vec2 LossyScale() const;

    /// A point in this node's local space to world space.
    Vec2 TransformPoint(Vec2 local) const;
    /// A world point to this node's local space (the origin when the transform is degenerate).
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// A direction in local space to world space (rotation only).
    Vec2 TransformDirection(Vec2 local) const;
    /// Moves the local position by an offset in the parent's space.
    void Translate(Vec2 offset) { localPosition += offset; }

    /// The parent's transform, or null at the top of the tree.
    const Transform* Parent() const { return parent; }

private:
    friend class Node;
    const Transform* parent = nullptr;
};

}  // namespace engine
