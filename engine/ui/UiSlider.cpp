/*
 * Maps a number between two limits to the anchors or fill amount of child nodes, and a finger
 * position back to the number. Finger events go through FollowPointer to SetNormalizedValue and on
 * to SetValue, which clamps, updates the visuals and notifies. Both ways share a fraction 0..1
 * with 0 at the minValue end, flipped for the right-to-left and top-to-bottom directions.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

// The limits may be set in either order, but std::clamp needs lo <= hi. NaN becomes the lower
// limit, since comparisons with it are false and the clamp would let it through.
float UiSlider::Clamped(float wanted) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = std::isnan(wanted) ? lo : std::clamp(wanted, lo, hi);
    if (wholeNumbers) {
        v = std::round(v);
    }
    return v;
}

void UiSlider::SetValue(float wanted) {
    const float v = Clamped(wanted);
    if (v == value) {
        return;
    }
    // Stored before the event, so a listener sees the new value, and setting the same one again
    // from there stops at the test above.
    value = v;
    UpdateVisuals();
    onValueChanged.Invoke(v);
}

void UiSlider::SetValueWithoutNotify(float wanted) {
    value = Clamped(wanted);
    UpdateVisuals();
}

// Also works with swapped limits: with minValue 10 and maxValue 0, a value of 2.5 gives (2.5 - 10)
// / -10 = 0.75.
float UiSlider::NormalizedValue() const {
    const float range = maxValue - minValue;
    if (range == 0.0f) {
        return 0.0f;
    }
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void UiSlider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (Node* fill = fillPath.empty() ? nullptr : node().Find(fillPath)) {
        auto* image = fill->GetComponent<UiImage>();
        if (image != nullptr && image->fillMethod != FillMethod::None) {
            image->fillAmount = t;
        } else if (auto* rt = fill->GetComponent<RectTransform>()) {
            // At 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed; the other axis
            // keeps its anchors.
            if (horizontal) {
                rt->anchorMin.x = reversed ? 1.0f - t : 0.0f;
                rt->anchorMax.x = reversed ? 1.0f : t;
            } else {
                rt->anchorMin.y = reversed ? 1.0f - t : 0.0f;
                rt->anchorMax.y = reversed ? 1.0f : t;
            }
        }
    }
    if (Node* handle = handlePath.empty() ? nullptr : node().Find(handlePath)) {
        if (auto* rt = handle->GetComponent<RectTransform>()) {
            const float at = reversed ? 1.0f - t : t;
            if (horizontal) {
                rt->anchorMin.x = at;
                rt->anchorMax.x = at;
            } else {
                rt->anchorMin.y = at;
                rt->anchorMax.y = at;
            }
        }
    }
}

void UiSlider::FollowPointer(Vec2 screenPoint) {
    const auto* rt = node().GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const Vec2 local = rt->Mapping().FromScreen(screenPoint);
    const UiRect& r = rt->Rect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float span = horizontal ? r.Width() : r.Height();
    if (span <= 0.0f) {
        return;
    }
    // For a rect from 100 to 300, a finger at local 250 gives 0.75, or 0.25 when reversed. Past
    // the ends it sticks to the limit.
    float t = horizontal ? (local.x - r.xMin) / span : (local.y - r.yMin) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void UiSlider::OnPointerDown(const UiPointerEvent& event) {
    UiSelectable::OnPointerDown(event);
    FollowPointer(event.position);
}

void UiSlider::OnDrag(const UiPointerEvent& event) {
    FollowPointer(event.position);
}

}  // namespace engine
