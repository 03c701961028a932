/*
 * Tests that a physics world whose bodies have all come to rest is skipped rather than advanced,
 * and that skipping leaves no trace in the results. RestingWorld settles two pickups on the ground
 * first; the tests then read StepCount, which grows with each step asked for, against
 * WorldStepCount, which grows only when the world really advances. Poses travel both ways: a
 * changed node transform is pushed into its body, and a step writes the body's pose back to the
 * node.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsRig.h"
#include "engine/physics/BodyLink.h"

namespace {

using engine::Node;
using engine::Rigidbody2D;
using engine::Vec2;

// Two apples dropped on the ground and left until both sleep.
struct RestingWorld {
    // Must stay above the references: members initialise in declaration order, and the three nodes
    // below are created in this world's scene and live there.
    PhysicsRig world;
    Node& ground;
    Node& apple;
    Node& pear;

    RestingWorld()
        : ground(world.AddGround()),
          apple(world.AddPickup("Apple", {0.0f, 1.0f})),
          pear(world.AddPickup("Pear", {3.0f, 2.0f})) {
        // The first test reads its counters right after construction, so these 200 steps have to
        // cover both the fall and the time the bodies need to go to sleep.
        world.Steps(200);
    }
};

TEST(PhysicsRest, AWorldAtRestIsNotSteppedAndKeepsEveryPose) {
    RestingWorld w;
    const Vec2 applePose = w.apple.transform.Position();
    const float appleTurn = w.apple.transform.Rotation();
    const std::int64_t advanced = w.world.physics.WorldStepCount();
    const std::int64_t steps = w.world.physics.StepCount();
    w.world.Steps(100);
    EXPECT_EQ(w.world.physics.StepCount(), steps + 100) << "resting steps still count";
    EXPECT_EQ(w.world.physics.WorldStepCount(), advanced) << "nothing moves, so the world is left alone";
    EXPECT_EQ(w.apple.transform.Position(), applePose);
    EXPECT_EQ(w.apple.transform.Rotation(), appleTurn);
    // Reads the body directly, since an untouched node could hide a body that had drifted.
    EXPECT_EQ(w.apple.GetComponent<Rigidbody2D>()->Position(), applePose);
}

// One way to disturb a resting world. act runs between two readings of WorldStepCount, and check
// then looks for a visible effect, so a counter that grows without the expected motion does not
// pass.
struct Disturbance {
    const char* name;
    std::function<void(RestingWorld&)> act;
    // What the disturbed world shows some steps later.
    std::function<void(RestingWorld&)> check;
};

// Each of these wakes a body or gives the broad phase a new pair to find: the world must step again.
TEST(PhysicsRest, WhatCouldMoveOrTouchStepsTheWorldAgain) {
    const std::vector<Disturbance> cases = {
        {"the node lifted into the air",
         [](RestingWorld& w) {
             // Twenty steps later the apple must be more than 0.1 below this height, which shows
             // that the body took over the node's new place and then fell.
             w.apple.transform.localPosition = {0.0f, 3.0f};
         },
         [](RestingWorld& w) { EXPECT_LT(w.apple.transform.Position().y, 2.9f); }},
        {"an impulse",
         [](RestingWorld& w) {
             // At rest the apple's centre is at about 0.25, its radius above the ground's top at
             // 0, so a height over 0.3 means it has left the ground.
             w.apple.GetComponent<Rigidbody2D>()->AddImpulse({0.0f, 4.0f});
         },
         [](RestingWorld& w) { EXPECT_GT(w.apple.transform.Position().y, 0.3f); }},
        {"a velocity",
         [](RestingWorld& w) {
             w.apple.GetComponent<Rigidbody2D>()->SetVelocity({2.0f, 0.0f});
         },
         [](RestingWorld& w) { EXPECT_GT(w.apple.transform.Position().x, 0.05f); }},
        {"gravity turned sideways",
         [](RestingWorld& w) {
             w.world.physics.SetGravity({5.0f, -9.81f});
         },
         [](RestingWorld& w) { EXPECT_GT(w.apple.transform.Position().x, 0.05f); }},
        {"a pickup dropped on the apple",
         [](RestingWorld& w) {
             // The apple's top lies at 0.25 + 0.25 = 0.5, so a plum of radius 0.25 resting on it
             // has its centre at 0.75, the height the check expects.
             w.world.AddPickup("Plum", {0.0f, 1.5f});
         },
         [](RestingWorld& w) {
             EXPECT_NEAR(w.world.rig.scene.FindNode("Plum")->transform.Position().y, 0.75f, 0.05f);
         }},
        {"the ground taken away", [](RestingWorld& w) { w.ground.SetActive(false); },
         [](RestingWorld& w) { EXPECT_LT(w.apple.transform.Position().y, 0.0f); }},
        {"the ground moved down and the apple nudged",
         [](RestingWorld& w) {
             // The box is 1 high, so a centre at -2.5 puts its top at -2; the apple can sink below
             // 0 only if the old support is gone.
             w.ground.transform.localPosition = {0.0f, -2.5f};
             w.apple.GetComponent<Rigidbody2D>()->AddImpulse({0.0f, 0.01f});
         },
         [](RestingWorld& w) { EXPECT_LT(w.apple.transform.Position().y, 0.0f); }},
        {"the body switched off and on",
         [](RestingWorld& w) {
             w.apple.GetComponent<Rigidbody2D>()->SetSimulated(false);
             // Moved while the body is not simulated: once switched on again it has to start from
             // this height, not from where it was switched off.
             w.apple.transform.localPosition = {0.0f, 3.0f};
             w.apple.GetComponent<Rigidbody2D>()->SetSimulated(true);
         },
         [](RestingWorld& w) { EXPECT_LT(w.apple.transform.Position().y, 2.9f); }},
        {"a teleport",
         [](RestingWorld& w) {
             w.pear.GetComponent<Rigidbody2D>()->Teleport({3.0f, 4.0f}, 0.0f);
         },
         [](RestingWorld& w) { EXPECT_LT(w.pear.transform.Position().y, 3.9f); }},
    };
    for (const Disturbance& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that one disturbance cannot keep bodies awake for the
        // next.
        RestingWorld w;
        w.world.Steps(5);
        const std::int64_t advanced = w.world.physics.WorldStepCount();
        c.act(w);
        w.world.Steps(20);
        EXPECT_GT(w.world.physics.WorldStepCount(), advanced);
        c.check(w);
    }
}

// A world that fell asleep and was woken goes on exactly as one that never slept would: two worlds, one
// kept awake by a body flying far away from everything, must leave the apple at the same bits.
TEST(PhysicsRest, SleepingThroughStepsChangesNoBit) {
    RestingWorld quiet;
    RestingWorld busy;
    // The ground spans x from -20 to 20, so a body that starts at 100 and moves right touches
    // nothing; with gravity off it flies on instead of falling.
    Node& flyer = busy.world.AddPickup("Flyer", {100.0f, 0.0f});
    flyer.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    flyer.GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    for (RestingWorld* w : {&quiet, &busy}) {
        // During these 50 steps the quiet world rests while the busy one advances; the same
        // impulse then hits both apples in what must be the same state.
        w->world.Steps(50);
        w->apple.GetComponent<Rigidbody2D>()->AddImpulse({0.3f, 1.0f});
        w->world.Steps(120);
    }
    EXPECT_GT(busy.world.physics.WorldStepCount(), quiet.world.physics.WorldStepCount());
    // Compared without a tolerance: even a rounding difference caused by the skipped steps counts
    // as a failure.
    EXPECT_EQ(quiet.apple.transform.Position(), busy.apple.transform.Position());
    EXPECT_EQ(quiet.apple.transform.Rotation(), busy.apple.transform.Rotation());
    EXPECT_EQ(quiet.apple.GetComponent<Rigidbody2D>()->Velocity(),
              busy.apple.GetComponent<Rigidbody2D>()->Velocity());
}

struct ParentChange {
    const char* name;
    std::function<void(Node& parent, Node& grandparent, Node& other)> change;
};

// A body under moving parents: a change anywhere up the chain teleports it to where its node now is, and
// the pose written back reads exactly as the separate calls would give it.
TEST(PhysicsRest, BodiesFollowEveryChangeOfTheirParents) {
    const std::vector<ParentChange> cases = {
        {"parent moved", [](Node& p, Node&, Node&) { p.transform.localPosition.x += 2.0f; }},
        {"parent turned", [](Node& p, Node&, Node&) { p.transform.localRotation += 30.0f; }},
        {"parent scaled",
         [](Node& p, Node&, Node&) {
             p.transform.localScale = {2.0f, 0.5f};
         }},
        {"grandparent moved", [](Node&, Node& g, Node&) { g.transform.localPosition.y += 1.5f; }},
        {"grandparent turned", [](Node&, Node& g, Node&) { g.transform.localRotation = -45.0f; }},
        {"moved under another parent", [](Node& p, Node&, Node& o) { p.Children().front()->SetParent(o); }},
    };
    for (const ParentChange& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsRig world;
        // Without gravity only the velocity set below moves the body, so the distance measured at
        // the end is its own flight.
        world.physics.SetGravity({0.0f, 0.0f});
        Node& grandparent = world.Root().AddChild("Stage");
        grandparent.transform.localPosition = {1.0f, 2.0f};
        Node& parent = grandparent.AddChild("Lane");
        parent.transform.localPosition = {0.5f, 0.25f};
        parent.transform.localRotation = 10.0f;
        Node& other = world.Root().AddChild("Other");
        other.transform.localPosition = {-3.0f, 1.0f};
        other.transform.localRotation = 20.0f;
        // Lane's only child, so the reparenting case, which takes Children().front(), moves this
        // node.
        Node& apple = parent.AddChild("Apple");
        apple.transform.localPosition = {1.0f, 0.0f};
        auto& body = apple.AddComponent<Rigidbody2D>();
        world.Steps(3);
        body.SetVelocity({0.5f, 0.25f});
        world.Steps(3);
        c.change(parent, grandparent, other);
        // Taken from the transforms after the change and before the sync, so the expected place is
        // worked out without the body.
        const Vec2 moved = apple.transform.Position();
        world.physics.SyncTransforms();
        EXPECT_EQ(body.Position(), moved) << "the body is where its node now stands";
        world.Steps(4);
        // The node's pose as written by the step, read through the separate calls.
        EXPECT_EQ(apple.transform.Position(), engine::ReadWorldPose(apple.transform).position);
        // The node stores its pose relative to turned and scaled parents, so converting from world
        // space and back may cost a little precision.
        EXPECT_NEAR(apple.transform.Position().x, body.Position().x, 1e-4f);
        EXPECT_NEAR(apple.transform.Position().y, body.Position().y, 1e-4f);
        // The speed is sqrt(0.25 + 0.0625), about 0.56, so covering 0.04 takes roughly 0.07
        // seconds of flight across the four steps; a velocity lost in the teleport would leave the
        // distance near 0.
        EXPECT_GT((apple.transform.Position() - moved).Length(), 0.04f) << "it kept flying";
    }
}

}  // namespace
