#pragma once

#include "engine/scene/Component.h"

// Spawns the targets, the otter and the coin links. For now it holds only what the data manager calls;
// the spawning itself arrives with the chop loop.
class SpawnManager : public engine::Component {
public:
    // Brings the otter on its visit.
    void SpawnOtter();
    // Re-reads the artifact effects the spawner caches.
    void SetArtifactStat();
};
