/*
 * Fixes a dark gem's worth from the stage and forest grade when Pickup launches it, then pays that
 * stored amount by coin link or directly.
 */
#include "Object/DarkGem.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "engine/core/Numbers.h"

int32_t DarkGem::WorthAt(StageState state, int32_t forestGrade, bool hasArtifact9) {
    // Widened to 64 bits so the products can't overflow; grade 10 gives 52 in the forest, 156 in
    // infinity (312 with the artifact) and 35 elsewhere.
    const int64_t f = forestGrade;
    switch (state) {
        case StageState::FOREST:
            return engine::SatToInt32(4 * f + 12);
        case StageState::INFINITY:
            return engine::SatToInt32((12 * f + 36) * (hasArtifact9 ? 2 : 1));
        default:
            return engine::SatToInt32(2 * f + 15);
    }
}

void DarkGem::ComputeWorth() {
    stageState = links->gm.GetGlobalState();
    darkgem = WorthAt(stageState, links->dm.GetForestGrade(), links->dm.HasArtifact(9));
}

void DarkGem::LandingStep() {
    Hide();
    SendCoinLink(CoinType::INGAMEDARKGEM, darkgem);
}

void DarkGem::CreditAtOnce() {
    CreditNow(CoinType::INGAMEDARKGEM, darkgem);
}
