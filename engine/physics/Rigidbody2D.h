#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D;
class Physics;

/// How a body moves: by forces and gravity, only by its velocity, or not at all.
enum class BodyType { Dynamic, Kinematic, Static };

/// A rigid body that drives its node's world position and rotation after each physics step. The
/// colliders on the same node are its shapes.
///
/// The body takes part in the world while the component is active and enabled (and Simulated()):
/// hiding the node takes it out of the Box2D world altogether, so it neither moves nor touches anything
/// and a step never walks the pooled bodies; its settings (type, mass, gravity scale, damping, fixed
/// rotation) stay on the component and its last pose and velocity stay readable. Pushes given while it
/// is hidden are dropped. Showing it again puts it back at the node's current pose with zero velocity,
/// ready for a fresh launch. Moving the node (a
/// pooled object handed out at a new place) teleports the body before the next step, keeping its
/// velocity. Needs ctx().physics; without one it does nothing.
class Rigidbody2D : public Component {
public:
    /// A body of the given type (mass 1, gravity scale 1, angular damping 0.05).
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic);
    /// Removes the body from the world.
    ~Rigidbody2D() override;

    /// The body type.
    BodyType Type() const { return type; }
    /// Changes the body type.
    void SetType(BodyType value);
    /// Mass in kilograms; the rotational inertia follows the shapes scaled to this mass.
    float Mass() const { return mass; }
    /// Sets the mass (values at or below 0 become 0.0001).
    void SetMass(float value);
    /// Multiplier of the world's gravity for this body.
    float GravityScale() const { return gravityScale; }
    /// Sets the gravity multiplier.
    void SetGravityScale(float value);
    /// Sets linear and angular damping (defaults 0 and 0.05).
    void SetDamping(float linear, float angular);
    /// Keeps the body from rotating.
    void SetFixedRotation(bool value);

    /// Linear velocity in world units per second.
    Vec2 Velocity() const;
    /// Sets the linear velocity.
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise.
    float AngularVelocity() const;
    /// Sets the angular velocity in degrees per second.
    void SetAngularVelocity(float degreesPerSecond);

    /// A force at the centre of mass, applied over the next physics step (velocity change force*dt/mass).
    void AddForce(Vec2 force);
    /// An impulse at the centre of mass: the velocity changes at once by impulse/mass.
    void AddImpulse(Vec2 impulse);
    /// A torque, applied over the next physics step.
    void AddTorque(float torque);
    /// An angular impulse: the angular velocity changes at once by impulse/inertia.
    void AddAngularImpulse(float impulse);

    /// World position of the body (the node's, between steps).
    Vec2 Position() const;
    /// World rotation of the body in degrees.
    float Rotation() const;
    /// Puts the body (and its node) at a world pose now, keeping its velocity.
    void Teleport(Vec2 position, float degrees);

    /// The game's own switch: false keeps the body out of the world even while its node is active.
    void SetSimulated(bool value);
    /// True while the body takes part in the world (active, enabled and switched on).
    bool Simulated() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend class Collider2D;

    void EnsureBody();
    void DestroyBody();
    void RefreshMass();
    void RefreshEnabled();
    void Attach(Collider2D& collider);
    void Detach(const Collider2D& collider);
    void ForgetPhysics();
    Physics* World() const { return physics; }

    // What a hidden body last had, while it is out of the world (angle in radians, as Box2D keeps it).
    struct Parked {
        Vec2 position;
        float angle = 0.0f;
        Vec2 velocity;
        float angularVelocity = 0.0f;
    };

    Physics* physics = nullptr;
    BodyLink link;
    std::optional<Parked> parked;
    std::vector<Collider2D*> shapes;
    BodyType type;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool simulated = true;
};

}  // namespace engine
