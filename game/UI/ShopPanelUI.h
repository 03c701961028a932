#pragma once

#include "engine/scene/Component.h"

// Placeholder for the shop panel: only the box description refresh the data manager calls.
class ShopPanelUI : public engine::Component {
public:
    // Redraws the box description (it depends on the artifacts held).
    void SetShopDesc();
};
