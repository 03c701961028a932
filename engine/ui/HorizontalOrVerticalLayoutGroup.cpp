/*
 * Lays children out in one line, with IsVertical choosing which axis runs along it. ContentSize
 * measures the line for fitting the group; Arrange works out the final sizes, aligns the whole
 * line along its axis and aligns each child separately across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 HorizontalOrVerticalLayoutGroup::ContentSize(const std::vector<RectTransform*>& children,
                                                  Vec2 rectSize) const {
    const bool v = IsVertical();
    // The size is unsigned, so an empty list must not reach the subtraction, which would wrap to a
    // huge number.
    const float gaps = children.empty() ? 0.0f : spacing * float(children.size() - 1);
    float along = 0.0f;
    float across = 0.0f;
    for (const RectTransform* c : children) {
        along += v ? c->sizeDelta.y : c->sizeDelta.x;
        across = std::max(across, v ? c->sizeDelta.x : c->sizeDelta.y);
    }
    const bool controlAlong = v ? childControlHeight : childControlWidth;
    if (controlAlong) {
        // Controlled children take what the rect offers, so their own sizes drop out. The gaps
        // removed here return below: width 300 with padding 10 on both sides and gaps of 20 gives
        // 260 + 20 + 20 = 300, the rect's own width.
        along = (v ? rectSize.y - padding.top - padding.bottom : rectSize.x - padding.left - padding.right) -
                gaps;
    }
    along += gaps;
    return v ? Vec2{across + padding.left + padding.right, along + padding.top + padding.bottom}
             : Vec2{along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children,
                                              const UiRect& rect) {
    if (children.empty()) {
        return;
    }
    const bool v = IsVertical();
    const Vec2 area{rect.Width() - padding.left - padding.right,
                    rect.Height() - padding.top - padding.bottom};
    const float gaps = spacing * float(children.size() - 1);
    // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each. The clamp gives
    // zero sizes, not negative ones, when the gaps alone exceed the area.
    const float shared = std::max(0.0f, ((v ? area.y : area.x) - gaps) / float(children.size()));
    // Both passes below take sizes from here, so the measured block matches what is placed. An
    // axis without control keeps the child's sizeDelta.
    const auto sizeOf = [&](const RectTransform* c) {
        Vec2 s = c->sizeDelta;
        if (childControlWidth) {
            s.x = v ? area.x : shared;
        }
        if (childControlHeight) {
            s.y = v ? shared : area.y;
        }
        return s;
    };
    Vec2 block{};
    for (const RectTransform* c : children) {
        const Vec2 s = sizeOf(c);
        if (v) {
            block.y += s.y;
            block.x = std::max(block.x, s.x);
        } else {
            block.x += s.x;
            block.y = std::max(block.y, s.y);
        }
    }
    if (v) {
        block.y += gaps;
    } else {
        block.x += gaps;
    }
    const Vec2 start = BlockOffset(block, area);
    const int a = static_cast<int>(childAlignment);
    const int column = a % 3;
    const int row = a / 3;  // alignments run row by row through a 3 x 3 grid
    // The fraction is 0, 0.5 or 1. In a row aligned MiddleLeft (value 3, row 1) it is 0.5, so a
    // child 40 high in an area of 100 starts 30 down.
    const float crossFraction = float(v ? column : row) * 0.5f;
    float cursor = v ? start.y : start.x;
    for (RectTransform* c : children) {
        const Vec2 s = sizeOf(c);
        if (v) {
            const float x = (area.x - s.x) * crossFraction;
            Place(*c, padding.left + x, padding.top + cursor, s.x, s.y);
            cursor += s.y + spacing;
        } else {
            const float y = (area.y - s.y) * crossFraction;
            Place(*c, padding.left + cursor, padding.top + y, s.x, s.y);
            cursor += s.x + spacing;
        }
    }
}

}  // namespace engine
