#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class Physics;
class Rigidbody2D;

/// A shape on a node. With a Rigidbody2D on the same node it is one of that body's shapes; without, it
/// is a fixed collider that follows its node when the game moves it (the ground, a touch area).
///
/// The shape is built at the next physics step or query after the collider is enabled, from the size,
/// offset and the node's world scale at that moment (so a pooled object scaled back when it is handed out
/// gets its full size); Refresh rebuilds it after a later change. Its layer is the node's `layer`, read at
/// each query and for each new contact; the node's `tag` is for the other side to read in its handler.
///
/// Events are raised on the main loop after the physics step, once per new contact, for both colliders;
/// not for a collider whose node was hidden meanwhile.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Centre of the shape relative to the node, in the node's unscaled units.
    Vec2 offset;
    /// Friction of the surface (default 0.4).
    float friction = 0.4f;
    /// Restitution: 0 no bounce, 1 full bounce.
    float bounciness = 0.0f;

    /// A trigger detects overlaps (onTriggerEnter) without pushing anything.
    bool IsTrigger() const { return trigger; }
    /// Makes the collider a trigger or a solid shape.
    void SetTrigger(bool value);
    /// Rebuilds the shape from the current size, offset and node scale before the next step.
    void Refresh();

    /// The body this collider is a shape of, or null for a fixed collider.
    Rigidbody2D* AttachedRigidbody() const { return attached; }
    /// True if the shape is built, in the world and contains the world point.
    bool OverlapPoint(Vec2 worldPoint) const;
    /// True while the shape is built and taking part in the world.
    bool InWorld() const;

    /// First contact with a solid collider (neither side a trigger).
    Event<const Collision2D&> onCollisionEnter;
    /// First overlap where this or the other collider is a trigger.
    Event<const Collision2D&> onTriggerEnter;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    /// Creates this collider's fixture on `body` at `center` (body space), scaled by `scale`.
    virtual b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def, Vec2 center, Vec2 scale) = 0;

private:
    friend class Physics;
    friend class Rigidbody2D;

    void Build();
    void DestroyShape();
    void ForgetPhysics();
    void ForgetFixture() { fixture = nullptr; }
    bool Live() const;

    Physics* physics = nullptr;
    Rigidbody2D* attached = nullptr;
    b2Fixture* fixture = nullptr;
    BodyLink ownBody;  // used when there is no Rigidbody2D on the node
    std::uint64_t serial = 0;
    bool trigger = false;
    bool queued = false;
};

}  // namespace engine
