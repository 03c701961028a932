#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

/// An on/off control: a click flips it. The graphic node (a check mark) is shown only while on.
class UiToggle : public UiSelectable {
public:
    std::string graphicPath = "Checkmark";  ///< child shown while on ("" for none)
    /// Raised with the new state whenever it changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    /// True while on.
    bool IsOn() const { return isOn; }
    /// Sets the state; raises onValueChanged when it changes.
    void SetIsOn(bool value);
    /// Sets the state quietly (drawing from the saved state).
    void SetIsOnWithoutNotify(bool value);
    /// Flips the state.
    void OnClick() override { SetIsOn(!isOn); }
    /// Shows or hides the graphic to match.
    void Awake() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn = false;
};

}  // namespace engine
