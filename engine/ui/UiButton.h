#pragma once

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

/// A control that fires `onClick` when a finger goes down and comes up over it (or a script presses
/// it) while it is interactable. A finger that slides off before lifting does not click.
class UiButton : public UiSelectable {
public:
    /// Raised once per click.
    Event<> onClick;

    /// Fires onClick.
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace engine
