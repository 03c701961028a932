#pragma once

#include <cstdint>
#include <string>

#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "tests/support/PlayRig.h"
#include "tests/support/SceneTestRig.h"

class IconUI;
class PopNumberUI;

// A scene with the game, data, UI, spawn, place, tweening and translation managers on small tables
// (80 axes), the pool with the game's own number and icon templates, a physics world and the tween
// service, on a device of the given culture; with `hud`, a UI system on a 540 x 960 screen, so the UI
// manager builds the game's HUD.
class NumbersRig {
public:
    explicit NumbersRig(std::string culture = "en-US", int32_t numbers = 4, int32_t icons = 2,
                        bool hud = false);
    ~NumbersRig();

    void Frame() { play.Frame(); }
    // Frames until `seconds` more of game time have passed.
    void Step(double seconds) { play.StepGameTime(seconds); }
    double Now() const { return rig.clock.Time(); }

    PopNumberUI& Number(engine::Vec2 at = {0.0f, 0.0f});
    IconUI& Icon(engine::Vec2 at = {0.0f, 0.0f});

    DM& dm() const { return *DM::inst; }
    GM& gm() const { return *GM::inst; }

    ContentTables tables;
    test::PlayRig play;
    engine::Physics& physics;
    engine::Tweens& tweens;
    engine::Camera& camera;
    engine::SceneTestRig& rig;
    ObjectPooler* pool = nullptr;

private:
    void Build(engine::Scene& scene, int32_t numbers, int32_t icons);
};
