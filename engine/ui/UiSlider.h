#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

/// Which way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between `minValue` and `maxValue` shown by a fill (its rect's anchor follows the value, or its
/// image's fill amount when the image has a fill method) and set by dragging when interactable.
class UiSlider : public UiSelectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;  ///< values are rounded to whole numbers
    SliderDirection direction = SliderDirection::LeftToRight;
    std::string fillPath = "Fill";  ///< child that shows the value ("" for none)
    std::string handlePath;         ///< child placed at the value ("" for none)
    /// Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    UiSlider() { registerControl = false; }

    /// The value, in minValue..maxValue.
    float Value() const { return value; }
    /// Sets the value (clamped, rounded when whole); raises onValueChanged when it changes.
    void SetValue(float wanted);
    /// Sets the value quietly.
    void SetValueWithoutNotify(float wanted);
    /// The value as a fraction 0..1 of the range (0 when the range is empty).
    float NormalizedValue() const;
    /// Sets the value from a fraction 0..1 of the range.
    void SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

    /// Puts the fill and handle where the value is (the layout pass calls it).
    void UpdateVisuals();

    /// Jumps to the finger.
    void OnPointerDown(const UiPointerEvent& event) override;
    /// Follows the finger.
    void OnDrag(const UiPointerEvent& event) override;
    /// Sliders follow the finger.
    bool TakesDrag() const override { return true; }

private:
    float Clamped(float wanted) const;
    void FollowPointer(Vec2 screenPoint);
    float value = 0.0f;
};

}  // namespace engine
