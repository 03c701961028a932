/*
 * Scrolls by writing the content's anchored position and then pulling it back inside the viewport,
 * so no scroll offset is stored apart from the node's own position. Dragging and gliding share
 * this path: both move first and let Clamp correct the result. A gesture runs BeginDrag, DragBy
 * for each movement, then EndDrag, which leaves behind the velocity that Update spends frame by
 * frame. The normalized positions are worked out from the same two rects that Clamp compares.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameClock.h"
#include "engine/scene/Context.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::Content() const {
    Node* n = node().Find(contentPath);
    return n != nullptr ? n->GetComponent<RectTransform>() : nullptr;
}

// Fills both rects in the viewport's units, or returns false when the content or a viewport rect
// is missing. The viewport is the content's parent, with this node's own rect as the fallback.
bool ScrollRect::Rects(UiRect& view, UiRect& content) const {
    RectTransform* c = Content();
    if (c == nullptr) {
        return false;
    }
    const Node* parent = c->node().Parent();
    const RectTransform* viewRt = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (viewRt == nullptr) {
        viewRt = node().GetComponent<RectTransform>();
    }
    if (viewRt == nullptr) {
        return false;
    }
    view = viewRt->Rect();
    // Computed from the current anchored position, not read from the last layout, so Clamp sees a
    // move made just before it in the same frame.
    content = c->ComputeRect(view);
    return true;
}

bool ScrollRect::Clamp() {
    UiRect view;
    UiRect content;
    if (!Rects(view, content)) {
        return false;
    }
    Vec2 shift{};
    if (vertical) {
        // Short content sits at the top; long content never leaves a gap above it.
        if (content.Height() <= view.Height() || content.yMax < view.yMax) {
            shift.y = view.yMax - content.yMax;
        } else if (content.yMin > view.yMin) {
            // With a view of 0 to 100 and content from 50 to 350, the shift is -50, which brings
            // the bottom edges together.
            shift.y = view.yMin - content.yMin;
        }
    }
    if (horizontal) {
        if (content.Width() <= view.Width() || content.xMin > view.xMin) {
            shift.x = view.xMin - content.xMin;
        } else if (content.xMax < view.xMax) {
            shift.x = view.xMax - content.xMax;
        }
    }
    // Sub-pixel differences are float noise from the anchor maths, not a move.
    if (std::abs(shift.x) < 1e-3f && std::abs(shift.y) < 1e-3f) {
        return false;
    }
    RectTransform* c = Content();
    c->SetAnchoredPosition(c->AnchoredPosition() + shift);
    return true;
}

void ScrollRect::DragBy(Vec2 screenDelta) {
    RectTransform* c = Content();
    const auto* own = node().GetComponent<RectTransform>();
    if (c == nullptr || own == nullptr) {
        return;
    }
    // Screen pixels become canvas units: at a scale of 2, a 10-pixel drag moves the content 5
    // units. A zero scale leaves that axis still.
    const Vec2 s = own->Mapping().scale;
    Vec2 move{};
    if (horizontal && s.x != 0.0f) {
        move.x = screenDelta.x / s.x;
    }
    if (vertical && s.y != 0.0f) {
        move.y = -screenDelta.y / s.y;  // the screen's y grows downwards
    }
    c->SetAnchoredPosition(c->AnchoredPosition() + move);
    Clamp();
    const FrameClock& clock = ctx().clock;
    const float dt = clock.UnscaledDeltaTime();
    if (dragging && dt > 0.0f) {
        velocity = move / dt;
        lastDragFrame = clock.FrameCount();
    }
}

void ScrollRect::BeginDrag() {
    dragging = true;
    velocity = {};
}

void ScrollRect::EndDrag() {
    // Movement in frame 10 still throws when the finger lifts in frame 11, but not in frame 12.
    dragging = false;
    // A finger held still before lifting throws nothing.
    if (!inertia || ctx().clock.FrameCount() - lastDragFrame > 1) {
        velocity = {};
    }
}

void ScrollRect::Update() {
    if (dragging || (velocity.x == 0.0f && velocity.y == 0.0f)) {
        return;
    }
    RectTransform* c = Content();
    const float dt = ctx().clock.UnscaledDeltaTime();
    if (c == nullptr || dt <= 0.0f) {
        return;
    }
    const Vec2 before = c->AnchoredPosition();
    const Vec2 wanted = before + velocity * dt;
    c->SetAnchoredPosition(wanted);
    // Clamp writes only when it corrects something, so a position that differs from the wanted one
    // means an end was reached.
    Clamp();
    const Vec2 after = c->AnchoredPosition();
    // Reaching an end stops the glide along that axis.
    if (after.x != wanted.x) {
        velocity.x = 0.0f;
    }
    if (after.y != wanted.y) {
        velocity.y = 0.0f;
    }
    // Raising the rate to the power of dt makes the slowdown independent of frame rate: at 0.135,
    // a speed of 1000 falls to 135 after one second, however many frames that took.
    velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Exponential decay only creeps towards zero, so the glide is cut off below one unit per
    // second.
    if (velocity.Length() < 1.0f) {
        velocity = {};
    }
}

float ScrollRect::VerticalNormalizedPosition() const {
    UiRect view;
    UiRect content;
    if (!Rects(view, content) || content.Height() <= view.Height()) {
        return 1.0f;
    }
    // Content 300 high in a view of 100 with 50 units above the top gives 50 / 200 = 0.25,
    // returned as 0.75.
    return std::clamp((content.yMax - view.yMax) / (content.Height() - view.Height()), 0.0f, 1.0f) * -1.0f +
           1.0f;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    UiRect view;
    UiRect content;
    if (!Rects(view, content)) {
        return;
    }
    const float range = std::max(0.0f, content.Height() - view.Height());
    // A leftover glide would carry the content away from the requested place.
    velocity = {};
    const float wantTop = view.yMax + (1.0f - std::clamp(value, 0.0f, 1.0f)) * range;
    RectTransform* c = Content();
    c->SetAnchoredPosition(c->AnchoredPosition() + Vec2{0.0f, wantTop - content.yMax});
}

float ScrollRect::HorizontalNormalizedPosition() const {
    UiRect view;
    UiRect content;
    if (!Rects(view, content) || content.Width() <= view.Width()) {
        return 0.0f;
    }
    return std::clamp((view.xMin - content.xMin) / (content.Width() - view.Width()), 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    UiRect view;
    UiRect content;
    if (!Rects(view, content)) {
        return;
    }
    const float range = std::max(0.0f, content.Width() - view.Width());
    velocity = {};
    const float wantLeft = view.xMin - std::clamp(value, 0.0f, 1.0f) * range;
    RectTransform* c = Content();
    c->SetAnchoredPosition(c->AnchoredPosition() + Vec2{wantLeft - content.xMin, 0.0f});
}

}  // namespace engine
