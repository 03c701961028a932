#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {

class UiGraphic;

/// One finger's event as a control sees it, in screen pixels (y down).
struct UiPointerEvent {
    std::int64_t fingerId = 0;
    Vec2 position{};       ///< where the finger is now
    Vec2 pressPosition{};  ///< where it went down
    Vec2 delta{};          ///< movement since the last event
};

/// Base of the controls a finger can press (button, toggle, slider, input field). It shows a normal,
/// pressed or disabled look on its target graphic (a tint, and a picture when one is given), and while
/// active it is registered under its node's name so that scripts can `press NAME`.
class UiSelectable : public Component {
public:
    bool interactable = true;  ///< false: ignores touches and presses, shows the disabled look
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string pressedSprite;      ///< picture while pressed (empty: keep the image's own)
    std::string disabledSprite;     ///< picture while not interactable (empty: keep the image's own)
    std::string targetGraphicPath;  ///< child path of the graphic that shows the look; "" = this node
    bool registerControl = true;    ///< false: not reachable by `press NAME`

    /// Raised when a finger goes down on it while interactable (repeat-while-held buttons start here).
    Event<> onPressDown;
    /// Raised when that finger lifts, slides into a scroll view or the control is hidden.
    Event<> onPressUp;

    /// Own flag and every canvas group above it interactable.
    bool IsInteractable() const;
    /// True while a finger holds it down over it.
    bool IsPressed() const { return pressed; }
    /// Acts as if tapped (scripts' `press NAME`); false when it cannot act now.
    bool Press();

    /// A finger went down on it.
    virtual void OnPointerDown(const UiPointerEvent& event);
    /// A finger that went down on it moved (only for controls that take drags).
    virtual void OnDrag(const UiPointerEvent& event);
    /// The finger lifted or was taken over by a scroll view.
    virtual void OnPointerUp(const UiPointerEvent& event);
    /// A finger went down and came up over it while interactable.
    virtual void OnClick() {}
    /// True for controls that follow the finger (a slider) instead of clicking.
    virtual bool TakesDrag() const { return false; }

    /// Shows the pressed look or not (the UI system follows the finger).
    void SetPressed(bool value) { pressed = value; }
    /// Puts the current look on the target graphic (called before drawing).
    void ApplyLook();

    /// Registers the control by name.
    void OnEnable() override;
    /// Unregisters and lets go of any finger.
    void OnDisable() override;

private:
    std::uint64_t controlId = 0;
    bool pressed = false;
    bool held = false;  // a finger went down and has not lifted
};

}  // namespace engine
