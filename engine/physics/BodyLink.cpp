#include "engine/physics/BodyLink.h"

#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The same arithmetic, in the same order, as the scene's transforms: the results must match bit for
// bit, or a body would see its own round trip as a move by the game.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    [[nodiscard]] Affine Then(const Affine& local) const {
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    [[nodiscard]] Vec2 Apply(Vec2 p) const {
        return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
    }
};

constexpr double kDegToRadD = 3.14159265358979323846 / 180.0;

Affine LocalMatrix(const Transform& t) {
    const double rad = static_cast<double>(t.localRotation) * kDegToRadD;
    // Unrotated nodes are the common case; cos(+-0) is 1 and sin(+-0) is +-0 exactly.
    const double cs = rad == 0.0 ? 1.0 : std::cos(rad);
    const double sn = rad == 0.0 ? rad : std::sin(rad);
    const double sx = t.localScale.x;
    const double sy = t.localScale.y;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, t.localPosition.x, t.localPosition.y};
}

// The world matrix and rotation of the chain from the root down to `top`.
struct Frame {
    Affine matrix;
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
    const Affine& m = parent.matrix;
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
