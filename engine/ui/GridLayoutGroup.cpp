/*
 * Sizes and fills a grid of equal cells. GridShape turns a child count and a rect size into
 * columns and rows, and both ContentSize and Arrange go through it, so the measured size and the
 * placement follow the same rule. Arrange then shifts the block of cells by the alignment and
 * walks the children in order.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::GridShape(int count, Vec2 rectSize, int& columns, int& rows) const {
    // A negative count becomes 0 and a constraint below 1 becomes 1, so the divisions below have
    // no zero divisor.
    const int n = std::max(count, 0);
    const int fixed = std::max(constraintCount, 1);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
            rows = (n + columns - 1) / columns;
            break;
        case GridConstraint::FixedRowCount:
            rows = fixed;
            columns = (n + rows - 1) / rows;
            break;
        case GridConstraint::Flexible: {
            const float width = rectSize.x - padding.left - padding.right;
            const float step = cellSize.x + spacing.x;
            // N columns have only N - 1 gaps, so one spacing is added before dividing: width 320,
            // cell 100, spacing 10 give 330 / 110 = 3. The small term keeps a column that float
            // rounding would otherwise lose.
            columns = step > 0.0f ? std::max(1, int(std::floor((width + spacing.x) / step + 1e-4f))) : 1;
            columns = std::min(columns, std::max(n, 1));
            rows = (n + columns - 1) / columns;
            break;
        }
    }
}

Vec2 GridLayoutGroup::ContentSize(const std::vector<RectTransform*>& children, Vec2 rectSize) const {
    int columns = 1;
    int rows = 0;
    GridShape(int(children.size()), rectSize, columns, rows);
    const float w = float(columns) * cellSize.x + float(std::max(columns - 1, 0)) * spacing.x;
    const float h = float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, const UiRect& rect) {
    if (children.empty()) {
        return;
    }
    int columns = 1;
    int rows = 0;
    GridShape(int(children.size()), rect.Size(), columns, rows);
    // A short last row still lines up with the full rows above it.
    const int usedColumns = std::min(columns, int(children.size()));
    const Vec2 block{float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x,
                     float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
    const Vec2 area{rect.Width() - padding.left - padding.right,
                    rect.Height() - padding.top - padding.bottom};
    const Vec2 start = BlockOffset(block, area);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A fixed row count still fills along the rows: 5 children in 2 rows make 3 columns, so
        // index 4 lands in column 1, row 1.
        const int col = int(i) % columns;
        const int row = int(i) / columns;
        Place(*children[i], padding.left + start.x + float(col) * (cellSize.x + spacing.x),
              padding.top + start.y + float(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
