/*
 * Puts a circle fixture on the given body; Box2D copies the shape, so the local one need not
 * outlive the call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center, Vec2 scale) {
    b2CircleShape shape;
    shape.m_p.Set(center.x, center.y);
    // Radius 0.5 under scale (-2, 1) gives 1.0; the floor keeps a zero radius or scale from making
    // an empty circle.
    shape.m_radius = std::max(std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), 0.001f);
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

}  // namespace engine
