/*
 * Drops round pickups onto a fixed ground in a stepped physics world and checks which contacts
 * their colliders report, how often, and with which tag on the other side. Each test builds its
 * own PhysicsRig and subscribes before stepping, usually through Record. The handlers run inside
 * world.Steps and fill local variables that the test reads afterwards. The last test launches
 * seeded pickups and compares hashes of their final poses, so that any change in the simulation's
 * results shows up.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "PhysicsRig.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Collider2D;
using engine::Collision2D;
using engine::Node;
using engine::Rigidbody2D;
using engine::Vec2;

// Name and tag are copies, so an entry keeps what the handler saw even if the node is retagged or
// destroyed later.
struct Contact {
    std::string self;
    std::string otherTag;
    int step = 0;
};

// Records every first contact a node's collider reports, with the other side's tag as read at the time.
void Record(PhysicsRig& world, Node& node, std::vector<Contact>& out) {
    // The handler keeps references to world, node and out, so all three must stay alive for as
    // long as the world is stepped.
    node.GetComponent<Collider2D>()->onCollisionEnter.Subscribe([&world, &node, &out](const Collision2D& c) {
        out.push_back({node.Name(), c.otherNode.tag, static_cast<int>(world.physics.StepCount())});
    });
}

TEST(PhysicsContacts, PickupFallsLandsOnGroundOnceAndRests) {
    PhysicsRig world;
    world.AddGround();
    Node& apple = world.AddPickup("Apple", {0.0f, 5.0f});
    std::vector<Contact> contacts;
    Record(world, apple, contacts);

    // Free fall, integrated per 0.02 s step: v = -g * 10 dt, y = 5 - g dt^2 (1 + ... + 10).
    world.Steps(10);
    // After 10 steps the speed is 1.962 m/s downwards. The steps' drops add up to 1 + ... + 10 =
    // 55 parts of 9.81 * 0.0004, about 0.216 m, which leaves y near 4.784.
    auto* body = apple.GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.2f, 1e-5f);
    EXPECT_NEAR(apple.transform.Position().y, 5.0f - 9.81f * 0.0004f * 55.0f, 1e-4f);
    EXPECT_TRUE(contacts.empty());

    // Falling 4.25 m to rest its 0.25 m radius on the ground takes about 0.93 s.
    world.Steps(190);
    ASSERT_EQ(contacts.size(), 1u) << "resting on the ground is not a new contact";
    EXPECT_EQ(contacts[0].otherTag, "Ground");
    // By the same sum, the centre is at 5 - 0.003924 * 1176 = 0.385 after 48 steps and would be at
    // 0.193 after 49. That is less than the 0.25 radius above the ground's top at y = 0, so the
    // touch comes no later than step 49.
    EXPECT_GE(contacts[0].step, 45);
    EXPECT_LE(contacts[0].step, 49);
    EXPECT_NEAR(apple.transform.Position().y, 0.25f, 0.02f);
}

TEST(PhysicsContacts, PickupLandingOnAnotherPickupSeesItsTagFirst) {
    PhysicsRig world;
    world.AddGround();
    // The gold has only 0.35 m to fall and is on the ground well before the apple, which starts
    // 2.4 m higher on the same x, comes down on it.
    Node& gold = world.AddPickup("Gold", {0.0f, 0.6f});
    Node& apple = world.AddPickup("Apple", {0.0f, 3.0f});
    std::vector<Contact> contacts;
    Record(world, gold, contacts);
    Record(world, apple, contacts);

    world.Steps(100);
    // Slot 0 is for the gold, slot 1 for the apple. An empty slot means no contact yet, so later
    // ones, such as the gold being hit by the apple, do not overwrite the first.
    std::vector<std::string> firstTag(2);
    for (const Contact& c : contacts) {
        std::string& slot = firstTag[c.self == "Gold" ? 0 : 1];
        if (slot.empty()) {
            slot = c.otherTag;
        }
    }
    EXPECT_EQ(firstTag[0], "Ground");
    EXPECT_EQ(firstTag[1], "Gold") << "the apple's first contact is the gold lying below it";
}

TEST(PhysicsContacts, TagIsReadWhenTheContactIsDelivered) {
    PhysicsRig world;
    Node& ground = world.AddGround();
    Node& gem = world.AddPickup("Gem", {0.0f, 1.0f});
    std::vector<Contact> contacts;
    Record(world, gem, contacts);
    // Five steps drop the gem by about 0.06 m of the 0.75 m to the ground, so it is still in the
    // air when the tag changes. A tag stored when the bodies were made would come out as "Ground".
    world.Steps(5);
    ground.tag = "Untagged";  // the designer's ground changes its tag before the gem lands
    world.Steps(60);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].otherTag, "Untagged");
}

TEST(PhysicsContacts, PickupHiddenMidFlightStopsAndNeverLands) {
    PhysicsRig world;
    world.AddGround();
    Node& gem = world.AddPickup("Gem", {0.0f, 3.0f});
    std::vector<Contact> contacts;
    Record(world, gem, contacts);
    auto* body = gem.GetComponent<Rigidbody2D>();

    // The gem is near y = 2.78 and moving when it is hidden. The 200 steps that follow would be
    // ample for it to land if it were still simulated.
    world.Steps(10);
    gem.SetActive(false);
    const Vec2 hiddenAt = gem.transform.Position();
    EXPECT_FALSE(body->Simulated());
    world.Steps(200);
    EXPECT_TRUE(contacts.empty());
    EXPECT_EQ(gem.transform.Position(), hiddenAt);
    EXPECT_FALSE(world.physics.RaycastPoint(hiddenAt).has_value()) << "a hidden collider is out of the world";

    // Handed out again at a new place: it starts there from rest, then lands.
    gem.transform.localPosition = {4.0f, 2.0f};
    gem.SetActive(true);
    EXPECT_EQ(body->Velocity(), Vec2{});
    world.Steps(1);
    EXPECT_NEAR(gem.transform.Position().x, 4.0f, 1e-6f);
    // One step of gravity from rest gives -0.196 m/s. Speed left over from before the hiding would
    // add nearly 2 m/s to that.
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.02f, 1e-5f);
    world.Steps(100);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].otherTag, "Ground");
}

TEST(PhysicsContacts, HandlersThatHideDestroyAndSpawnDuringDispatchAreSafe) {
    PhysicsRig world;
    world.AddGround();
    std::vector<Node*> pickups;
    pickups.reserve(4);
    for (int i = 0; i < 4; ++i) {
        pickups.push_back(
            &world.AddPickup("P" + std::to_string(i), {-3.0f + 2.0f * static_cast<float>(i), 1.0f}));
    }
    int calls = 0;
    Node* spawned = nullptr;
    for (Node* p : pickups) {
        // Captures by reference, so calls, spawned and pickups must outlive the stepping below.
        // The body runs once: it hides the pickups whose own contacts from the same step are still
        // waiting to be delivered.
        p->GetComponent<Collider2D>()->onCollisionEnter.Subscribe([&](const Collision2D&) {
            ++calls;
            // The first landing clears the stage: every pickup hidden, one destroyed, a new one spawned.
            for (Node* other : pickups) {
                other->SetActive(false);
            }
            // Steps ends the frame after each physics step, which removes the destroyed node.
            // pickups[3] must not be used after that.
            pickups[3]->Destroy();
            spawned = &world.AddPickup("Spawned", {0.0f, 3.0f});
        });
    }
    world.Steps(60);  // all four land in the same step
    EXPECT_EQ(calls, 1) << "pickups hidden by an earlier handler get no contact";
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform.Position().y, 3.0f) << "a body spawned from a handler simulates";
    world.Steps(100);
    EXPECT_NEAR(spawned->transform.Position().y, 0.25f, 0.02f);
    EXPECT_EQ(world.physics.BodyCount(), 2) << "the ground and the new one; hidden pickups are out of it";
}

TEST(PhysicsContacts, LayersThatDoNotCollidePassThrough) {
    constexpr int kPickupLayer = 9;
    constexpr int kTouchLayer = 8;
    PhysicsRig world;
    // Has to come before the apple falls through the tree's box, which spans y = 1 to 3. If the
    // layers collided, the apple would stop on top of it and report "Target" first.
    world.physics.SetLayerCollision(kPickupLayer, kTouchLayer, false);
    world.AddGround();
    Node& tree = world.Root().AddChild("Tree");  // the touch area the pickups spawn inside
    tree.layer = kTouchLayer;
    tree.tag = "Target";
    tree.transform.localPosition = {0.0f, 2.0f};
    tree.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 2.0f});
    Node& apple = world.AddPickup("Apple", {0.0f, 4.0f}, 0.25f, kPickupLayer);
    std::vector<Contact> contacts;
    Record(world, apple, contacts);
    world.Steps(120);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].otherTag, "Ground");
    EXPECT_TRUE(world.physics.LayersCollide(kPickupLayer, 0));
    // Asks with the layers in the opposite order to the call that set them: the setting belongs to
    // the pair, not to a direction.
    EXPECT_FALSE(world.physics.LayersCollide(kTouchLayer, kPickupLayer));
}

TEST(PhysicsContacts, TriggersReportOverlapWithoutStoppingTheBody) {
    // No ground here, so nothing stops the gem below the zone. In 60 steps it falls about 7.2 m,
    // from y = 2 to roughly -5.2.
    PhysicsRig world;
    Node& zone = world.Root().AddChild("Zone");
    zone.tag = "Zone";
    zone.AddComponent<engine::BoxCollider2D>(Vec2{4.0f, 1.0f}).SetTrigger(true);
    Node& gem = world.AddPickup("Gem", {0.0f, 2.0f});
    int solid = 0;
    std::vector<std::string> triggers;
    gem.GetComponent<Collider2D>()->onCollisionEnter.Subscribe([&](const Collision2D&) { ++solid; });
    gem.GetComponent<Collider2D>()->onTriggerEnter.Subscribe(
        [&](const Collision2D& c) { triggers.push_back(c.otherNode.tag); });
    world.Steps(60);
    EXPECT_EQ(solid, 0);
    // Comparing the whole list also proves that the overlap was reported just once, not on every
    // step spent inside.
    EXPECT_EQ(triggers, std::vector<std::string>{"Zone"});
    EXPECT_LT(gem.transform.Position().y, -2.0f) << "fell through the trigger";
}

// The same launch twice gives bit-identical poses: the chop loop replays from a seed.
std::uint64_t LaunchAndHash(std::uint64_t seed) {
    PhysicsRig world;
    world.AddGround();
    // Each pickup takes four draws in a fixed order: x, direction, force, torque. Adding, dropping
    // or reordering one shifts all later draws and changes the pinned hash.
    engine::Random random(seed);
    std::vector<Node*> pickups;
    for (int i = 0; i < 20; ++i) {
        // Twenty circles 0.5 m wide cannot fit side by side when their centres lie within 2 m, so
        // they push each other apart and the hash covers contacts between pickups too.
        Node& p = world.AddPickup("P" + std::to_string(i), {random.Range(-1.0f, 1.0f), 2.0f});
        auto* body = p.GetComponent<Rigidbody2D>();
        const Vec2 dir{random.Range(-0.55f, 0.2f), 1.5f};
        body->AddForce(dir * random.Range(130.0f, 170.0f));
        body->AddTorque(random.Range(-10.0f, 10.0f));
        pickups.push_back(&p);
    }
    world.Steps(300);
    std::uint64_t hash = 1469598103934665603ull;
    for (const Node* p : pickups) {
        for (float v : {p->transform.Position().x, p->transform.Position().y, p->transform.Rotation()}) {
            // Hashes the exact bits of each float, so even 0.0 and -0.0 count as different. Xor
            // and multiplication by an odd number can both be undone modulo 2^64, so a difference
            // in one value alone cannot get lost in later rounds.
            hash = (hash ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
        }
    }
    return hash;
}

// Two equal runs prove repeatability, and a second seed proves that the hash depends on the
// launch. Neither would notice a change that affects every run alike, which is what the fixed
// number is for.
TEST(PhysicsContacts, SameLaunchGivesTheSamePoses) {
    EXPECT_EQ(LaunchAndHash(7), LaunchAndHash(7));
    EXPECT_NE(LaunchAndHash(7), LaunchAndHash(8));
    // Pinned: a change to how bodies sync with their nodes must not move a single pickup by one bit.
    EXPECT_EQ(LaunchAndHash(7), 5181226682189324362ull);
}

}  // namespace
