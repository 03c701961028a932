#pragma once

#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle collider, axis-aligned in its node's space (it turns with the node).
class BoxCollider2D : public Collider2D {
public:
    /// A box of the given full width and height.
    explicit BoxCollider2D(Vec2 boxSize = {1.0f, 1.0f}) : size(boxSize) {}

    /// Full width and height in the node's unscaled units.
    Vec2 size;

protected:
    b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center, Vec2 scale) override;
};

}  // namespace engine
