#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
class UiSystem;
class UiText;
}  // namespace engine

// The built HUD's nodes by name, and the scene's panels that are not part of it. Without a HUD (a scene
// with no UI system) every look-up finds nothing and every change is skipped, so the displays keep only
// their values.
class HudView {
public:
    // The HUD on the screen: its root and the UI system that lays it out.
    struct Screen {
        engine::Node& hud;
        engine::UiSystem& ui;
    };

    // The HUD under `hudRoot`, laid out by `ui`; no HUD unless both are given.
    HudView(engine::Node* hudRoot, engine::UiSystem* ui, engine::Node& sceneRoot);

    bool HasHud() const { return screen.has_value(); }
    // The HUD's root and UI system; none without a HUD.
    const std::optional<Screen>& OnScreen() const { return screen; }
    // The HUD's root, null without a HUD.
    engine::Node* Hud() const { return screen ? &screen->hud : nullptr; }
    engine::Node* Find(std::string_view name) const;
    engine::UiText* TextOf(std::string_view name) const;
    void SetText(std::string_view name, const std::string& text) const;
    void SetActive(std::string_view name, bool on) const;
    bool IsShown(std::string_view name) const;
    // Fades a group (or a button) and sets whether it takes touches.
    void SetGroup(std::string_view name, float alpha, bool interactable) const;
    void SetButtonInteractable(std::string_view name, bool on) const;
    // A panel: in the HUD, else anywhere in the scene (panels with their own layout).
    engine::Node* Panel(std::string_view name) const;
    bool PanelShown(std::string_view name) const;
    void ShowPanel(std::string_view name, bool on) const;
    engine::Node& SceneRoot() const { return scene; }

private:
    std::optional<Screen> screen;
    engine::Node& scene;
};
