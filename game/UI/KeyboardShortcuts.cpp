/*
 * Polls the input each frame and turns four keys into game actions. Awake builds the help overlay
 * and hides it, Start gathers the objects the keys act on, and Update does nothing until Start has
 * filled `links`. The two keys that play the game first pass StageBlocked; the help and full
 * screen keys skip that test, so they work over an open panel too.
 */
#include "UI/KeyboardShortcuts.h"

#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "Object/Player.h"
#include "UI/ScreenScale.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr const char* kLayout = "ui/keys_help.json";

}  // namespace

// Asks for the state in the whole hierarchy, so a panel left on under a hidden parent does not
// count as shown. A null node, such as one the scene lacks, counts as hidden.
bool KeyboardShortcuts::Shown(const engine::Node* n) {
    return n && n->ActiveInHierarchy();
}

void KeyboardShortcuts::Awake() {
    ui = ctx().ui;
    if (!ui) {
        return;  // no screen to show the help on
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the key help could not be built: {}", built.error());
        return;
    }
    helpRoot = *built;
    helpRoot->SetActive(false);
}

void KeyboardShortcuts::Start() {
    engine::Scene& scene = *ctx().scene;
    GM* gm = scene.FindComponent<GM>(true);
    Player* hero = scene.FindComponent<Player>(true);
    TranslationManager* translations = scene.FindComponent<TranslationManager>(true);
    engine::Input* input = ctx().input;
    engine::Camera* camera = ctx().camera;
    // With one of these missing, `links` stays empty as well, so a direct call to TapStage or
    // SwitchAuto also returns early.
    if (!gm || !hero || !translations || !input || !camera) {
        engine::LogError(
            "desktop keys: the game manager, the hero, the translations, the input or the camera is "
            "missing; the keys do nothing");
        SetEnabled(false);
        return;
    }
    links.emplace(Links{*gm, *hero, *translations, *input, *camera});
    const engine::Node& top = scene.Root();
    touchArea = top.FindDescendant("TouchArea");
    termsPanel = top.FindDescendant("TermsPanel");
    quitPanel = top.FindDescendant("QuitPanel");
    autoButton = top.FindDescendant("AutoButton");
    if (helpRoot) {
        links->translations.TranslateTexts(*helpRoot);
    }
    MatchScreenScale(helpRoot, gm->screenType);  // else the overlay covers the HUD's side columns
}

void KeyboardShortcuts::Update() {
    if (!links) {
        return;  // not started yet
    }
    const engine::Input& input = links->input;
    if (input.KeyDown(engine::KeyboardKey::F1)) {
        ToggleHelp();
    }
    if (input.KeyDown(engine::KeyboardKey::F11)) {
        ToggleFullScreen();
    }
    if (input.KeyDown(engine::KeyboardKey::Space)) {
        TapStage();
    }
    if (input.KeyDown(engine::KeyboardKey::A)) {
        SwitchAuto();
    }
}

engine::Vec2 KeyboardShortcuts::StageTapPoint() const {
    if (!links) {
        return {};
    }
    const engine::Camera& camera = links->camera;
    if (touchArea) {
        return camera.WorldToScreen(touchArea->transform.Position());
    }
    // Without a touch area the middle of the screen stands in: 1280 by 720 gives (640, 360).
    return {float(camera.ScreenWidth()) * 0.5f, float(camera.ScreenHeight()) * 0.5f};
}

bool KeyboardShortcuts::StageBlocked() const {
    if (!links) {
        // Before the links exist there is no input to ask, so the stage counts as blocked.
        return true;
    }
    // Letters typed into a field (a coupon code) are not commands.
    if (ui && ui->FocusedField()) {
        return true;
    }
    if (Shown(termsPanel) || Shown(quitPanel)) {
        return true;
    }
    // Any other panel over the stage catches a finger there, and so catches the key.
    return links->input.IsOverUi(StageTapPoint());
}

void KeyboardShortcuts::TapStage() {
    if (!links || StageBlocked()) {
        return;
    }
    links->hero.SwingForTouch();
}

void KeyboardShortcuts::SwitchAuto() {
    if (!links || StageBlocked()) {
        return;
    }
    // Through the HUD's own button when there is one, so its ring and picture follow.
    if (autoButton) {
        // The button is pressed by name, which must stay the one Start looks up.
        links->input.controls.Press("AutoButton");
        return;
    }
    links->hero.AutoTrigger();
}

void KeyboardShortcuts::ToggleHelp() {
    if (helpRoot) {
        // Flips the node's own flag, whereas HelpShown asks the hierarchy: under a hidden parent
        // the flag can be on while HelpShown is false.
        helpRoot->SetActive(!helpRoot->ActiveSelf());
    }
}

bool KeyboardShortcuts::HelpShown() const {
    return Shown(helpRoot);
}

void KeyboardShortcuts::ToggleFullScreen() {
    engine::Renderer* renderer = ctx().renderer;
    if (!renderer || renderer->IsHeadless()) {
        return;  // a headless run has no window to switch
    }
    renderer->SetFullScreen(!renderer->IsFullScreen());
}
