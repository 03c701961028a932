#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/PlayRig.h"
#include "tests/support/SceneTestRig.h"

// Tables for the hero: 11 upgrades, 90 axes, a few skins and places, 60 quests needing 3 each.
ContentTables HeroTables();

// A scene with the game and data managers, the managers the hero calls and the hero, on a temporary data
// folder. With `withStage` it also has a main camera, touch input and physics with a touch area on the
// touch layer covering the middle of the screen (the lower part, y > 800 pixels, is off the stage).
class PlayerRig {
public:
    explicit PlayerRig(bool withStage = false, std::uint64_t seed = 1);
    ~PlayerRig();

    // Builds the scene and runs the first frame (every start step has run afterwards).
    void Load();
    void Frame() { play.Frame(); }
    void Frames(int n) { play.Frames(n); }

    // One frame in which finger 0 is in `phase` at a screen point.
    void TouchFrame(engine::Vec2 screen, engine::TouchPhase phase);
    // One frame without new touches.
    void QuietFrame();

    // Player's stats set to a plain hero: no chances, multipliers 0, axe grade 0 held once.
    void PlainStats(int64_t power);

    // Pooled objects of a tag shown now; HideAll puts every pooled object back.
    int Shown(const std::string& tag) const;
    void HideAll();

    Player& player() const { return *hero; }
    DM& dm() const { return *DM::inst; }
    GM& gm() const { return *GM::inst; }
    int32_t GoldTreePoint() const { return dm().gameData.goldTreePoint; }

    ContentTables tables;
    test::PlayRig play;
    engine::Input& input;
    engine::Camera& camera;
    std::optional<engine::Physics>& physics;
    engine::SceneTestRig& rig;
    Player* hero = nullptr;
    ObjectPooler* pooler = nullptr;

private:
    void Build(engine::Scene& scene);
    bool withStage;
};
