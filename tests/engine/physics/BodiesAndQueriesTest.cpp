#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsRig.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider2D.h"

namespace {

using engine::Node;
using engine::Rigidbody2D;
using engine::Vec2;

constexpr float kDt = engine::FrameClock::fixedDeltaTime;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

enum class Shape { Circle, Box };
enum class Push { Impulse, Force, Torque, AngularImpulse };

struct PushCase {
    const char* name;
    Shape shape;
    float mass;
    Push push;
    Vec2 amount;            // x only for the angular pushes
    Vec2 velocity;          // expected after one step (linear)
    float angularVelocity;  // expected after one step, degrees per second
};

// Without gravity or damping, one push and one step: impulses change the velocity at once by
// impulse / mass (inertia), forces and torques by their value * 0.02 s / mass (inertia). The inertia
// is that of the shape scaled to the body's mass: circle m r^2 / 2, box m (w^2 + h^2) / 12.
TEST(PhysicsBodies, PushesChangeVelocityByMassAndInertia) {
    const float circleI = 2.0f * 0.5f * 0.5f / 2.0f;  // r 0.5, mass 2
    const float boxI = 3.0f * (1.0f + 4.0f) / 12.0f;  // 1 x 2, mass 3
    const std::vector<PushCase> cases = {
        {"impulse circle", Shape::Circle, 2.0f, Push::Impulse, {3.0f, 4.0f}, {1.5f, 2.0f}, 0.0f},
        {"impulse box", Shape::Box, 3.0f, Push::Impulse, {-3.0f, 6.0f}, {-1.0f, 2.0f}, 0.0f},
        {"force circle", Shape::Circle, 2.0f, Push::Force, {10.0f, 0.0f}, {10.0f * kDt / 2.0f, 0.0f}, 0.0f},
        {"force box", Shape::Box, 3.0f, Push::Force, {0.0f, 150.0f}, {0.0f, 150.0f * kDt / 3.0f}, 0.0f},
        {"torque circle", Shape::Circle, 2.0f, Push::Torque, {1.0f, 0.0f}, {}, kDt / circleI * kRadToDeg},
        {"torque box", Shape::Box, 3.0f, Push::Torque, {-10.0f, 0.0f}, {}, -10.0f * kDt / boxI * kRadToDeg},
        {"angular impulse",
         Shape::Circle,
         2.0f,
         Push::AngularImpulse,
         {0.5f, 0.0f},
         {},
         0.5f / circleI * kRadToDeg},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsRig world;
        world.physics.SetGravity({0.0f, 0.0f});
        Node& node = world.Root().AddChild("Body");
        auto& body = node.AddComponent<Rigidbody2D>();
        body.SetDamping(0.0f, 0.0f);
        body.SetMass(c.mass);
        if (c.shape == Shape::Circle) {
            node.AddComponent<engine::CircleCollider2D>(0.5f);
        } else {
            node.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 2.0f});
        }
        // Pushed in the same frame it was added, before its shape is built, as a pooled pickup is.
        switch (c.push) {
            case Push::Impulse:
                body.AddImpulse(c.amount);
                EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-5f);
                EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-5f);
                break;
            case Push::Force:
                body.AddForce(c.amount);
                EXPECT_EQ(body.Velocity(), Vec2{}) << "a force acts over the next step";
                break;
            case Push::Torque:
                body.AddTorque(c.amount.x);
                break;
            case Push::AngularImpulse:
                body.AddAngularImpulse(c.amount.x);
                break;
        }
        world.Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(body.Velocity().y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(body.AngularVelocity(), c.angularVelocity, 1e-3f);
        // The body drives its node: position and rotation after the step.
        EXPECT_NEAR(node.transform.Position().x, c.velocity.x * kDt, 1e-6f);
        EXPECT_NEAR(node.transform.Rotation(), c.angularVelocity * kDt, 1e-4f);
    }
}

TEST(PhysicsBodies, MovingTheNodeTeleportsTheBodyAndKeepsItsVelocity) {
    PhysicsRig world;
    world.physics.SetGravity({0.0f, 0.0f});
    Node& parent = world.Root().AddChild("Pool");
    parent.transform.localPosition = {10.0f, 0.0f};
    Node& node = parent.AddChild("Gold");
    node.transform.localPosition = {1.0f, 1.0f};
    auto& body = node.AddComponent<Rigidbody2D>();
    node.AddComponent<engine::CircleCollider2D>(0.25f);
    body.SetVelocity({1.0f, 0.0f});
    world.Steps(1);
    EXPECT_NEAR(node.transform.Position().x, 11.02f, 1e-5f);

    // A parent under the body does not make the round trip look like a move by the game.
    world.Steps(49);
    EXPECT_NEAR(node.transform.Position().x, 12.0f, 1e-4f);

    node.transform.SetPosition({-3.0f, 5.0f});
    node.transform.SetRotation(90.0f);
    world.Steps(1);
    EXPECT_NEAR(node.transform.Position().x, -3.0f + 0.02f, 1e-5f);
    EXPECT_NEAR(node.transform.Position().y, 5.0f, 1e-5f);
    EXPECT_NEAR(node.transform.Rotation(), 90.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-6f);
}

// Bodies write their pose back in one walk up the parents; it must leave the node bit for bit as the
// transform's own SetPosition and SetRotation do, and read back what Position and Rotation give.
TEST(PhysicsBodies, WholePoseAtOnceMatchesSeparateCalls) {
    struct Level {
        Vec2 position;
        float rotation;
        Vec2 scale;
    };
    struct Case {
        const char* name;
        std::vector<Level> parents;  // root first
    };
    const std::vector<Case> cases = {
        {"no parent", {}},
        {"moved pool", {{{10.0f, -2.5f}, 0.0f, {1.0f, 1.0f}}}},
        {"turned and scaled", {{{0.3f, 7.1f}, 33.0f, {1.5f, 0.75f}}, {{-1.2f, 0.4f}, -121.5f, {0.9f, 1.1f}}}},
        {"mirrored", {{{2.0f, 2.0f}, 0.0f, {-1.0f, 1.0f}}, {{0.1f, 0.0f}, 90.0f, {1.0f, -2.0f}}}},
        {"flattened", {{{1.0f, 1.0f}, 10.0f, {0.0f, 1.0f}}}},
        {"deep", std::vector<Level>(40, Level{{0.01f, -0.02f}, 3.0f, {1.01f, 0.99f}})},
    };
    const std::vector<std::pair<Vec2, float>> poses = {
        {{0.0f, 0.0f}, 0.0f}, {{3.25f, -1.75f}, 47.3f}, {{-1234.5f, 0.001f}, -720.25f}};
    for (const Case& c : cases) {
        engine::SceneTestRig rig;
        rig.Load();
        Node* parents[2] = {&rig.scene.Root(), &rig.scene.Root()};
        for (const Level& level : c.parents) {
            for (Node*& p : parents) {
                p = &p->AddChild("level");
                p->transform.localPosition = level.position;
                p->transform.localRotation = level.rotation;
                p->transform.localScale = level.scale;
            }
        }
        Node& together = parents[0]->AddChild("together");
        Node& apart = parents[1]->AddChild("apart");
        for (const auto& [position, degrees] : poses) {
            const engine::WorldPose back = engine::WriteWorldPose(together.transform, position, degrees);
            apart.transform.SetPosition(position);
            apart.transform.SetRotation(degrees);
            EXPECT_EQ(together.transform.localPosition, apart.transform.localPosition) << c.name;
            EXPECT_EQ(together.transform.localRotation, apart.transform.localRotation) << c.name;
            EXPECT_EQ(back.position, apart.transform.Position()) << c.name;
            EXPECT_EQ(back.rotation, apart.transform.Rotation()) << c.name;
            const engine::WorldPose read = engine::ReadWorldPose(apart.transform);
            EXPECT_EQ(read.position, back.position) << c.name;
            EXPECT_EQ(read.rotation, back.rotation) << c.name;
        }
    }
}

// A pooled body leaves the Box2D world while hidden and comes back with what the game set on it.
TEST(PhysicsBodies, HiddenBodyLeavesTheWorldAndReturnsWithItsSettings) {
    PhysicsRig world;
    world.AddGround();
    Node& number = world.AddPickup("Number", {0.0f, 2.0f});
    auto& body = *number.GetComponent<Rigidbody2D>();
    body.SetMass(4.0f);
    body.SetGravityScale(0.5f);
    body.SetDamping(0.0f, 0.0f);
    body.SetFixedRotation(true);
    world.Steps(5);
    const Vec2 velocity = body.Velocity();
    const Vec2 position = body.Position();
    ASSERT_EQ(world.physics.BodyCount(), 2);

    number.SetActive(false);
    EXPECT_EQ(world.physics.BodyCount(), 1) << "only the ground is stepped";
    EXPECT_EQ(body.Velocity(), velocity) << "the last motion stays readable";
    EXPECT_EQ(body.Position(), position);
    body.SetGravityScale(0.25f);  // changed while pooled
    world.Steps(20);
    EXPECT_EQ(number.transform.Position(), position);

    // Back at a new place from rest: gravity scale 0.25 on its 4 kg, no spin from an off-centre push.
    number.transform.localPosition = {3.0f, 4.0f};
    number.SetActive(true);
    EXPECT_EQ(world.physics.BodyCount(), 2);
    EXPECT_EQ(body.Velocity(), Vec2{});
    EXPECT_EQ(body.GravityScale(), 0.25f);
    body.AddAngularImpulse(5.0f);
    world.Steps(1);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.25f * kDt, 1e-6f);
    EXPECT_EQ(body.AngularVelocity(), 0.0f) << "fixed rotation came back";
    body.AddImpulse({4.0f, 0.0f});
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-6f) << "the mass came back";
    EXPECT_NEAR(number.transform.Position().x, 3.0f, 1e-6f);
    EXPECT_TRUE(world.physics.RaycastPoint({3.0f, number.transform.Position().y}).has_value())
        << "the shape came back";
}

TEST(PhysicsBodies, APickupAsleepOnTheGroundFallsAgainWhenMoved) {
    PhysicsRig world;
    world.AddGround();
    Node& apple = world.AddPickup("Apple", {0.0f, 1.0f});
    world.Steps(150);  // landed and gone to sleep
    ASSERT_NEAR(apple.transform.Position().y, 0.25f, 0.02f);
    // The step it fell asleep in still moved it: the node shows that last pose, not the one before.
    EXPECT_EQ(apple.transform.Position(), apple.GetComponent<Rigidbody2D>()->Position());
    EXPECT_EQ(apple.transform.Rotation(), apple.GetComponent<Rigidbody2D>()->Rotation());
    apple.transform.localPosition = {2.0f, 3.0f};
    world.Steps(10);
    EXPECT_LT(apple.transform.Position().y, 2.9f);
    EXPECT_NEAR(apple.transform.Position().x, 2.0f, 1e-5f);
}

TEST(PhysicsBodies, ABodyAddedAfterItsColliderTakesTheColliderAsItsShape) {
    PhysicsRig world;
    world.AddGround();
    Node& gem = world.Root().AddChild("Gem");
    gem.transform.localPosition = {0.0f, 2.0f};
    gem.AddComponent<engine::CircleCollider2D>(0.25f);
    world.Steps(1);
    EXPECT_EQ(world.physics.BodyCount(), 2);
    gem.AddComponent<Rigidbody2D>();
    world.Steps(60);
    EXPECT_EQ(world.physics.BodyCount(), 2) << "the fixed stand-in body is gone";
    EXPECT_NEAR(gem.transform.Position().y, 0.25f, 0.02f) << "fell and landed as one body";
}

// A pooled pickup is shown, then scaled back to 1 by its spawn step: its shape must have the full size.
TEST(PhysicsBodies, ShapeTakesTheScaleTheNodeHasWhenItIsBuilt) {
    PhysicsRig world;
    world.AddGround();
    Node& gold = world.AddPickup("Gold", {0.0f, 1.0f}, 0.25f);
    gold.transform.localScale = {2.0f, 2.0f};  // same frame, before any step
    world.Steps(100);
    EXPECT_NEAR(gold.transform.Position().y, 0.5f, 0.02f);

    gold.transform.localScale = {1.0f, 1.0f};
    world.Steps(100);
    EXPECT_NEAR(gold.transform.Position().y, 0.5f, 0.02f) << "a later change waits for Refresh";
    gold.GetComponent<engine::Collider2D>()->Refresh();
    world.Steps(100);
    EXPECT_NEAR(gold.transform.Position().y, 0.25f, 0.02f);
}

TEST(PhysicsBodies, KinematicAndStaticBodiesIgnoreGravity) {
    PhysicsRig world;
    Node& lift = world.Root().AddChild("Lift");
    auto& kinematic = lift.AddComponent<Rigidbody2D>(engine::BodyType::Kinematic);
    lift.AddComponent<engine::BoxCollider2D>();
    kinematic.SetVelocity({0.0f, 1.0f});
    Node& wall = world.Root().AddChild("Wall");
    wall.transform.localPosition = {5.0f, 0.0f};
    wall.AddComponent<Rigidbody2D>(engine::BodyType::Static);
    wall.AddComponent<engine::BoxCollider2D>();
    world.Steps(50);
    EXPECT_NEAR(lift.transform.Position().y, 1.0f, 1e-4f);
    EXPECT_EQ(wall.transform.Position(), (Vec2{5.0f, 0.0f}));
}

TEST(PhysicsBodies, DestroyedNodesLeaveTheWorldAndAWorldGoneFirstIsHarmless) {
    auto physics = std::make_unique<engine::Physics>();
    engine::SceneTestRig rig;
    rig.context.physics = physics.get();
    rig.Load();
    Node& a = rig.scene.Root().AddChild("A");
    a.AddComponent<Rigidbody2D>();
    a.AddComponent<engine::CircleCollider2D>();
    Node& b = rig.scene.Root().AddChild("B");
    b.AddComponent<engine::BoxCollider2D>();
    physics->Step();
    EXPECT_EQ(physics->BodyCount(), 2);
    a.Destroy();
    rig.scene.EndFrame();
    EXPECT_EQ(physics->BodyCount(), 1);
    physics.reset();  // the scene still holds B's collider; it must not reach into the freed world
    b.SetActive(false);
    b.SetActive(true);
}

struct PointCase {
    const char* name;
    Vec2 point;
    std::uint32_t mask;
    const char* expected;  // node name, or nullptr for a miss
};

// The hero's touch: a point cast against the touch layer. The tree's touch area is on layer 8, a
// decoration over it on layer 3, the ground on layer 0, and a trigger on layer 8 to the right.
TEST(PhysicsQueries, PointQueryHonoursTheLayerMask) {
    PhysicsRig world;
    world.AddGround();
    Node& tree = world.Root().AddChild("Tree");
    tree.layer = 8;
    tree.transform.localPosition = {0.0f, 2.0f};
    tree.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 2.0f});
    Node& leaves = world.Root().AddChild("Leaves");
    leaves.layer = 3;
    leaves.transform.localPosition = {0.0f, 2.5f};
    leaves.AddComponent<engine::CircleCollider2D>(1.0f);
    Node& sign = world.Root().AddChild("Sign");
    sign.layer = 8;
    sign.transform.localPosition = {4.0f, 1.0f};
    sign.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);

    const std::vector<PointCase> cases = {
        {"tree on its layer", {0.5f, 1.5f}, 1u << 8, "Tree"},
        {"tree, another layer", {0.5f, 1.5f}, 1u << 5, nullptr},
        {"tree under the leaves, touch layer only", {0.0f, 2.6f}, 1u << 8, "Tree"},
        {"leaves on their layer", {0.0f, 2.6f}, 1u << 3, "Leaves"},
        {"both layers: the older collider", {0.0f, 2.6f}, (1u << 3) | (1u << 8), "Tree"},
        {"beside the tree", {1.5f, 1.5f}, 1u << 8, nullptr},
        {"trigger counts", {4.2f, 1.1f}, 1u << 8, "Sign"},
        {"ground on every layer", {7.0f, -0.2f}, engine::Physics::kAllLayers, "Ground"},
        {"the sky", {0.0f, 9.0f}, engine::Physics::kAllLayers, nullptr},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = world.physics.RaycastPoint(c.point, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit.has_value());
        } else {
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->node->Name(), c.expected);
            EXPECT_EQ(hit->collider, hit->node->GetComponent<engine::Collider2D>());
        }
    }
    EXPECT_EQ(world.physics.OverlapPointAll({0.0f, 2.6f}).size(), 2u);
}

TEST(PhysicsQueries, PointQuerySeesTheSceneAsItIsNow) {
    PhysicsRig world;
    Node& tree = world.Root().AddChild("Tree");
    tree.layer = 8;
    tree.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 2.0f});
    // Added this frame, no step yet: the query builds it.
    EXPECT_TRUE(world.physics.RaycastPoint({0.0f, 0.0f}, 1u << 8).has_value());
    // The next tree stands elsewhere (moved, not stepped).
    tree.transform.localPosition = {3.0f, 0.0f};
    EXPECT_FALSE(world.physics.RaycastPoint({0.0f, 0.0f}, 1u << 8).has_value());
    EXPECT_TRUE(world.physics.RaycastPoint({3.5f, 0.5f}, 1u << 8).has_value());
    // A felled tree (hidden) is not tappable; a layer change applies at once.
    tree.SetActive(false);
    EXPECT_FALSE(world.physics.RaycastPoint({3.0f, 0.0f}).has_value());
    tree.SetActive(true);
    tree.layer = 2;
    EXPECT_FALSE(world.physics.RaycastPoint({3.0f, 0.0f}, 1u << 8).has_value());
    EXPECT_TRUE(world.physics.RaycastPoint({3.0f, 0.0f}, 1u << 2).has_value());
}

TEST(PhysicsQueries, SegmentCastFindsTheNearestOnTheMask) {
    PhysicsRig world;
    Node& nearBox = world.Root().AddChild("Near");
    nearBox.layer = 1;
    nearBox.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 2.0f});
    Node& farBox = world.Root().AddChild("Far");
    farBox.layer = 2;
    farBox.transform.localPosition = {3.0f, 0.0f};
    farBox.AddComponent<engine::BoxCollider2D>(Vec2{2.0f, 2.0f});

    auto hit = world.physics.Raycast({-5.0f, 0.0f}, {5.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node->Name(), "Near");
    EXPECT_NEAR(hit->point.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit->fraction, 0.4f, 1e-5f);

    hit = world.physics.Raycast({-5.0f, 0.0f}, {5.0f, 0.0f}, 1u << 2);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node->Name(), "Far");
    EXPECT_NEAR(hit->point.x, 2.0f, 1e-4f);

    EXPECT_FALSE(world.physics.Raycast({-5.0f, 3.0f}, {5.0f, 3.0f}).has_value());
    EXPECT_FALSE(world.physics.Raycast({-5.0f, 0.0f}, {-3.0f, 0.0f}).has_value()) << "stops short";
}

}  // namespace
