/*
 * Ties a Box2D fixture to the life of a component. Awake registers with the physics world, while
 * OnEnable and Refresh only queue a build; the fixture is made in Build, on the body of the node's
 * Rigidbody2D if there is a usable one, else on a static body the collider owns. DestroyShape
 * undoes either case. A null `physics` means there is no world to talk to, and the lifecycle
 * methods then do nothing.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Collider2D::~Collider2D() {
    // Does the teardown when OnDestroy has not run. After OnDestroy or ForgetPhysics the pointer
    // is null and nothing happens twice.
    if (physics != nullptr) {
        physics->CancelBuild(*this);
        DestroyShape();
        physics->Unregister(*this);
    }
}

void Collider2D::Awake() {
    physics = ctx().physics;
    if (physics == nullptr) {
        LogWarn("Collider2D on '{}': no physics world, nothing will touch it", node().Path());
        return;
    }
    serial = physics->Register(*this);
}

void Collider2D::OnEnable() {
    if (physics != nullptr) {
        physics->QueueBuild(*this);
    }
}

void Collider2D::OnDisable() {
    if (physics != nullptr) {
        physics->CancelBuild(*this);
        DestroyShape();
    }
}

void Collider2D::OnDestroy() {
    if (physics != nullptr) {
        physics->CancelBuild(*this);
        DestroyShape();
        physics->Unregister(*this);
        physics = nullptr;
    }
}

void Collider2D::SetTrigger(bool value) {
    trigger = value;
    if (fixture != nullptr) {
        // `physics` needs no check: Build makes no fixture without it, and the places that null it
        // clear the fixture too.
        physics->NoteChange();
        fixture->SetSensor(value);
    }
}

void Collider2D::Refresh() {
    // A disabled collider can be skipped, since OnEnable queues a build that reads the current
    // values.
    if (physics != nullptr && IsActiveAndEnabled()) {
        physics->QueueBuild(*this);
    }
}

bool Collider2D::InWorld() const {
    return fixture != nullptr && fixture->GetBody()->IsEnabled();
}

bool Collider2D::Live() const {
    return InWorld() && IsActiveAndEnabled();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    return InWorld() && fixture->TestPoint(b2Vec2(worldPoint.x, worldPoint.y));
}

void Collider2D::Build() {
    // Removing the old shape first lets Build run again after any change without leaving a second
    // fixture behind.
    DestroyShape();
    if (physics == nullptr) {
        return;
    }
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    def.density = 1.0f;
    def.isSensor = trigger;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    const Vec2 scale = node().transform.LossyScale();
    // A Box2D body has a position and an angle but no scale, so scale goes into the shape: offset
    // (1, 0) under scale (2, 2) gives center (2, 0).
    const Vec2 center = offset.Scaled(scale);

    auto* body = node().GetComponent<Rigidbody2D>();
    // A Rigidbody2D in another world, or one still without a body after EnsureBody, falls through
    // to the static body below.
    if (body != nullptr && body->World() == physics) {
        body->EnsureBody();
        if (body->link.body != nullptr) {
            fixture = CreateFixture(*body->link.body, def, center, scale);
            body->link.body->SetAwake(true);  // a resting body whose shape changed must settle again
            attached = body;
            body->Attach(*this);
            body->RefreshMass();
            return;
        }
    }

    // No body on the node: a fixed collider that follows its node.
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    const Vec2 position = node().transform.Position();
    bodyDef.position.Set(position.x, position.y);
    bodyDef.angle = node().transform.Rotation() * kDegToRad;
    bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(&ownBody);
    ownBody.node = &node();
    ownBody.body = physics->World().CreateBody(&bodyDef);
    // Records the pose as last synced; otherwise the next PullFromNode would compare against a
    // stale one and could take it for a move.
    ownBody.SnapToNode();
    fixture = CreateFixture(*ownBody.body, def, center, scale);
}

void Collider2D::DestroyShape() {
    if (physics == nullptr) {
        return;
    }
    if (fixture != nullptr || ownBody.body != nullptr) {
        physics->NoteChange();
    }
    if (attached != nullptr) {
        // A Box2D body takes its fixtures with it, so when the body is gone there is nothing left
        // to destroy.
        if (fixture != nullptr && attached->link.body != nullptr) {
            attached->link.body->DestroyFixture(fixture);
        }
        // Both members are cleared before the calls into the Rigidbody2D, which then meets a
        // collider that has already let go.
        Rigidbody2D* body = attached;
        attached = nullptr;
        fixture = nullptr;
        body->Detach(*this);
        body->RefreshMass();
    }
    fixture = nullptr;
    if (ownBody.body != nullptr) {
        // Frees the fixture along with the body.
        physics->World().DestroyBody(ownBody.body);
        ownBody.body = nullptr;
    }
}

// Drops the pointers without calling Box2D or the physics object, so it works when those are going
// away; the destructor then does nothing.
void Collider2D::ForgetPhysics() {
    physics = nullptr;
    attached = nullptr;
    fixture = nullptr;
    ownBody.body = nullptr;
    queued = false;
}

}  // namespace engine
