/*
 * Keeps a toggle's state and its graphic in step.
 */
#include "engine/ui/UiToggle.h"

#include "engine/scene/Node.h"

namespace engine {

void UiToggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    SetIsOnWithoutNotify(value);
    // Raised last, so listeners already find the new state stored and the graphic updated.
    onValueChanged.Invoke(value);
}

void UiToggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowGraphic();
}

void UiToggle::ShowGraphic() {
    if (graphicPath.empty()) {
        return;
    }
    if (Node* graphic = node().Find(graphicPath)) {
        graphic->SetActive(isOn);
    }
}

}  // namespace engine
