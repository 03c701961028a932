#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

/// A scroll view: a finger dragging anywhere over it moves its content node (vertically and/or
/// horizontally), clamped so the content never leaves a gap inside the viewport (the content's parent).
/// With `clip`, nothing beneath is drawn or hit outside its rect. A drag that starts on a button inside
/// takes over from the button once the finger has moved past the UI system's drag threshold. With
/// `inertia` a flick keeps the content gliding after the finger lifts, slowing by `decelerationRate`
/// (the share of speed kept after one second) until it stops or reaches an end.
class ScrollRect : public Component {
public:
    bool vertical = true;
    bool horizontal = false;
    bool clip = true;                     ///< limit drawing and touches beneath it to its rect
    std::string contentPath = "Content";  ///< path of the content node beneath this one
    bool inertia = true;
    float decelerationRate = 0.135f;

    /// A finger starts dragging the content.
    void BeginDrag();
    /// The finger lifts: the content glides on at the speed of the last movement.
    void EndDrag();
    /// Stops any glide.
    void StopMovement() { velocity = {}; }
    /// Speed of the glide in units per second.
    Vec2 Velocity() const { return velocity; }
    /// Moves the content while it glides.
    void Update() override;

    /// The content's rect transform, or null.
    RectTransform* Content() const;
    /// Moves the content by a finger's movement in screen pixels (clamped).
    void DragBy(Vec2 screenDelta);
    /// Brings the content back inside its limits; true when it moved.
    bool Clamp();
    /// 0 at the bottom, 1 at the top (1 when everything fits).
    float VerticalNormalizedPosition() const;
    /// Scrolls to a fraction: 1 shows the top, 0 the bottom.
    void SetVerticalNormalizedPosition(float value);
    /// 0 at the left, 1 at the right (0 when everything fits).
    float HorizontalNormalizedPosition() const;
    /// Scrolls to a fraction: 0 shows the left end, 1 the right.
    void SetHorizontalNormalizedPosition(float value);

private:
    bool Rects(UiRect& view, UiRect& content) const;
    Vec2 velocity{};
    bool dragging = false;
    std::int64_t lastDragFrame = -1;
};

}  // namespace engine
