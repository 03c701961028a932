// What a frame of simulation costs apart from the game: physics steps of pickups and floating numbers
// pooled under a few parents (all flying, or all at rest on the ground), and the routine tick of many
// components whose routines wait on time. Each reports the cost of one step or one frame.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SimulatedWallClock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kBodies = 40;

// A stage with the ground and `kBodies` pickups in a pool three parents deep, as the game keeps them.
struct Stage {
    engine::FrameClock clock;
    engine::Random random{7};
    engine::SimulatedWallClock wallClock;
    engine::Physics physics;
    engine::Context context{clock, random, wallClock};
    std::unique_ptr<engine::Scene> scene;

    explicit Stage(bool flying) {
        engine::Logger().set_level(spdlog::level::warn);
        context.physics = &physics;
        scene = std::make_unique<engine::Scene>(context, [flying](engine::Scene& s) {
            engine::Node& ground = s.Root().AddChild("Ground");
            ground.transform.localPosition = {0.0f, -0.5f};
            ground.AddComponent<engine::BoxCollider2D>(engine::Vec2{100.0f, 1.0f});
            engine::Node& world = s.Root().AddChild("World");
            world.transform.localPosition = {0.0f, 0.0f};
            engine::Node& pools = world.AddChild("Pools");
            engine::Node& pool = pools.AddChild("Pickups");
            for (int i = 0; i < kBodies; ++i) {
                engine::Node& pickup = pool.AddChild("Pickup" + std::to_string(i));
                pickup.transform.localPosition = {static_cast<float>(i) * 1.5f - 30.0f,
                                                  flying ? 20.0f : 0.3f};
                auto& body = pickup.AddComponent<engine::Rigidbody2D>();
                if (flying) {
                    body.SetGravityScale(0.0f);
                }
                pickup.AddComponent<engine::CircleCollider2D>(0.25f);
            }
        });
        scene->Load();
        for (const auto& child : scene->FindNode("Pickups")->Children()) {
            if (flying) {
                child->GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.5f});
            }
        }
        for (int i = 0; i < 300; ++i) {  // those on the ground settle and sleep
            physics.Step();
        }
    }
};

void BM_PhysicsStepFlying(benchmark::State& state) {
    Stage stage(true);
    for (auto _ : state) {
        stage.physics.Step();
    }
}
BENCHMARK(BM_PhysicsStepFlying);

void BM_PhysicsStepAtRest(benchmark::State& state) {
    Stage stage(false);
    for (auto _ : state) {
        stage.physics.Step();
    }
}
BENCHMARK(BM_PhysicsStepAtRest);

engine::Routine WaitLong(int* resumed) {
    while (true) {
        co_await engine::Seconds{30.0f};
        ++*resumed;
    }
}

// Components' runners, each with a few routines waiting on long timers: one frame of ticks.
void BM_RoutineTickWaiting(benchmark::State& state) {
    constexpr int kRunners = 30;
    constexpr int kPerRunner = 3;
    engine::FrameClock clock;
    std::vector<std::unique_ptr<engine::RoutineRunner>> runners;
    int resumed = 0;
    for (int r = 0; r < kRunners; ++r) {
        runners.push_back(std::make_unique<engine::RoutineRunner>(&clock));
        for (int i = 0; i < kPerRunner; ++i) {
            runners.back()->Start(WaitLong(&resumed));
        }
    }
    for (auto _ : state) {
        clock.Advance(1.0f / 60.0f);
        for (auto& runner : runners) {
            runner->Tick(clock);
        }
    }
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_RoutineTickWaiting);

}  // namespace

BENCHMARK_MAIN();
