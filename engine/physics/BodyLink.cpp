#include "engine/physics/BodyLink.h"

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/scene/TransformMatrix.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The world matrix and rotation of the chain from the root down to `top`.
struct Frame {
    TransformMatrix matrix;
    float rotation = 0.0f;
};

// False for a chain deeper than any scene builds; the caller then takes the transform's own calls.
bool FrameOf(const Transform& top, Frame& frame) {
    std::array<const Transform*, 32> chain;  // only the first `depth` entries are written and read
    std::size_t depth = 0;
    for (const Transform* t = &top; t != nullptr; t = t->Parent()) {
        if (depth == chain.size()) {
            return false;
        }
        chain[depth++] = t;
    }
    frame.matrix = LocalMatrix(*chain[depth - 1]);
    frame.rotation = chain[depth - 1]->localRotation;
    for (std::size_t i = depth - 1; i-- > 0;) {
        frame.matrix = frame.matrix.Then(LocalMatrix(*chain[i]));
        frame.rotation = frame.rotation + chain[i]->localRotation;
    }
    return true;
}

}  // namespace

WorldPose ReadWorldPose(const Transform& t) {
    if (t.Parent() == nullptr) {
        return {t.localPosition, t.localRotation};
    }
    Frame parent;
    if (!FrameOf(*t.Parent(), parent)) {
        return {t.Position(), t.Rotation()};
    }
    return {parent.matrix.Apply(t.localPosition), parent.rotation + t.localRotation};
}

WorldPose WriteWorldPose(Transform& t, Vec2 position, float degrees) {
    if (t.Parent() == nullptr) {
        t.localPosition = position;
        t.localRotation = degrees;
        return {t.localPosition, t.localRotation};
    }
    Frame parent;
    if (!FrameOf(*t.Parent(), parent)) {
        t.SetPosition(position);
        t.SetRotation(degrees);
        return {t.Position(), t.Rotation()};
    }
    const TransformMatrix& m = parent.matrix;
    const double det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-18) {
        t.localPosition = {};
    } else {
        const double x = position.x - m.tx;
        const double y = position.y - m.ty;
        t.localPosition = {static_cast<float>((m.d * x - m.c * y) / det),
                           static_cast<float>((-m.b * x + m.a * y) / det)};
    }
    t.localRotation = degrees - parent.rotation;
    return {m.Apply(t.localPosition), parent.rotation + t.localRotation};
}

void BodyLink::PullFromNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    const WorldPose pose = ReadWorldPose(node->transform);
    if (pose.position == lastPosition && pose.rotation == lastRotation) {
        return;
    }
    body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.rotation * kDegToRad);
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);  // a body asleep on the ground and moved into the air must fall
    }
    lastPosition = pose.position;
    lastRotation = pose.rotation;
}

void BodyLink::SnapToNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    const WorldPose pose = ReadWorldPose(node->transform);
    lastPosition = pose.position;
    lastRotation = pose.rotation;
    body->SetTransform(b2Vec2(lastPosition.x, lastPosition.y), lastRotation * kDegToRad);
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
    }
}

void BodyLink::PushToNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    awakeAtPush = body->IsAwake();
    const b2Vec2& p = body->GetPosition();
    // Keep what the node reads back: a parent's round trip must not look like a move by the game.
    const WorldPose pose = WriteWorldPose(node->transform, Vec2{p.x, p.y}, body->GetAngle() * kRadToDeg);
    lastPosition = pose.position;
    lastRotation = pose.rotation;
}

bool BodyLink::MayHaveMoved() const {
    return body != nullptr && (body->IsAwake() || awakeAtPush);
}

}  // namespace engine
