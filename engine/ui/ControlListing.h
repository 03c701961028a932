#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class UiSystem;

/// One control a tap could reach now: its node name and its laid-out rect in screen pixels (y down).
struct ReachableControl {
    std::string name;
    ScreenRect rect{};
};

/// Lists the controls a finger could press at this moment, for tools and scripts that look for them.
class ControlListing {
public:
    /// Every active, interactable control registered by name whose centre a touch would press, in
    /// drawing order (canvases by layer and order, then each tree depth first).
    static std::vector<ReachableControl> Reachable(UiSystem& ui);
};

}  // namespace engine
