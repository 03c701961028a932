#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneTestRig.h"

// A scene on a physics world, stepped the way the engine does: the world's step, then the end of the
// frame (so destroyed nodes go). The world is declared first: it outlives the scene, as in the engine.
struct PhysicsRig {
    engine::Physics physics;
    engine::SceneTestRig rig;

    PhysicsRig() {
        rig.context.physics = &physics;
        rig.Load();
    }

    engine::Node& Root() { return rig.scene.Root(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            physics.Step(engine::FrameClock::fixedDeltaTime);
            rig.scene.EndFrame();
        }
    }

    // A wide fixed box whose top is at y = 0, tagged like the stage's ground.
    engine::Node& AddGround(int layer = 0) {
        engine::Node& ground = Root().AddChild("Ground");
        ground.tag = "Ground";
        ground.layer = layer;
        ground.transform.localPosition = {0.0f, -0.5f};
        ground.AddComponent<engine::BoxCollider2D>(engine::Vec2{40.0f, 1.0f});
        return ground;
    }

    // A falling round pickup.
    engine::Node& AddPickup(const std::string& name, engine::Vec2 at, float radius = 0.25f, int layer = 0) {
        engine::Node& pickup = Root().AddChild(name);
        pickup.tag = name;
        pickup.layer = layer;
        pickup.transform.localPosition = at;
        pickup.AddComponent<engine::Rigidbody2D>();
        pickup.AddComponent<engine::CircleCollider2D>(radius);
        return pickup;
    }
};
