#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "engine/anim/Animations.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "tests/support/PlayRig.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
class Node;
}

// Small tables the data manager starts on: a few rows of each, enough achievements for the apple counter.
ContentTables PickupTables();

// A scene with the game manager, the UI manager, the data manager on small tables, the pool with small pools,
// the HUD anchors the links fly to and (optionally) a ground box, on a physics world and the tween service.
class PickupRig {
public:
    struct Options {
        std::vector<Pool> pools;
        bool ground = true;
        float groundTop = -2.0f;
        ObjectPooler::TemplateBuilder templates;  // empty: the game's own templates
        std::uint64_t seed = 7;
    };
    // The pools most tests use (3 of each pickup, 3 links, the effects).
    static std::vector<Pool> DefaultPools();
    static Options DefaultOptions();

    PickupRig();
    explicit PickupRig(Options options);
    ~PickupRig();

    void Frame() { play.Frame(); }
    void Step(double seconds) { play.StepSeconds(seconds); }

    // The pool's object for `tag` at `position`, through the game manager.
    engine::Node* Spawn(const std::string& tag, engine::Vec2 position = {0.0f, 0.0f});

    DM& dm() const { return *DM::inst; }
    GM& gm() const { return *GM::inst; }
    ObjectPooler& pooler() const { return *pool; }

    Options options;
    ContentTables tables;
    test::PlayRig play;
    engine::Physics& physics;
    engine::Tweens& tweens;
    engine::Camera& camera;
    engine::Animations& animations;
    engine::SceneTestRig& rig;
    ObjectPooler* pool = nullptr;
    engine::Node* ground = nullptr;

private:
    void Build(engine::Scene& scene);
};
