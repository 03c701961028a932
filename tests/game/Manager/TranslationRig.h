#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Manager/MessageManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Manager/TweeningManager.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tweens.h"
#include "tests/support/SceneTestRig.h"
#include "tests/support/TempFolder.h"

// The game manager, the data manager (on the shipped tables, a fresh save folder and a fixed device
// culture) and the three presentation services, with silent audio and the tween service ticked after
// every frame as the engine does.
class TranslationRig {
public:
    explicit TranslationRig(std::string locale = "ja-JP");
    ~TranslationRig();

    // Runs one frame, then the tweens.
    void Frame();
    // Runs frames until at least `seconds` of game time have passed.
    void Step(double seconds);

    DM& dm() const { return *DM::inst; }

    test::TempFolder folder{"lumbrith-i18n"};
    std::optional<engine::DataFolder> data;
    engine::Device device;
    std::unique_ptr<engine::Audio> audio = engine::Audio::Create(true);
    engine::Tweens tweens;
    engine::SceneTestRig rig;
    TranslationManager* tm = nullptr;
    MessageManager* messageManager = nullptr;
    TweeningManager* tweeningManager = nullptr;
};
