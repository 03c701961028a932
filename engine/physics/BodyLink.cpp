#include "engine/physics/BodyLink.h"

#include <box2d/box2d.h>

#include <array>
#include <bit>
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

// A transform's local values bit for bit: -0 and +0 differ, and a NaN never matches itself.
std::array<std::uint32_t, 5> LocalBits(const Transform& t) {
    return {std::bit_cast<std::uint32_t>(t.localPosition.x), std::bit_cast<std::uint32_t>(t.localPosition.y),
            std::bit_cast<std::uint32_t>(t.localRotation), std::bit_cast<std::uint32_t>(t.localScale.x),
            std::bit_cast<std::uint32_t>(t.localScale.y)};
}

// The pose of `t` below a parents' frame `m`: exactly what ReadWorldPose computes.
WorldPose PoseUnder(const TransformMatrix& m, float parentRotation, const Transform& t) {
    return {m.Apply(t.localPosition), parentRotation + t.localRotation};
}

// Sets `t`'s local pose so that its world pose under `m` becomes the given one, and returns the pose it
// reads back: exactly what WriteWorldPose does.
WorldPose SetPoseUnder(const TransformMatrix& m, float parentRotation, Transform& t, Vec2 position,
                       float degrees) {
    const double det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-18) {
        t.localPosition = {};
    } else {
        const double x = position.x - m.tx;
        const double y = position.y - m.ty;
        t.localPosition = {static_cast<float>((m.d * x - m.c * y) / det),
                           static_cast<float>((-m.b * x + m.a * y) / det)};
    }
    t.localRotation = degrees - parentRotation;
    return PoseUnder(m, parentRotation, t);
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
    return PoseUnder(parent.matrix, parent.rotation, t);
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
    return SetPoseUnder(parent.matrix, parent.rotation, t, position, degrees);
}

bool BodyLink::CachedFrameHolds(const Transform& t) const {
    int depth = 0;
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent(), ++depth) {
        const auto level = static_cast<std::size_t>(depth);
        if (depth >= cachedDepth || parents[level].transform != p || parents[level].bits != LocalBits(*p)) {
            return false;
        }
    }
    return depth == cachedDepth;
}

const BodyLink::ParentFrame* BodyLink::FrameOfParents(const Transform& t) {
    if (CachedFrameHolds(t)) {
        return &parentFrame;
    }
    Frame frame;
    if (!FrameOf(*t.Parent(), frame)) {
        cachedDepth = -1;
        return nullptr;
    }
    parentFrame = {frame.matrix, frame.rotation};
    // Only pointers and values are kept: a parent freed meanwhile is never read through the cache.
    cachedDepth = 0;
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) {
        if (cachedDepth == kCachedDepth) {
            cachedDepth = -1;
            break;
        }
        parents[static_cast<std::size_t>(cachedDepth++)] = {p, LocalBits(*p)};
    }
    return &parentFrame;
}

WorldPose BodyLink::ReadPose() {
    const Transform& t = node->transform;
    if (t.Parent() == nullptr) {
        return {t.localPosition, t.localRotation};
    }
    const ParentFrame* frame = FrameOfParents(t);
    return frame != nullptr ? PoseUnder(frame->matrix, frame->rotation, t) : ReadWorldPose(t);
}

WorldPose BodyLink::WritePose(Vec2 position, float degrees) {
    Transform& t = node->transform;
    if (t.Parent() == nullptr) {
        return WriteWorldPose(t, position, degrees);
    }
    const ParentFrame* frame = FrameOfParents(t);
    return frame != nullptr ? SetPoseUnder(frame->matrix, frame->rotation, t, position, degrees)
                            : WriteWorldPose(t, position, degrees);
}

bool BodyLink::PullFromNode() {
    if (body == nullptr || node == nullptr) {
        return false;
    }
    const WorldPose pose = ReadPose();
    if (pose.position == lastPosition && pose.rotation == lastRotation) {
        return false;
    }
    body->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.rotation * kDegToRad);
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);  // a body asleep on the ground and moved into the air must fall
    }
    lastPosition = pose.position;
    lastRotation = pose.rotation;
    return true;
}

void BodyLink::SnapToNode() {
    if (body == nullptr || node == nullptr) {
        return;
    }
    const WorldPose pose = ReadPose();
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
    const WorldPose pose = WritePose(Vec2{p.x, p.y}, body->GetAngle() * kRadToDeg);
    lastPosition = pose.position;
    lastRotation = pose.rotation;
}

bool BodyLink::MayHaveMoved() const {
    return body != nullptr && (body->IsAwake() || awakeAtPush);
}

}  // namespace engine
