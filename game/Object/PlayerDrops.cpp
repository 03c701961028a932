/*
 * Turns the kind of a swing into its slash effect, and the stage state into apple and gold drops.
 * Neither function keeps state: the caller hands in the stats and managers, the chances are rolled
 * through DM, and what comes of them is requested from the spawn manager.
 */
#include "Object/PlayerDrops.h"

#include "Manager/Singleton/DM.h"
#include "Manager/SpawnManager.h"
#include "Object/PlayerLinks.h"
#include "Object/PlayerStats.h"

void PlayerDrops::SpawnEffects(NumberType kind, SpawnManager& spawnManager) {
    if (kind == NumberType::KICK || kind == NumberType::KCRITICAL) {
        spawnManager.SpawnSlash();
    } else if (kind == NumberType::DKICK || kind == NumberType::DKCRITICAL) {
        spawnManager.SpawnDoubleSlash();
    }
}

void PlayerDrops::SpawnDrops(StageState stageState, const PlayerStats& stats, const PlayerLinks& links) {
    const auto apple = [&links](float chance) {
        if (links.dm.OddsCalculator(chance)) {
            links.spawnManager.SpawnApple();
        }
    };
    switch (stageState) {
        case StageState::FOREST:
            break;
        case StageState::GOLDTREE:
            // The factor of 3 applies to the drop rate and not to the buff: a buff of 2 and a rate
            // of 1.5 give a chance of 6.5.
            apple(stats.addBuffApple + 3.0f * stats.appleDropRate);
            break;
        case StageState::INFINITY:
            apple(stats.addBuffApple + stats.appleDropRate);
            links.spawnManager.SpawnGold();
            break;
        default:
            apple(stats.addBuffApple + stats.appleDropRate);
            break;
    }
    // This roll stands apart from the switch, so it can pay out even in FOREST, where no apple is
    // rolled.
    if (stats.hasGoldenSton && links.dm.OddsCalculator(5.0f)) {
        links.spawnManager.SpawnGoldForArtifact();
    }
}
