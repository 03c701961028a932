#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in one row or one column, `spacing` apart. Controlling a child's size along the line
/// shares the free length equally; across the line it fills the padded rect.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

    /// Size of the row or column with padding.
    Vec2 ContentSize(const std::vector<RectTransform*>& children, Vec2 rectSize) const override;
    /// Places the children along the line.
    void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) override;

protected:
    /// True for a column.
    virtual bool IsVertical() const = 0;
};

}  // namespace engine
