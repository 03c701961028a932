/*
 * Builds a scene with the game, data and presentation managers and moves it forward by hand. The
 * constructor connects the save folder, device, audio and tweens before loading the scene, so the
 * managers find them when they wake. Frame then steps scene and tweens together.
 */
#include "TranslationRig.h"

#include <utility>

#include <gtest/gtest.h>

#include "SaveSystem/SaveSystem.h"
#include "SaveSystem/Scriptable/ContentTables.h"
#include "engine/scene/Node.h"

// The manager pointers are declared after rig and start as null once it is constructed, so the
// callback that fills them must run later, on Load.
TranslationRig::TranslationRig(std::string locale)
    : device(engine::DeviceConfig{std::move(locale), true}), rig([this](engine::Scene& scene) {
          engine::Node& root = scene.Root();
          root.AddChild("GM").AddComponent<GM>();
          root.AddChild("DM").AddComponent<DM>().UseTables(ContentTables::Load(LUMBRITH_CONTENT_DIR));
          engine::Node& managers = root.AddChild("Managers");
          tm = &managers.AddChild("TranslationManager").AddComponent<TranslationManager>();
          messageManager = &managers.AddChild("MessageManager").AddComponent<MessageManager>();
          tweeningManager = &managers.AddChild("TweeningManager").AddComponent<TweeningManager>();
      }) {
    auto opened = engine::DataFolder::Open(folder.Path());
    EXPECT_TRUE(opened.has_value());
    data.emplace(std::move(*opened));
    rig.context.data = &*data;
    rig.context.device = &device;
    rig.context.audio = audio.get();
    rig.context.tweens = &tweens;
    tweens.AttachScene(rig.scene);
    SaveSystem::Bind(nullptr, nullptr);
    rig.Load();
}

TranslationRig::~TranslationRig() {
    tweens.DetachScene();
    SaveSystem::Bind(nullptr, nullptr);
}

void TranslationRig::Frame() {
    rig.StepFrame();
    tweens.Tick(rig.clock.DeltaTime(), rig.clock.UnscaledDeltaTime());
}

void TranslationRig::Step(double seconds) {
    const double end = rig.clock.Time() + seconds;
    // The small tolerance keeps rounding in the summed frame times from adding an extra frame.
    while (rig.clock.Time() < end - 1e-9) {
        Frame();
    }
}
