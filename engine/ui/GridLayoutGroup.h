#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// How a grid decides its number of columns.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Children in cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  ///< columns or rows for the fixed constraints

    /// Columns and rows for this many children in a rect of this size.
    void GridShape(int count, Vec2 rectSize, int& columns, int& rows) const;
    /// Size of the grid with padding.
    Vec2 ContentSize(const std::vector<RectTransform*>& children, Vec2 rectSize) const override;
    /// Places the children in their cells.
    void Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) override;
};

}  // namespace engine
