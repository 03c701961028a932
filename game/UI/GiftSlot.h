#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Types/GiftType.h"
#include "Types/ScreenType.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiImage;
class UiText;
}  // namespace engine

// One cell of the gift panel's grid: an axe's tier frame, icon, name and grade letters. Built from
// content/ui/gift_slot.json; its cell stays in the grid while a box is shown and its body appears when
// its item is shown.
class GiftSlot : public engine::Component {
public:
    struct FontSizes {
        float name = 20.0f;
        float grade = 28.0f;
    };

    // Finds the cell's nodes once, when the panel builds it; false (logged) when its layout lacks one: the
    // cell then stays idle.
    bool FindParts();

    // Fills the slot: frame, icon scaled by iconSizeVector, name in its tier colour, grade letters.
    void DisplaySlot(const std::string& slot, const std::string& icon, const std::string& cnt,
                     const std::string& grade, engine::Vec2 iconSizeVector, GiftType gt,
                     engine::Color cntColor, ScreenType screenType);
    // Shows or hides what the slot holds (its cell stays).
    void ShowBody(bool on);
    bool BodyShown() const;

    // The name and grade sizes for a box kind on a screen type.
    static FontSizes FontSizesFor(GiftType gt, ScreenType screenType);

private:
    struct Parts {
        engine::Node& body;
        engine::UiText& countText;
        engine::UiText& gradeText;
        engine::UiImage& slotImg;
        engine::UiImage& iconImg;
        engine::Node& tr;
    };
    std::optional<Parts> parts;  // none until found, or when the cell's layout lacks a node
};
