#include "engine/ui/ControlListing.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool HasOwnCanvas(const Node& node) {
    const Canvas* canvas = node.GetComponent<Canvas>();
    return canvas != nullptr && canvas->Enabled();
}

// The control a finger going down on `hit` would press: the first enabled selectable from the hit node
// up to its canvas, as a touch-down picks it.
UiSelectable* PressedBy(const UiGraphic& hit) {
    for (const Node* n = &hit.node(); n != nullptr; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (auto* s = dynamic_cast<UiSelectable*>(c.get()); s != nullptr && s->IsActiveAndEnabled()) {
                return s;
            }
        }
        if (HasOwnCanvas(*n)) {
            break;
        }
    }
    return nullptr;
}

void Walk(UiSystem& ui, Node& node, bool canvasRoot, std::vector<ReachableControl>& out) {
    if (!node.ActiveSelf() || node.IsDestroyed() || (!canvasRoot && HasOwnCanvas(node))) {
        return;  // hidden, or a nested canvas that comes in its own turn
    }
    const RectTransform* rt = RectTransform::Of(node);
    if (rt != nullptr) {
        for (const auto& c : node.Components()) {
            auto* s = dynamic_cast<UiSelectable*>(c.get());
            if (s == nullptr || !s->registerControl || !s->IsActiveAndEnabled() || !s->IsInteractable()) {
                continue;
            }
            const ScreenRect rect = rt->ScreenRectangle();
            const Vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
            const UiGraphic* hit = ui.Raycast(centre);
            if (hit != nullptr && PressedBy(*hit) == s) {
                out.push_back(ReachableControl{node.Name(), rect});
            }
            break;
        }
    }
    for (const auto& child : node.Children()) {
        Walk(ui, *child, false, out);
    }
}

}  // namespace

std::vector<ReachableControl> ControlListing::Reachable(UiSystem& ui) {
    std::vector<ReachableControl> out;
    ui.EnsureLayout();
    // A copy: ray casts may sort the canvases again.
    const std::vector<Canvas*> canvases = ui.Canvases();
    for (Canvas* canvas : canvases) {
        if (canvas->IsActiveAndEnabled()) {
            Walk(ui, canvas->node(), true, out);
        }
    }
    return out;
}

}  // namespace engine
