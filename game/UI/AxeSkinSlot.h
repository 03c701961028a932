#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}  // namespace engine

class AxePanelUI;
struct AxeLinks;

// One cell of the axe panel's look grid: grade `skinSlotNumber` - 1's icon. Choosing it shows that grade's
// axe in the hero's hand while the equipped grade still deals the damage. Shown only while an axe of its
// grade is held; framed while it is the chosen look.
class AxeSkinSlot : public engine::Component {
public:
    // False (logged) when the cell's layout lacks a node: the cell then stays idle.
    bool DisplaySlotOnce(const std::string& axeIconSprite, int32_t nIndex, AxePanelUI& apu,
                         const AxeLinks& links);
    void DisplayFrame();
    void SetAxeSkin();

    int32_t skinSlotNumber = 0;

private:
    struct Parts {
        const AxeLinks& links;
        AxePanelUI& panel;
        engine::Node& selectFrame;
    };
    std::optional<Parts> parts;  // none until bound, or when the cell's layout lacks a node
};
