/*
 * Keeps a Box2D world in step with the scene. A step builds queued shapes, pulls moved nodes into
 * their bodies, advances the world, pushes body poses back to the nodes and then delivers contact
 * events; queries run the same sync before they look. While Box2D runs, contacts are only
 * recorded, by collider serial, and delivery turns the serials back into colliders, so one that
 * has gone is simply not found. Edits to the world set `changed`, which a step clears once Box2D
 * has really advanced.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Box2D keeps user data as an integer; ours is always a pointer we stored.
Collider2D* ColliderOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

BodyLink* LinkOf(b2Body* body) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<BodyLink*>(body->GetUserData().pointer);
}

// Tests one bit: mask 0b101 is true for layer 2 and false for layer 1. Callers clamp the layer to
// 0..31 first, since a shift by 32 or more is undefined.
bool OnMask(std::uint32_t mask, int layer) {
    return ((mask >> static_cast<unsigned>(layer)) & 1u) != 0;
}

}  // namespace

// Box2D calls these inside b2World::Step: they only read the scene and record, never change the world.
class Physics::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(Physics& world) : owner(world) {}

    // Box2D's own filter decides first, then the layer matrix. Layers are read from the nodes at
    // the time of the call, so no copy in the fixtures has to be kept up to date.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!b2ContactFilter::ShouldCollide(a, b)) {
            return false;
        }
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (ca == nullptr || cb == nullptr) {
            return true;
        }
        return owner.LayersCollide(ca->node().layer, cb->node().layer);
    }

    void BeginContact(b2Contact* contact) override {
        const Collider2D* ca = ColliderOf(contact->GetFixtureA());
        const Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (ca == nullptr || cb == nullptr) {
            return;
        }
        ContactRecord record;
        // Serials rather than pointers, because a handler may destroy either collider before this
        // record is delivered.
        record.a = ca->serial;
        record.b = cb->serial;
        record.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        if (!record.trigger && contact->GetManifold()->pointCount > 0) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            record.point = {manifold.points[0].x, manifold.points[0].y};
            // Box2D's normal points from fixture A to fixture B, the same order as record.a and
            // record.b; delivery negates it for b.
            record.normal = {manifold.normal.x, manifold.normal.y};
        } else {
            // Sensors have no manifold points, so the midpoint of the two bounding box centres is
            // used: (0, 0) and (2, 4) give (1, 2).
            const b2Vec2 pa = contact->GetFixtureA()->GetAABB(0).GetCenter();
            const b2Vec2 pb = contact->GetFixtureB()->GetAABB(0).GetCenter();
            record.point = {(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f};
        }
        owner.contacts.push_back(record);
    }

private:
    Physics& owner;
};

Physics::Physics(Vec2 gravity)
    : world(std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y))),
      listener(std::make_unique<Listener>(*this)) {
    layerMatrix.fill(0xffffffffu);
    world->SetContactListener(listener.get());
    world->SetContactFilter(listener.get());
}

Physics::~Physics() {
    // Components that outlive the world keep no pointers into it.
    for (auto& [serial, collider] : colliders) {
        collider->ForgetPhysics();
    }
    for (Rigidbody2D* body : rigidbodies) {
        body->ForgetPhysics();
    }
    // Members are destroyed in reverse order of declaration, which would free the listener first.
    // Resetting here ends the world while the listener it points to still exists.
    world.reset();
}

Vec2 Physics::Gravity() const {
    const b2Vec2 g = world->GetGravity();
    return {g.x, g.y};
}

void Physics::SetGravity(Vec2 gravity) {
    NoteChange();
    world->SetGravity(b2Vec2(gravity.x, gravity.y));
    // Sleeping bodies are not integrated, so unless woken they would stay put under the new
    // gravity.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        body->SetAwake(true);
    }
}

void Physics::SetIterations(int velocity, int position) {
    velocityIterations = std::max(1, velocity);
    positionIterations = std::max(1, position);
}

void Physics::Step(float dt) {
    // The flag stays set through DispatchContacts, so a handler that calls Step gets a warning
    // instead of a nested step that would refill `dispatching` while it is being walked.
    if (inStep) {
        LogWarn("Physics::Step called from inside a physics step or its contact events; ignored");
        return;
    }
    inStep = true;
    SyncTransforms();
    contacts.clear();
    if (!AtRest(dt)) {
        world->Step(dt, velocityIterations, positionIterations);
        ++worldStepCount;
        if (dt > 0.0f) {
            lastWorldDt = dt;
        }
        // Cleared before the handlers run, so a change they make sets it again and the next step
        // advances the world.
        changed = false;
    }
    ++stepCount;
    // A body that slept through the step stands where its node already has it.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody && body->IsEnabled()) {
            if (BodyLink* link = LinkOf(body); link != nullptr && link->MayHaveMoved()) {
                link->PushToNode();
            }
        }
    }
    DispatchContacts();
    inStep = false;
}

// lastWorldDt starts at 0, so the first step with a positive dt runs. Later, with everything
// asleep, repeating 0.02 is skipped but going from 0.02 to 0.01 is not. Static and disabled bodies
// do not count as activity.
bool Physics::AtRest(float dt) const {
    // A sleeping body takes no part in a step and keeps no force, and no proxy waits for new pairs; only
    // the rate the world warm-starts from must stay what it was.
    if (changed || (dt > 0.0f && dt != lastWorldDt)) {
        return false;
    }
    for (const b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->IsAwake() && body->IsEnabled() && body->GetType() != b2_staticBody) {
            return false;
        }
    }
    return true;
}

void Physics::DispatchContacts() {
    dispatching.clear();
    dispatching.swap(contacts);
    for (const ContactRecord& record : dispatching) {
        // Look both up again for every delivery: an earlier handler may have hidden or freed either one.
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = FindCollider(side == 0 ? record.a : record.b);
            Collider2D* other = FindCollider(side == 0 ? record.b : record.a);
            if (self == nullptr || other == nullptr || !self->Live() || !other->Live()) {
                // Both deliveries need both colliders live, so one failure ends the record: if a's
                // handler hides b, b gets no event for this contact.
                break;
            }
            const Vec2 normal = side == 0 ? record.normal : -record.normal;
            const Collision2D collision{*self, *other, other->node(), record.point, normal};
            if (record.trigger) {
                self->onTriggerEnter.Invoke(collision);
            } else {
                self->onCollisionEnter.Invoke(collision);
            }
        }
    }
    dispatching.clear();
}

void Physics::SyncTransforms() {
    BuildPending();
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->IsEnabled()) {
            if (BodyLink* link = LinkOf(body); link != nullptr && link->PullFromNode()) {
                changed = true;
            }
        }
    }
}

int Physics::BodyCount() const {
    return world->GetBodyCount();
}

std::optional<RaycastHit2D> Physics::RaycastPoint(Vec2 worldPoint, std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits = OverlapPointAll(worldPoint, layerMask);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit2D> Physics::OverlapPointAll(Vec2 worldPoint, std::uint32_t layerMask) {
    SyncTransforms();
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            found.push_back(fixture);
            return true;
        }
    } query;
    // The box query only gathers candidates by their bounding boxes, with a small margin around
    // the point; TestPoint below decides whether the shape itself contains it.
    constexpr float kSlop = 1e-4f;
    b2AABB box;
    box.lowerBound.Set(worldPoint.x - kSlop, worldPoint.y - kSlop);
    box.upperBound.Set(worldPoint.x + kSlop, worldPoint.y + kSlop);
    world->QueryAABB(&query, box);

    std::vector<std::pair<std::uint64_t, RaycastHit2D>> hits;
    const b2Vec2 point(worldPoint.x, worldPoint.y);
    for (b2Fixture* fixture : query.found) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || !collider->Live() ||
            !OnMask(layerMask, ClampLayer(collider->node().layer)) || !fixture->TestPoint(point)) {
            continue;
        }
        RaycastHit2D hit;
        hit.collider = collider;
        hit.node = &collider->node();
        hit.point = worldPoint;
        hits.emplace_back(collider->serial, hit);
    }
    // The tree reports fixtures in no useful order. Sorting by serial puts the earliest registered
    // first, which RaycastPoint relies on when it takes the front.
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (const auto& [serial, hit] : hits) {
        out.push_back(hit);
    }
    return out;
}

std::optional<RaycastHit2D> Physics::Raycast(Vec2 from, Vec2 to, std::uint32_t layerMask) {
    // Box2D's ray cast needs a segment with some length, so equal end points become a point query.
    if ((to - from).SqrLength() <= 0.0f) {
        return RaycastPoint(from, layerMask);
    }
    SyncTransforms();
    struct Cast : b2RayCastCallback {
        std::uint32_t mask = 0;
        std::optional<RaycastHit2D> best;
        std::uint64_t bestSerial = 0;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* collider = ColliderOf(fixture);
            if (collider == nullptr || !collider->Live() ||
                !OnMask(mask, ClampLayer(collider->node().layer))) {
                return -1.0f;  // not there: the ray goes on
            }
            // Reports do not come in order of distance, so the nearest so far is kept; at equal
            // fractions the lower serial wins.
            if (!best || fraction < best->fraction ||
                (fraction == best->fraction && collider->serial < bestSerial)) {
                RaycastHit2D hit;
                hit.collider = collider;
                hit.node = &collider->node();
                hit.point = {point.x, point.y};
                hit.normal = {normal.x, normal.y};
                hit.fraction = fraction;
                best = hit;
                bestSerial = collider->serial;
            }
            return fraction;  // only closer hits from here on
        }
    } cast;
    cast.mask = layerMask;
    world->RayCast(&cast, b2Vec2(from.x, from.y), b2Vec2(to.x, to.y));
    return cast.best;
}

// Both rows are written to keep the matrix symmetric: switching off 3 and 5 clears bit 5 of row 3
// and bit 3 of row 5. LayersCollide can then read a single row, whichever way round Box2D passes
// the fixtures.
void Physics::SetLayerCollision(int a, int b, bool collide) {
    const int la = ClampLayer(a);
    const int lb = ClampLayer(b);
    if (collide) {
        layerMatrix[static_cast<std::size_t>(la)] |= 1u << static_cast<unsigned>(lb);
        layerMatrix[static_cast<std::size_t>(lb)] |= 1u << static_cast<unsigned>(la);
    } else {
        layerMatrix[static_cast<std::size_t>(la)] &= ~(1u << static_cast<unsigned>(lb));
        layerMatrix[static_cast<std::size_t>(lb)] &= ~(1u << static_cast<unsigned>(la));
    }
}

bool Physics::LayersCollide(int a, int b) const {
    return ((layerMatrix[static_cast<std::size_t>(ClampLayer(a))] >> static_cast<unsigned>(ClampLayer(b))) &
            1u) != 0;
}

// Layers out of range go to the nearest end, -2 to 0 and 40 to 31, which keeps matrix indexes and
// shifts valid.
int Physics::ClampLayer(int layer) {
    return std::clamp(layer, 0, 31);
}

// Unregister erases by this serial, so the collider must hold on to it. Numbering starts at 1, so
// the default serial 0 finds nothing.
std::uint64_t Physics::Register(Collider2D& collider) {
    const std::uint64_t serial = nextSerial++;
    colliders[serial] = &collider;
    return serial;
}

// The queue entry goes too; otherwise BuildPending would later use a pointer to a collider that
// may be freed.
void Physics::Unregister(Collider2D& collider) {
    colliders.erase(collider.serial);
    CancelBuild(collider);
}

void Physics::Register(Rigidbody2D& body) {
    if (std::find(rigidbodies.begin(), rigidbodies.end(), &body) == rigidbodies.end()) {
        rigidbodies.push_back(&body);
    }
}

void Physics::Unregister(const Rigidbody2D& body) {
    std::erase(rigidbodies, &body);
}

// `queued` mirrors membership in pendingBuild, so a collider is not listed twice and CancelBuild
// searches only when needed.
void Physics::QueueBuild(Collider2D& collider) {
    if (!collider.queued) {
        collider.queued = true;
        pendingBuild.push_back(&collider);
    }
}

void Physics::CancelBuild(Collider2D& collider) {
    if (collider.queued) {
        std::erase(pendingBuild, &collider);
        collider.queued = false;
    }
}

// Takes the queue out before walking it, because a build may queue more colliders; those land in
// the emptied vector and the outer loop picks them up. A collider that is inactive by now is
// dropped and must be queued again to get a shape.
void Physics::BuildPending() {
    if (!pendingBuild.empty()) {
        NoteChange();
    }
    while (!pendingBuild.empty()) {
        std::vector<Collider2D*> list = std::move(pendingBuild);
        pendingBuild.clear();
        for (Collider2D* collider : list) {
            // Reset before Build, so that a request made during the build is queued and not
            // swallowed.
            collider->queued = false;
            if (collider->IsActiveAndEnabled()) {
                collider->Build();
            }
        }
    }
}

Collider2D* Physics::FindCollider(std::uint64_t serial) const {
    const auto it = colliders.find(serial);
    return it == colliders.end() ? nullptr : it->second;
}

}  // namespace engine
