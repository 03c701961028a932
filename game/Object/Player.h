#pragma once

#include "engine/scene/Component.h"

// The hero. For now only the artifact refresh the data manager calls; stats and the swing arrive with
// the chop loop.
class Player : public engine::Component {
public:
    // Re-reads the artifact effects the hero caches.
    void SetArtifactStat();
};
