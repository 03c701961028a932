#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle collider; a non-uniform node scale uses the larger of the two factors.
class CircleCollider2D : public Collider2D {
public:
    /// A circle of the given radius.
    explicit CircleCollider2D(float circleRadius = 0.5f) : radius(circleRadius) {}

    /// Radius in the node's unscaled units.
    float radius;

protected:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center, Vec2 scale) override;
};

}  // namespace engine
