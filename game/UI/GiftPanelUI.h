#pragma once

#include "engine/scene/Component.h"

// Placeholder for the panel: only the artifact refresh the data manager calls.
class GiftPanelUI : public engine::Component {
public:
    // Re-reads the artifact effects the panel caches.
    void SetArtifactStat();
};
