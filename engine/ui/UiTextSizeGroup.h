#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiGraphic.h"

namespace engine {

/// Gives the best-fit texts beneath its node one size: the largest at which every one of them fits its
/// own rect, so a row of labels reads as a row (a short word is not drawn larger than its neighbours).
/// Draws nothing itself; it works in the drawing pass, before the texts beneath it are drawn.
class UiTextSizeGroup : public UiGraphic {
public:
    UiTextSizeGroup() { raycastTarget = false; }

    /// Names of the nodes whose texts form the group; empty: every best-fit text beneath this node.
    std::vector<std::string> members;

    /// Caps each best-fit text beneath this node at the group's size.
    void DrawUi(const UiDrawArgs& args) override;

    /// The size the last drawing gave the group (0 before the first drawing or without texts).
    float GroupSize() const { return groupSize; }

private:
    float groupSize = 0.0f;
};

}  // namespace engine
