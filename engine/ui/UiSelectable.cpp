/*
 * Keeps the press state of a touchable control and turns it into a look and events. The UI system
 * drives it: OnPointerDown and OnPointerUp bracket a press, SetPressed follows the finger in
 * between, and ApplyLook copies the state to the target graphic before drawing. OnEnable and
 * OnDisable tie the control to the UI system, so hiding it mid-press ends the press.
 */
#include "engine/ui/UiSelectable.h"

#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool UiSelectable::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at the control's own node. A group's flag is read before ignoreParentGroups
    // ends the walk, so it counts even then.
    for (const Node* n = &node(); n != nullptr; n = n->Parent()) {
        if (const auto* group = n->GetComponent<CanvasGroup>()) {
            if (!group->interactable) {
                return false;
            }
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

bool UiSelectable::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return false;
    }
    OnClick();
    return true;
}

void UiSelectable::OnPointerDown(const UiPointerEvent& /*event*/) {
    held = true;
    pressed = true;
    onPressDown.Invoke();
}

void UiSelectable::OnDrag(const UiPointerEvent& /*event*/) {}

void UiSelectable::OnPointerUp(const UiPointerEvent& /*event*/) {
    pressed = false;
    // `pressed` drops when the finger slides off, `held` does not. So a release away from the
    // control still raises onPressUp, and one after OnDisable does not.
    if (held) {
        held = false;
        onPressUp.Invoke();
    }
}

void UiSelectable::ApplyLook() {
    Node* target = targetGraphicPath.empty() ? &node() : node().Find(targetGraphicPath);
    if (target == nullptr) {
        return;
    }
    auto* graphic = target->GetComponent<UiGraphic>();
    if (graphic == nullptr) {
        return;
    }
    const bool usable = IsInteractable();
    graphic->stateTint = !usable ? disabledColor : (pressed ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<UiImage*>(graphic)) {
        image->spriteOverride = !usable ? disabledSprite : (pressed ? pressedSprite : std::string());
    }
}

void UiSelectable::OnEnable() {
    if (registerControl && ctx().ui != nullptr) {
        controlId = ctx().ui->RegisterControl(node().Name(), *this);
    }
}

void UiSelectable::OnDisable() {
    pressed = false;
    if (held) {
        held = false;
        onPressUp.Invoke();
    }
    if (ctx().ui != nullptr) {
        if (controlId != 0) {
            ctx().ui->UnregisterControl(controlId);
            controlId = 0;
        }
        ctx().ui->Forget(*this);
    }
}

}  // namespace engine
