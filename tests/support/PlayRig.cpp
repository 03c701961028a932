/*
 * Assembles a scene with a chosen set of engine services and runs it on simulated clocks. The
 * constructor hooks each enabled service into the scene's context and gives the stepper the work
 * to do per frame and per fixed step; Load then builds the scene. All the stepping methods go
 * through Frame, which moves the clocks, input, scene and audio in that order. Context and
 * callbacks point into this object, so it has to stay where it was built.
 */
#include "tests/support/PlayRig.h"

#include <utility>

#include <gtest/gtest.h>

#include "SaveSystem/SaveSystem.h"
#include "engine/core/FrameClock.h"

namespace test {

// The later initialisers read services, not s, which has been moved from by then. That relies on
// services being declared first in the class.
PlayRig::PlayRig(engine::Scene::Builder build, PlayServices s, const std::string& folderName)
    : services(std::move(s)),
      folder(folderName),
      device(engine::DeviceConfig{services.culture, true}),
      rig(std::move(build), services.seed) {
    auto opened = engine::DataFolder::Open(folder.Path());
    EXPECT_TRUE(opened.has_value());
    data.emplace(std::move(*opened));
    rig.context.data = &*data;
    rig.context.device = &device;
    if (services.physics) {
        physics.emplace();
        rig.context.physics = &*physics;
    }
    if (services.tweens) {
        rig.context.tweens = &tweens;
        tweens.AttachScene(rig.scene);
    }
    if (services.camera) {
        rig.context.camera = &camera;
    }
    if (services.input) {
        rig.context.input = &input;
    }
    if (services.audio) {
        audio = engine::Audio::Create(true);
        rig.context.audio = audio.get();
    }
    if (services.ui) {
        ui.emplace();
        rig.context.ui = &*ui;
    }
    // Tweens get both scaled and unscaled time, while skeletons get scaled time only and so follow
    // the game's clock.
    rig.stepper = engine::FrameStepper({
        .perFrame =
            [this](const engine::FrameClock& clock) {
                if (services.tweens) {
                    tweens.Tick(clock.DeltaTime(), clock.UnscaledDeltaTime());
                }
                if (services.animations) {
                    animations.Tick(rig.scene.Root(), clock.DeltaTime());
                }
            },
        .perFixedStep =
            [this] {
                if (physics) {
                    physics->Step(engine::FrameClock::fixedDeltaTime);
                }
            },
    });
    // Done here and again in the destructor, so a binding left by an earlier test does not reach
    // this one, nor one made here the next.
    SaveSystem::Bind(nullptr, nullptr);
}

PlayRig::~PlayRig() {
    // Detach while the scene still exists: rig is the last member, so the scene is destroyed
    // before the tweens are.
    if (services.tweens) {
        tweens.DetachScene();
    }
    SaveSystem::Bind(nullptr, nullptr);
}

void PlayRig::Load() {
    rig.Load();
}

void PlayRig::Frame(const std::function<void(engine::Input&)>& touches) {
    engine::FrameClock& clock = rig.clock;
    clock.Advance(clock.TargetDeltaTime());
    // The wall clock follows unscaled time, so changing the game's time scale does not slow it.
    rig.wallClock.Advance(static_cast<double>(clock.UnscaledDeltaTime()));
    input.BeginFrame();
    if (touches) {
        touches(input);
    }
    rig.stepper.Run(rig.scene, clock);
    if (audio) {
        audio->Update(clock.UnscaledDeltaTime());
    }
}

void PlayRig::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Frame();
    }
}

void PlayRig::StepSeconds(double seconds) {
    const double end = rig.clock.UnscaledTime() + seconds;
    // The margin stops rounding from adding a frame: at 0.02 s per frame, 0.1 s takes five frames
    // even if their sum falls a hair short.
    while (rig.clock.UnscaledTime() + 1e-6 < end) {
        Frame();
    }
}

// Needs a scene whose game time moves; the loop has no other way to end.
void PlayRig::StepGameTime(double seconds) {
    const double end = rig.clock.Time() + seconds;
    while (rig.clock.Time() + 1e-6 < end) {
        Frame();
    }
}

ContentTables PlayRig::SmallTables(int axes) {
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
    // axes must not be negative, since the cast would turn -1 into an enormous row count.
    t.axeDatas.resize(static_cast<std::size_t>(axes));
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

}  // namespace test
