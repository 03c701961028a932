#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}  // namespace engine

class AxePanelUI;

// One cell of the axe panel's look grid: grade `skinSlotNumber` - 1's icon. Choosing it shows that grade's
// axe in the hero's hand while the equipped grade still deals the damage. Shown only while an axe of its
// grade is held; framed while it is the chosen look.
class AxeSkinSlot : public engine::Component {
public:
    void DisplaySlotOnce(const std::string& axeIconSprite, int32_t nIndex, AxePanelUI& apu);
    void DisplayFrame();
    void SetAxeSkin();

    int32_t skinSlotNumber = 0;

private:
    AxePanelUI* panel = nullptr;
    engine::Node* selectFrame = nullptr;
};
