#pragma once

#include "Types/NumberType.h"
#include "Types/StageState.h"

class PlayerStats;
class SpawnManager;
struct PlayerLinks;

// What a swing puts on the stage besides its damage: the slash of a power swing, and the apples and
// gold it drops by the stage state.
class PlayerDrops {
public:
    static void SpawnEffects(NumberType kind, SpawnManager& spawnManager);
    static void SpawnDrops(StageState stageState, const PlayerStats& stats, const PlayerLinks& links);
};
