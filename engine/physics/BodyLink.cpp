#include "engine/physics/BodyLink.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

}  // namespace

void BodyLink::PullFromNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    const Vec2 position = node->transform.Position();
    const float rotation = node->transform.Rotation();
    if (position == lastPosition && rotation == lastRotation) {
        return;
    }
    body->SetTransform(b2Vec2(position.x, position.y), rotation * kDegToRad);
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);  // a body asleep on the ground and moved into the air must fall
    }
    lastPosition = position;
    lastRotation = rotation;
}

void BodyLink::SnapToNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    lastPosition = node->transform.Position();
    lastRotation = node->transform.Rotation();
    body->SetTransform(b2Vec2(lastPosition.x, lastPosition.y), lastRotation * kDegToRad);
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
    }
}

void BodyLink::PushToNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    const b2Vec2& p = body->GetPosition();
    node->transform.SetPosition(Vec2{p.x, p.y});
    node->transform.SetRotation(body->GetAngle() * kRadToDeg);
    // Read back what the node holds: a parent's round trip must not look like a move by the game.
    lastPosition = node->transform.Position();
    lastRotation = node->transform.Rotation();
}

}  // namespace engine
