#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fades and locks a whole UI subtree: alpha multiplies down the tree; a non-interactable group makes
/// every control beneath it non-interactable; a group that does not block ray casts lets touches pass
/// through its graphics to what lies under them.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;               ///< multiplies the alpha of everything beneath
    bool interactable = true;         ///< false: controls beneath ignore touches and presses
    bool blocksRaycasts = true;       ///< false: graphics beneath are not hit
    bool ignoreParentGroups = false;  ///< true: groups above this one have no say beneath it
};

}  // namespace engine
