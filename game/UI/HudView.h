#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
class UiText;
}  // namespace engine

// The built HUD's nodes by name, and the scene's panels that are not part of it. Without a HUD (a scene
// with no UI system) every look-up finds nothing and every change is skipped, so the displays keep only
// their values.
class HudView {
public:
    HudView(engine::Node* hudRoot, engine::Node& sceneRoot) : hud(hudRoot), scene(sceneRoot) {}

    bool HasHud() const { return hud != nullptr; }
    // The HUD's root, null without a HUD.
    engine::Node* Hud() const { return hud; }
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
    engine::Node* hud;
    engine::Node& scene;
};
