/*
 * Decides how a cave map stands for the player and draws that state on one cell of the grid.
 * SetIndex must succeed before drawing has any effect: it finds the nodes and ties taps to the
 * panel, while DisplaySlots only switches those nodes on and off.
 */
#include "UI/CaveSlot.h"

#include <string>

#include "UI/CavePanelUI.h"
#include "UI/LayoutParts.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

CaveMapState CaveSlot::StateOf(int32_t map, bool cleared, int32_t cursor, int32_t grade,
                               int32_t gradeNeeded) {
    if (cleared) {
        return CaveMapState::CLEARED;
    }
    // Order is tested before grade: with the cursor on map 2, map 3 is LOCKED_ORDER even when the
    // grade would reach its lock.
    if (cursor != map) {
        return CaveMapState::LOCKED_ORDER;
    }
    return grade >= gradeNeeded ? CaveMapState::OPEN : CaveMapState::LOCKED_GRADE;
}

bool CaveSlot::SetIndex(int32_t newIndex, CavePanelUI& panel) {
    index = newIndex;
    const std::string n = std::to_string(newIndex);
    LayoutParts find(node(), "cave map", "ui/cave_slot.json");
    engine::Node* cursor = find.Node("CaveMapCursor" + n);
    engine::Node* cover = find.Node("CaveMapCover" + n);
    engine::Node* lock = find.Node("CaveMapLock" + n);
    engine::Node* clear = find.Node("CaveMapClear" + n);
    auto* number = find.Get<engine::UiText>("CaveMapNumber" + n);
    auto* button = find.Own<engine::UiButton>();
    if (!find.Complete()) {
        return false;
    }
    parts.emplace(Parts{*cursor, *cover, *lock, *clear, *number});
    number->text = std::to_string(newIndex + 1);  // players count maps from 1
    // The handler keeps a reference to the panel, so the panel must outlive this button.
    button->onClick.Subscribe([&panel, newIndex] { panel.ChooseMap(newIndex); });
    return true;
}

void CaveSlot::DisplaySlots(CaveMapState state, bool chosen) {
    shown = state;
    if (!parts) {
        return;
    }
    const bool locked = state == CaveMapState::LOCKED_GRADE || state == CaveMapState::LOCKED_ORDER;
    parts->cover.SetActive(locked);
    parts->lock.SetActive(locked);
    parts->clear.SetActive(state == CaveMapState::CLEARED);
    parts->cursor.SetActive(chosen);
}
