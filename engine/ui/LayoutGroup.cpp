/*
 * Holds what the layouts share: Prepare collects the children and may resize the group, then
 * Arrange of the derived class uses BlockOffset and Place to position them. Prepare must come
 * first, as it fills the list.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Prepare(RectTransform* self, const UiRect& parentRect,
                          std::vector<RectTransform*>& children) {
    children.clear();
    for (const auto& child : node().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) {
            continue;
        }
        if (auto* rt = RectTransform::Of(*child)) {
            children.push_back(rt);
        }
    }
    // The list is already filled at this point, so a group that fits nothing still has its
    // children ready.
    if (self == nullptr || (!fitWidth && !fitHeight)) {
        return;
    }
    const UiRect current = self->ComputeRect(parentRect);
    const Vec2 need = ContentSize(children, current.Size());
    const Vec2 span = parentRect.Size().Scaled(self->anchorMax - self->anchorMin);
    if (fitWidth) {
        // ComputeRect adds sizeDelta to the anchors' span, so the span comes off: needing 500 in a
        // parent 400 wide with anchors 0 to 1 stores 100.
        self->sizeDelta.x = need.x - span.x;
    }
    if (fitHeight) {
        self->sizeDelta.y = need.y - span.y;
    }
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float w, float h) {
    child.anchorMin = {0.0f, 1.0f};
    child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = {w, h};
    // Flips y from downwards to upwards: y 20, h 40 and pivot 0.5 give -40.
    child.SetAnchoredPosition({x + child.pivot.x * w, -(y + (1.0f - child.pivot.y) * h)});
}

Vec2 LayoutGroup::BlockOffset(Vec2 block, Vec2 area) const {
    const int a = static_cast<int>(childAlignment);
    const int column = a % 3;
    const int row = a / 3;  // alignments run row by row through a 3 x 3 grid
    const float fx = float(column) * 0.5f;
    const float fy = float(row) * 0.5f;
    return {(area.x - block.x) * fx, (area.y - block.y) * fy};
}

}  // namespace engine
