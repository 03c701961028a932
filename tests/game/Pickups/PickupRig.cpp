/*
 * Builds a small scene for tests out of made-up content tables, a GM, an object pool, an optional
 * ground and a DM, then plays it frame by frame. The constructor puts the services into the
 * context before it calls rig.Load(), and runs one frame afterwards. Step repeats Frame, which
 * moves the clocks first, then the scene, routines, tweens and animations, and last the physics in
 * fixed steps. The context holds pointers to this object's own members.
 */
#include "PickupRig.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SaveSystem/SaveSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

ContentTables PickupTables() {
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
    t.axeDatas.resize(6);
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

std::vector<Pool> PickupRig::DefaultPools() {
    std::vector<Pool> pools;
    for (const char* tag : {"Apple", "Gem", "DarkGem", "Gold", "Artifact"}) {
        pools.push_back({tag, 3, true});
    }
    pools.push_back({"CoinLink", 3, true});
    pools.push_back({"ArtifactLink", 2, true});
    for (const char* tag : {"Slash", "DoubleSlash", "Lightning", "ELightning", "NumberUI", "IconUI"}) {
        pools.push_back({tag, 2, true});
    }
    return pools;
}

PickupRig::PickupRig() : PickupRig(DefaultOptions()) {}

PickupRig::Options PickupRig::DefaultOptions() {
    Options options;
    options.pools = DefaultPools();
    return options;
}

PickupRig::PickupRig(Options opts)
    : options(std::move(opts)),
      tables(PickupTables()),
      device(engine::DeviceConfig{"en-US", true}),
      rig([this](engine::Scene& scene) { Build(scene); }, options.seed) {
    auto opened = engine::DataFolder::Open(folder.Path());
    EXPECT_TRUE(opened.has_value());
    data.emplace(std::move(*opened));
    rig.context.data = &*data;
    rig.context.device = &device;
    rig.context.physics = &physics;
    rig.context.tweens = &tweens;
    rig.context.camera = &camera;
    tweens.AttachScene(rig.scene);
    // SaveSystem's binding is static and outlives a rig, so it is reset here and in the
    // destructor.
    SaveSystem::Bind(nullptr, nullptr);
    rig.Load();
    Frame();  // the starts
}

PickupRig::~PickupRig() {
    tweens.DetachScene();
    SaveSystem::Bind(nullptr, nullptr);
}

void PickupRig::Build(engine::Scene& scene) {
    engine::Node& root = scene.Root();
    engine::Node& canvas = root.AddChild("canvasTransform");
    engine::Node& hud = canvas.AddChild("hudTransform");
    for (int i = 0; i < 7; ++i) {
        hud.AddChild("coinEndTransform" + std::to_string(i)).transform.localPosition = {40.0f * i, 20.0f};
    }
    hud.AddChild("goldEndTransform").transform.localPosition = {270.0f, 30.0f};
    hud.AddChild("artifactEndTransform").transform.localPosition = {500.0f, 900.0f};
    root.AddChild("GM").AddComponent<GM>();
    engine::Node& poolNode = root.AddChild("ObjectPooler");
    pool = &poolNode.AddComponent<ObjectPooler>();
    pool->UsePools(options.pools);
    if (options.templates) {
        pool->UseTemplates(options.templates);
    }
    if (options.ground) {
        engine::Node& g = root.AddChild("Ground");
        g.tag = "Ground";
        g.layer = 10;
        // The box is 1 high and centred on its node, so half a unit down puts its upper face at
        // groundTop: for a top of -2 the centre is -2.5.
        g.transform.localPosition = {0.0f, options.groundTop - 0.5f};
        g.AddComponent<engine::BoxCollider2D>(engine::Vec2{40.0f, 1.0f});
        ground = &g;
    }
    root.AddChild("DM").AddComponent<DM>().UseTables(tables);
}

void PickupRig::Frame() {
    engine::FrameClock& clock = rig.clock;
    clock.Advance(clock.TargetDeltaTime());
    rig.wallClock.Advance(static_cast<double>(clock.UnscaledDeltaTime()));
    rig.scene.Update();
    rig.scene.TickRoutines(clock);
    tweens.Tick(clock.DeltaTime(), clock.UnscaledDeltaTime());
    animations.Tick(rig.scene.Root(), clock.DeltaTime());
    fixedAccumulator += static_cast<double>(clock.DeltaTime());
    // The remainder carries over to the next frame. With 1/60 s frames and a 0.02 s step, the
    // first frame runs no step and the second runs one, leaving about 0.0133. The 1e-6 lets a sum
    // that rounding left just short still count as a full step.
    while (fixedAccumulator + 1e-6 >= static_cast<double>(engine::FrameClock::fixedDeltaTime)) {
        fixedAccumulator -= static_cast<double>(engine::FrameClock::fixedDeltaTime);
        rig.scene.FixedUpdate();
        physics.Step(engine::FrameClock::fixedDeltaTime);
    }
    rig.scene.EndFrame();
}

void PickupRig::Step(double seconds) {
    // Counts unscaled time, so a changed time scale does not alter how many frames run. Only whole
    // frames run: 0.04 s at 1/60 s a frame takes three.
    const double end = rig.clock.UnscaledTime() + seconds;
    while (rig.clock.UnscaledTime() + 1e-6 < end) {
        Frame();
    }
}

engine::Node* PickupRig::Spawn(const std::string& tag, engine::Vec2 position) {
    return gm().SpawnFromPool(tag, position, 0.0f);
}
