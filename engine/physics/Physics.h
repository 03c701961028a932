#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Vec2.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The 2D physics world (Box2D underneath; nothing outside engine/physics includes it).
///
/// The engine calls Step once per physics step, after the scene's FixedUpdate. A step first brings the
/// world up to date with the scene (colliders enabled since the last step get their shapes, nodes the
/// game moved are teleported), advances the world, writes the moving bodies' poses back to their nodes,
/// and only then raises the first-contact events collected during the step, in the order they happened.
/// The world is never touched from inside Box2D's callbacks, so an event handler may hide, move, destroy
/// or spawn objects freely.
///
/// While every moving body sleeps and nothing was changed since the last step (no body or shape added,
/// teleported, re-typed or switched on), a step leaves the Box2D world alone: stepping it would change
/// nothing. The step still counts, and its contact events (none) are raised as usual.
///
/// Units are world units (metres); angles on nodes are degrees. Layers are the nodes' `layer` (0..31).
class Physics {
public:
    /// Every layer.
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    /// A world with the given gravity.
    explicit Physics(Vec2 gravity = {0.0f, -9.81f});
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    /// Frees the world; components still attached forget their bodies (they do nothing from then on).
    ~Physics();

    /// Gravity in world units per second squared.
    Vec2 Gravity() const;
    /// Sets the gravity (wakes every body).
    void SetGravity(Vec2 gravity);
    /// Velocity and position solver iterations per step (defaults 8 and 3).
    void SetIterations(int velocityIterations, int positionIterations);

    /// One physics step of `dt` seconds (normally FrameClock::fixedDeltaTime), then the contact events.
    void Step(float dt = FrameClock::fixedDeltaTime);
    /// Physics steps run so far.
    std::int64_t StepCount() const { return stepCount; }
    /// Steps that advanced the Box2D world (the others found it at rest), for tests and profiling.
    std::int64_t WorldStepCount() const { return worldStepCount; }

    /// The collider containing a world point, filtered by a layer mask (bit n = layer n); triggers count.
    /// With several, the oldest (first woken) wins. This is a ray along the view axis through the point.
    std::optional<RaycastHit2D> RaycastPoint(Vec2 worldPoint, std::uint32_t layerMask = kAllLayers);
    /// Every collider containing a world point on the masked layers, oldest first.
    std::vector<RaycastHit2D> OverlapPointAll(Vec2 worldPoint, std::uint32_t layerMask = kAllLayers);
    /// The first collider a segment from `from` to `to` crosses on the masked layers; triggers count.
    std::optional<RaycastHit2D> Raycast(Vec2 from, Vec2 to, std::uint32_t layerMask = kAllLayers);

    /// Whether colliders on layers a and b touch (default: every pair does). Applies to new contacts.
    void SetLayerCollision(int a, int b, bool collide);
    /// True when colliders on layers a and b touch.
    bool LayersCollide(int a, int b) const;

    /// Builds pending shapes and teleports bodies whose nodes were moved (Step and the queries do this).
    void SyncTransforms();
    /// Bodies in the world (enabled or not), for tests and leak checks.
    int BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Listener;
    struct ContactRecord {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        Vec2 point;
        Vec2 normal;
        bool trigger = false;
    };

    // Registration used by the components.
    std::uint64_t Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(const Rigidbody2D& body);
    void QueueBuild(Collider2D& collider);
    void CancelBuild(Collider2D& collider);
    void BuildPending();
    Collider2D* FindCollider(std::uint64_t serial) const;
    b2World& World() { return *world; }
    void DispatchContacts();
    static int ClampLayer(int layer);
    // Something that a step of a resting world would act on may have changed: the next step runs.
    void NoteChange() { changed = true; }
    bool AtRest(float dt) const;

    std::unique_ptr<b2World> world;
    std::unique_ptr<Listener> listener;
    std::unordered_map<std::uint64_t, Collider2D*> colliders;
    std::vector<Rigidbody2D*> rigidbodies;
    std::vector<Collider2D*> pendingBuild;
    std::vector<ContactRecord> contacts;
    std::vector<ContactRecord> dispatching;
    std::array<std::uint32_t, 32> layerMatrix{};
    std::uint64_t nextSerial = 1;
    std::int64_t stepCount = 0;
    std::int64_t worldStepCount = 0;
    float lastWorldDt = 0.0f;  // the world keeps 1/dt of its last step for warm starting
    bool changed = true;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool inStep = false;
};

}  // namespace engine
