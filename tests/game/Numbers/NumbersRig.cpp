/*
 * Sets up a small game scene for tests of the number and icon popups and drives it by hand, frame
 * by frame. The constructor puts the services into the scene rig's context, loads the scene and
 * runs one frame. After that a test spawns popups with Number or Icon, and moves time on with
 * Frame or Step. The context keeps pointers to this object's own members, so the rig has to stay
 * where it was built for as long as the scene lives.
 */
#include "NumbersRig.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SaveSystem/SaveSystem.h"
#include "UI/IconUI.h"
#include "UI/PopNumberUI.h"
#include "engine/core/FrameClock.h"
#include "engine/scene/Node.h"

namespace {

ContentTables NumbersTables() {
    ContentTables t;
    for (int i = 0; i < 11; ++i) {
        UpgradeData row;
        row.baseCost = 100;
        row.levelPerAddCost = 10;
        t.upgradeDatas.push_back(row);
    }
    t.targetDatas.resize(4);
    t.endlessTargetDatas.resize(1);
    t.forestTargetDatas.resize(1);
    t.caveTargetDatas.resize(35);
    for (int i = 0; i < 3; ++i) {
        PlaceData row;
        row.PlaceSpriteDay = "place" + std::to_string(i) + "_day";
        t.placeDatas.push_back(row);
    }
    t.HewlingDatas.resize(2);
    t.otterDatas.resize(2);
    for (int i = 0; i < 80; ++i) {
        AxeData row;
        // Adding 100 and dropping the first digit pads the index to two places: 7 becomes "107"
        // and then "07", and 79 becomes "79". This works for indexes below 100.
        row.axeIcon = "sprites/axes/icon_" + std::to_string(100 + i).substr(1) + ".svg";
        t.axeDatas.push_back(row);
    }
    for (int i = 0; i < 5; ++i) {
        ArchieveInitData row;
        row.unitCount = 10;
        t.archieveInitDatas.push_back(row);
    }
    t.codeDatas.resize(3);
    for (int i = 0; i < 70; ++i) {
        QuestData row;
        row.questCompleteCount = 3;
        t.questDatas.push_back(row);
    }
    return t;
}

}  // namespace

NumbersRig::NumbersRig(std::string culture, int32_t numbers, int32_t icons)
    : tables(NumbersTables()),
      device(engine::DeviceConfig{std::move(culture), true}),
      rig([this, numbers, icons](engine::Scene& scene) { Build(scene, numbers, icons); }, 11) {
    auto opened = engine::DataFolder::Open(folder.Path());
    EXPECT_TRUE(opened.has_value());
    data.emplace(std::move(*opened));
    // These pointers are set before Load, so components that look up a service while the scene
    // loads find it in place.
    rig.context.data = &*data;
    rig.context.device = &device;
    rig.context.physics = &physics;
    rig.context.tweens = &tweens;
    rig.context.camera = &camera;
    tweens.AttachScene(rig.scene);
    SaveSystem::Bind(nullptr, nullptr);
    rig.Load();
    Frame();  // the starts
}

NumbersRig::~NumbersRig() {
    // Detaching in the destructor body happens before any member is destroyed, so the tweens let
    // go of the scene while both still exist.
    tweens.DetachScene();
    SaveSystem::Bind(nullptr, nullptr);
}

void NumbersRig::Build(engine::Scene& scene, int32_t numbers, int32_t icons) {
    engine::Node& root = scene.Root();
    engine::Node& canvas = root.AddChild("canvasTransform");
    engine::Node& hud = canvas.AddChild("hudTransform");
    for (int i = 0; i < 7; ++i) {
        hud.AddChild("coinEndTransform" + std::to_string(i));
    }
    hud.AddChild("goldEndTransform");
    hud.AddChild("artifactEndTransform");
    root.AddChild("GM").AddComponent<GM>();
    pool = &root.AddChild("ObjectPooler").AddComponent<ObjectPooler>();
    pool->UsePools({{"NumberUI", numbers, true}, {"IconUI", icons, true}});
    root.AddChild("DM").AddComponent<DM>().UseTables(tables);
}

void NumbersRig::Frame() {
    engine::FrameClock& clock = rig.clock;
    clock.Advance(clock.TargetDeltaTime());
    // The wall clock follows the unscaled time, so it keeps its pace when the game's time scale
    // changes.
    rig.wallClock.Advance(static_cast<double>(clock.UnscaledDeltaTime()));
    rig.scene.Update();
    rig.scene.TickRoutines(clock);
    tweens.Tick(clock.DeltaTime(), clock.UnscaledDeltaTime());
    // Scaled time is saved up and spent in whole fixed steps. A frame may therefore run none, one
    // or several, and the remainder carries over to the next frame. The 1e-6 keeps rounding from
    // delaying a step that is already due.
    fixedAccumulator += static_cast<double>(clock.DeltaTime());
    while (fixedAccumulator + 1e-6 >= static_cast<double>(engine::FrameClock::fixedDeltaTime)) {
        fixedAccumulator -= static_cast<double>(engine::FrameClock::fixedDeltaTime);
        rig.scene.FixedUpdate();
        physics.Step(engine::FrameClock::fixedDeltaTime);
    }
    rig.scene.EndFrame();
}

void NumbersRig::Step(double seconds) {
    // Only whole frames run, so time may end up to a frame late: with frames of 0.1 s, 0.25 s
    // takes three. Zero or negative seconds run none.
    const double end = rig.clock.Time() + seconds;
    while (rig.clock.Time() + 1e-6 < end) {
        Frame();
    }
}

PopNumberUI& NumbersRig::Number(engine::Vec2 at) {
    engine::Node* node = gm().SpawnFromPool("NumberUI", at, 0.0f);
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<PopNumberUI>();
}

IconUI& NumbersRig::Icon(engine::Vec2 at) {
    engine::Node* node = gm().SpawnFromPool("IconUI", at, 0.0f);
    EXPECT_NE(node, nullptr);
    return *node->GetComponent<IconUI>();
}
