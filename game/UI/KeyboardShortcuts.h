#pragma once

#include <optional>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Input;
class Node;
class UiSystem;
}  // namespace engine

class GM;
class Player;
class TranslationManager;

// The desktop keys: Space taps the stage (the hero's touch swing), A switches automatic swinging (as the
// auto button does), F1 shows or hides a small overlay listing the keys, F11 switches full screen.
// Space and A act only while nothing covers the stage: no panel over it, the terms and quit panels
// closed, and no text field taking typed letters. The back key (Escape) is the UI manager's.
class KeyboardShortcuts : public engine::Component {
public:
    int ExecutionOrder() const override { return 60; }
    void Awake() override;
    void Start() override;
    void Update() override;

    // True when Space and A would be ignored now.
    bool StageBlocked() const;
    // The screen point a Space press stands for: the middle of the stage's touch area.
    engine::Vec2 StageTapPoint() const;
    void TapStage();
    void SwitchAuto();
    void ToggleHelp();
    bool HelpShown() const;
    void ToggleFullScreen();

    engine::Node* helpRoot = nullptr;

private:
    static bool Shown(const engine::Node* n);

    // The keys read, the hero they swing, the camera that finds the stage on the screen and the texts
    // of the help, found once at start.
    struct Links {
        GM& gm;
        Player& hero;
        TranslationManager& translations;
        engine::Input& input;
        engine::Camera& camera;
    };
    std::optional<Links> links;      // none until started, or when one is missing: the keys do nothing
    engine::UiSystem* ui = nullptr;  // the screen's UI, when it has one: typed letters go to its fields
    engine::Node* touchArea = nullptr;
    engine::Node* termsPanel = nullptr;
    engine::Node* quitPanel = nullptr;
    engine::Node* autoButton = nullptr;
};
