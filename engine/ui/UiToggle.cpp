/*
 * Stores the on/off state and matches the graphic to it before listeners are told, so a handler
 * that reads the toggle sees the new state.
 */
#include "engine/ui/UiToggle.h"

#include "engine/scene/Node.h"

namespace engine {

void UiToggle::SetIsOn(bool value) {
    if (value == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void UiToggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void UiToggle::ShowGraphic() {
    if (graphicPath.empty()) {
        return;
    }
    if (Node* graphic = node().Find(graphicPath)) {
        graphic->SetActive(isOn_);
    }
}

}  // namespace engine
