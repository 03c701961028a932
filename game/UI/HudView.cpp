/*
 * Looks HUD nodes up by name and changes their text, visibility, fade and touch state. No found
 * node is kept: each look-up searches the tree afresh, and a name that finds nothing gives null or
 * false or leaves everything as it was. The panel methods fall back to the whole scene when the
 * HUD has no match, while the others stay inside the HUD.
 */
#include "UI/HudView.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

HudView::HudView(engine::Node* hudRoot, engine::UiSystem* ui, engine::Node& sceneRoot) : scene(sceneRoot) {
    if (hudRoot && ui) {
        screen.emplace(Screen{*hudRoot, *ui});
    }
}

engine::Node* HudView::Find(std::string_view name) const {
    return screen ? screen->hud.FindDescendant(name) : nullptr;
}

engine::UiText* HudView::TextOf(std::string_view name) const {
    engine::Node* n = Find(name);
    return n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
}

void HudView::SetText(std::string_view name, const std::string& text) const {
    if (engine::UiText* t = TextOf(name)) {
        t->text = text;
    }
}

void HudView::SetActive(std::string_view name, bool on) const {
    if (engine::Node* n = Find(name)) {
        n->SetActive(on);
    }
}

bool HudView::IsShown(std::string_view name) const {
    engine::Node* n = Find(name);
    return n != nullptr && n->ActiveInHierarchy();
}

void HudView::SetGroup(std::string_view name, float alpha, bool interactable) const {
    engine::Node* n = Find(name);
    if (n == nullptr) {
        return;
    }
    if (auto* g = n->GetComponent<engine::CanvasGroup>()) {
        g->alpha = alpha;
        g->interactable = interactable;
        // A fading group goes on blocking raycasts while it can still be seen: alpha 0.5 with
        // interactable false blocks, and only alpha 0 with interactable false lets them through.
        g->blocksRaycasts = interactable || alpha > 0.0f;
    }
    // Not an alternative to the group above: a node with both components gets both set.
    if (auto* b = n->GetComponent<engine::UiButton>()) {
        b->interactable = interactable;
    }
}

void HudView::SetButtonInteractable(std::string_view name, bool on) const {
    if (engine::Node* n = Find(name)) {
        if (auto* b = n->GetComponent<engine::UiButton>()) {
            b->interactable = on;
        }
    }
}

engine::Node* HudView::Panel(std::string_view name) const {
    if (engine::Node* n = Find(name)) {
        return n;
    }
    // Reached only when the HUD has no such name, so a HUD node wins over a scene node of the same
    // name.
    return scene.FindDescendant(name);
}

bool HudView::PanelShown(std::string_view name) const {
    engine::Node* n = Panel(name);
    return n != nullptr && n->ActiveInHierarchy();
}

void HudView::ShowPanel(std::string_view name, bool on) const {
    if (engine::Node* n = Panel(name)) {
        n->SetActive(on);
    }
}
