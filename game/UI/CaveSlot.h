#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiButton;
class UiText;
}  // namespace engine

class CavePanelUI;

// Where a cave map stands for the player: cleared for good, open to enter, or locked (by the grade, or
// because an earlier map is not cleared yet).
enum class CaveMapState { CLEARED, OPEN, LOCKED_GRADE, LOCKED_ORDER };

// One map of the cave panel's grid: its number, its cover and lock while locked, its cleared mark, and
// the cursor frame when it is the map chosen. Built from content/ui/cave_slot.json; a tap chooses it.
class CaveSlot : public engine::Component {
public:
    // Map `map` of the player's record: cleared when its clear count is above 0; otherwise open when the
    // cave cursor stands on it and the grade reaches `gradeNeeded`.
    static CaveMapState StateOf(int32_t map, bool cleared, int32_t cursor, int32_t grade,
                                int32_t gradeNeeded);

    // Finds the slot's nodes and gives it its map; false (logged once by the caller) when one is missing.
    bool SetIndex(int32_t newIndex, CavePanelUI& panel);
    // Redraws the cover, lock, cleared mark and cursor for this state.
    void DisplaySlots(CaveMapState state, bool chosen);

    int32_t index = 0;
    CaveMapState shown = CaveMapState::LOCKED_GRADE;

private:
    struct Parts {
        engine::Node& cursor;
        engine::Node& cover;
        engine::Node& lock;
        engine::Node& clear;
        engine::UiText& number;
    };
    std::optional<Parts> parts;
};
