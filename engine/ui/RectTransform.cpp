#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 RectTransform::AnchoredPosition() const {
    return transform().localPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    transform().localPosition = value;
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    const Node* parent = node().Parent();
    const RectTransform* parentRt = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (parentRt == nullptr) {
        return;
    }
    const UiRect& parentRect = parentRt->Rect();
    const Vec2 target = parentRt->Mapping().FromScreen(screenPoint);
    const Vec2 a0 = parentRect.PointAt(anchorMin);
    const Vec2 a1 = parentRect.PointAt(anchorMax);
    SetAnchoredPosition(target - (a0 + (a1 - a0).Scaled(pivot)));
}

void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

UiRect RectTransform::ComputeRect(const UiRect& parentRect) const {
    const Vec2 a0 = parentRect.PointAt(anchorMin);
    const Vec2 a1 = parentRect.PointAt(anchorMax);
    const Vec2 size = (a1 - a0) + sizeDelta;
    const Vec2 pivotPoint = a0 + (a1 - a0).Scaled(pivot) + AnchoredPosition();
    const Vec2 min = pivotPoint - size.Scaled(pivot);
    return {min.x, min.y, min.x + size.x, min.y + size.y};
}

}  // namespace engine
