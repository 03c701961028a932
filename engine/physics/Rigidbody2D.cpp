/*
 * Gives a node a Box2D body that exists while the component is enabled. Awake finds and registers
 * with the physics world, OnEnable creates the body at the node's pose, and OnDisable saves pose
 * and velocities in `parked` before destroying it. Setters store their value for the next body and
 * pass it to the live one; getters read the body, or `parked` when there is none. Angles are
 * degrees for callers and radians in the body and in `parked`.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D(BodyType bodyType) : type(bodyType) {}

// OnDestroy and ForgetPhysics leave `physics` null, so nothing is released twice.
Rigidbody2D::~Rigidbody2D() {
    if (physics != nullptr) {
        DestroyBody();
        physics->Unregister(*this);
    }
}

void Rigidbody2D::Awake() {
    physics = ctx().physics;
    if (physics == nullptr) {
        LogWarn("Rigidbody2D on '{}': no physics world, the body stays still", node().Path());
        return;
    }
    physics->Register(*this);
}

// The parked state is dropped: the body restarts from the node with no velocity. It is placed
// before SetEnabled, so a new body does not enter collision at a stale pose.
void Rigidbody2D::OnEnable() {
    parked.reset();
    EnsureBody();
    if (link.body == nullptr) {
        return;
    }
    // Shown again: a fresh start where the node now stands.
    physics->NoteChange();
    link.SnapToNode();
    link.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    link.body->SetAngularVelocity(0.0f);
    link.body->SetEnabled(simulated);
}

void Rigidbody2D::OnDisable() {
    if (link.body != nullptr) {
        // These references point into the body, so their values must be copied before DestroyBody
        // frees it.
        const b2Vec2& p = link.body->GetPosition();
        const b2Vec2& v = link.body->GetLinearVelocity();
        parked = Parked{{p.x, p.y}, link.body->GetAngle(), {v.x, v.y}, link.body->GetAngularVelocity()};
        DestroyBody();
    }
}

void Rigidbody2D::OnDestroy() {
    if (physics != nullptr) {
        DestroyBody();
        physics->Unregister(*this);
        physics = nullptr;
    }
}

void Rigidbody2D::EnsureBody() {
    if (physics == nullptr || link.body != nullptr) {
        return;
    }
    b2BodyDef def;
    def.type = ToBox2D(type);
    const Vec2 position = node().transform.Position();
    def.position.Set(position.x, position.y);
    def.angle = node().transform.Rotation() * kDegToRad;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.fixedRotation = fixedRotation;
    def.enabled = false;
    // Physics casts this back to a BodyLink when it walks the bodies, so the component must keep
    // its address while the body exists.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&link);
    link.node = &node();
    physics->NoteChange();
    link.body = physics->World().CreateBody(&def);
    link.SnapToNode();
    RefreshMass();
    // Colliders built before this body stand as fixed colliders; make them this body's shapes.
    for (const auto& component : node().Components()) {
        if (auto* collider = dynamic_cast<Collider2D*>(component.get()); collider && collider->ownBody.body) {
            collider->Refresh();
        }
    }
}

void Rigidbody2D::DestroyBody() {
    if (physics == nullptr || link.body == nullptr) {
        return;
    }
    // The fixtures go with the body; their colliders must not keep pointers to them.
    for (Collider2D* shape : shapes) {
        shape->ForgetFixture();
        shape->attached = nullptr;
    }
    shapes.clear();
    physics->NoteChange();
    physics->World().DestroyBody(link.body);
    link.body = nullptr;
}

// ResetMassData derives mass and inertia from the shapes' densities, and both are then scaled to
// the set mass. Shapes giving mass 4 and inertia 2, with a set mass of 10, end at 2 * 10 / 4 = 5.
// Without a dense shape the inertia is 0 and torque does not turn the body.
void Rigidbody2D::RefreshMass() {
    if (link.body == nullptr) {
        return;
    }
    link.body->ResetMassData();
    if (type != BodyType::Dynamic) {
        return;
    }
    // The shapes give the inertia for their density; scale both to the body's set mass.
    b2MassData data;
    link.body->GetMassData(&data);
    const bool hasDensity = std::any_of(shapes.begin(), shapes.end(), [](const Collider2D* c) {
        return c->fixture != nullptr && c->fixture->GetDensity() > 0.0f;
    });
    if (hasDensity && data.mass > 0.0f) {
        data.I *= mass / data.mass;
    } else {
        data.I = 0.0f;
    }
    data.mass = mass;
    link.body->SetMassData(&data);
}

void Rigidbody2D::Attach(Collider2D& collider) {
    if (std::find(shapes.begin(), shapes.end(), &collider) == shapes.end()) {
        shapes.push_back(&collider);
    }
}

void Rigidbody2D::Detach(const Collider2D& collider) {
    std::erase(shapes, &collider);
}

// Called when the world itself is going and takes the body with it, so only the pointers are
// dropped.
void Rigidbody2D::ForgetPhysics() {
    for (Collider2D* shape : shapes) {
        shape->attached = nullptr;
    }
    shapes.clear();
    link.body = nullptr;
    physics = nullptr;
}

void Rigidbody2D::SetType(BodyType value) {
    type = value;
    if (parked && value == BodyType::Static) {
        parked->velocity = {};
        parked->angularVelocity = 0.0f;
    }
    if (link.body != nullptr) {
        physics->NoteChange();
        link.body->SetType(ToBox2D(value));
        // Box2D recomputes the mass from the shapes on a type change, so the set mass has to be
        // put back. SetFixedRotation needs the same.
        RefreshMass();
    }
}

void Rigidbody2D::SetMass(float value) {
    // Zero, negative and NaN values all become 0.0001; Box2D would turn a mass of zero or less
    // into 1.
    mass = value > 0.0f ? value : 0.0001f;
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (link.body != nullptr) {
        link.body->SetGravityScale(value);
    }
}

void Rigidbody2D::SetDamping(float linear, float angular) {
    linearDamping = linear;
    angularDamping = angular;
    if (link.body != nullptr) {
        link.body->SetLinearDamping(linear);
        link.body->SetAngularDamping(angular);
    }
}

void Rigidbody2D::SetFixedRotation(bool value) {
    fixedRotation = value;
    if (link.body != nullptr) {
        link.body->SetFixedRotation(value);
        RefreshMass();
    }
}

Vec2 Rigidbody2D::Velocity() const {
    if (link.body == nullptr) {
        return parked ? parked->velocity : Vec2{};
    }
    const b2Vec2& v = link.body->GetLinearVelocity();
    return {v.x, v.y};
}

// Without a body only the parked value changes. Velocity reports it, but OnEnable discards it and
// starts from zero.
void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (link.body != nullptr) {
        link.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    } else if (parked && type != BodyType::Static) {
        parked->velocity = velocity;
    }
}

float Rigidbody2D::AngularVelocity() const {
    if (link.body == nullptr) {
        return parked ? parked->angularVelocity * kRadToDeg : 0.0f;
    }
    return link.body->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (link.body != nullptr) {
        link.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    } else if (parked && type != BodyType::Static) {
        parked->angularVelocity = degreesPerSecond * kDegToRad;
    }
}

// `true` wakes a sleeping body, which AtRest then sees, so no NoteChange is needed. Without a body
// the force is lost, not parked.
void Rigidbody2D::AddForce(Vec2 force) {
    if (link.body != nullptr) {
        link.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    }
}

// Changes the velocity at once by impulse over mass: 6 on a dynamic body of mass 2 adds 3.
void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (link.body != nullptr) {
        link.body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    }
}

// The torque waits for the step, which builds pending shapes first, so unlike AddAngularImpulse
// this need not build them itself.
void Rigidbody2D::AddTorque(float torque) {
    if (link.body != nullptr) {
        link.body->ApplyTorque(torque, true);
    }
}

void Rigidbody2D::AddAngularImpulse(float impulse) {
    if (physics == nullptr || link.body == nullptr) {
        return;
    }
    physics->BuildPending();  // the inertia comes from the shapes, which may not be built yet
    if (link.body != nullptr) {
        link.body->ApplyAngularImpulse(impulse, true);
    }
}

Vec2 Rigidbody2D::Position() const {
    if (link.body == nullptr) {
        if (parked) {
            return parked->position;
        }
        return IsActiveAndEnabled() ? node().transform.Position() : Vec2{};
    }
    const b2Vec2& p = link.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    if (link.body == nullptr) {
        return parked ? parked->angle * kRadToDeg : 0.0f;
    }
    return link.body->GetAngle() * kRadToDeg;
}

// The node is written first because the parked pose is read back from it, so Position and Rotation
// report the new place while the component is disabled.
void Rigidbody2D::Teleport(Vec2 position, float degrees) {
    node().transform.SetPosition(position);
    node().transform.SetRotation(degrees);
    if (physics != nullptr && link.body != nullptr) {
        physics->NoteChange();
    }
    link.SnapToNode();
    if (parked) {
        const WorldPose pose = ReadWorldPose(node().transform);
        parked->position = pose.position;
        parked->angle = pose.rotation * kDegToRad;
    }
}

// While the component is inactive the value is only stored, and OnEnable applies it. Simulated
// reads the body instead, so it is false without one whatever was set here.
void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (link.body != nullptr && IsActiveAndEnabled()) {
        physics->NoteChange();
        link.body->SetEnabled(value);
    }
}

bool Rigidbody2D::Simulated() const {
    return link.body != nullptr && link.body->IsEnabled();
}

}  // namespace engine
