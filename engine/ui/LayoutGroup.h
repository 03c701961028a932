#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

/// Where a layout group puts its block of children inside its padded rect.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Space kept free inside a layout group's rect, in units.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Base of the layouts that place their active children (those with a RectTransform). Placed children
/// are anchored at the group's upper-left corner; their size is their sizeDelta unless the group controls
/// it. With fitWidth / fitHeight the group's own size follows its content (a scroll view's content).
/// The UI system's layout pass runs it before the children are laid out.
class LayoutGroup : public Component {
public:
    LayoutPadding padding{};
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool fitWidth = false;   ///< the group's width follows its content
    bool fitHeight = false;  ///< the group's height follows its content

    /// The size in units the children need, padding included, for a rect of this size.
    virtual Vec2 ContentSize(const std::vector<RectTransform*>& children, Vec2 rectSize) const = 0;
    /// Places the children inside the rect (the group's own rect, in units).
    virtual void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) = 0;

    /// Collects the children and fits the group's own size (when it has a rect) for Arrange; `children` is
    /// reused.
    void Prepare(RectTransform* self, const UiRect& parentRect, std::vector<RectTransform*>& children);

protected:
    /// Puts a child's top-left corner at (x, y) units from the rect's top-left (y downwards), sized w x h.
    static void Place(RectTransform& child, float x, float y, float w, float h);
    /// Offset of a block of this size inside the padded area along x (0 left) and y (0 top).
    Vec2 BlockOffset(Vec2 block, Vec2 area) const;
};

}  // namespace engine
