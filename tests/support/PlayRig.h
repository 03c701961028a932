#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "SaveSystem/Scriptable/ContentTables.h"
#include "engine/anim/Animations.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTestRig.h"
#include "tests/support/TempFolder.h"

namespace test {

// Which engine services a play scene gets besides the clock, random source, data folder and device.
struct PlayServices {
    std::string culture = "en-US";
    std::uint64_t seed = 1;
    bool physics = true;
    bool tweens = true;
    bool animations = true;  // skeletons ticked each frame
    bool camera = true;
    bool input = false;  // the input on the context; it begins a frame every frame either way
    bool audio = false;  // a silent mixer
    bool ui = false;     // a UI system on a 540 x 960 screen: the UI manager then builds its HUD
};

// A scene for game tests with the services the play code asks its context for, run frame by frame in the
// engine's order: input, then the engine's frame stepper (Update, routines and delayed calls, tweens,
// skeletons, physics steps of 0.02 s with FixedUpdate, then the world, end of frame). The save system is
// unbound while the rig lives, so nothing reaches the disk but the temporary data folder.
class PlayRig {
public:
    PlayRig(engine::Scene::Builder build, PlayServices services, const std::string& folderName);
    ~PlayRig();
    PlayRig(const PlayRig&) = delete;
    PlayRig& operator=(const PlayRig&) = delete;

    // Builds the scene and runs its start-up (the first frame's starts still wait for Frame).
    void Load();
    // One frame; `touches` adds this frame's touches after the input's frame start.
    void Frame(const std::function<void(engine::Input&)>& touches = {});
    void Frames(int n);
    // Frames until `seconds` more of unscaled time have passed.
    void StepSeconds(double seconds);
    // Frames until `seconds` more of game (scaled) time have passed.
    void StepGameTime(double seconds);

    // Small tables the data manager starts on: a few rows of each, `axes` axes, enough achievements and
    // quests for the counters.
    static ContentTables SmallTables(int axes);

    PlayServices services;
    TempFolder folder;
    std::optional<engine::DataFolder> data;
    engine::Device device;
    std::optional<engine::Physics> physics;
    engine::Tweens tweens;
    engine::Camera camera;
    engine::Animations animations;
    engine::Input input;
    std::unique_ptr<engine::Audio> audio;
    std::optional<engine::UiSystem> ui;
    engine::SceneTestRig rig;
};

}  // namespace test
