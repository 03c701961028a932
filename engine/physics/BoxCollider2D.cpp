#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center, Vec2 scale) {
    // Box2D refuses degenerate polygons; a tiny box stands in for a zero size.
    const float halfWidth = std::max(std::abs(size.x * scale.x) * 0.5f, 0.001f);
    const float halfHeight = std::max(std::abs(size.y * scale.y) * 0.5f, 0.001f);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight, b2Vec2(center.x, center.y), 0.0f);
    b2FixtureDef withShape = def;
    withShape.shape = &shape;
    return body.CreateFixture(&withShape);
}

}  // namespace engine
