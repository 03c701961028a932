/*
 * Sets what a dropped apple is worth and pays it by a flying link or at once; both ways count one
 * collected apple, whatever its worth.
 */
#include "Object/Apple.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "engine/core/Numbers.h"

int32_t Apple::WorthAt(StageState state, int32_t forestGrade) {
    // The sum is made in 64 bits, then saturated; forest grade 3 gives 8.
    return state == StageState::FOREST ? engine::SatToInt32(int64_t{forestGrade} + 5) : 1;
}

void Apple::ComputeWorth() {
    apple = WorthAt(links->gm.GetGlobalState(), links->dm.GetForestGrade());
}

void Apple::LandingStep() {
    Hide();
    links->dm.AddUpgradeArchivement(2, 1);  // apples collected
    links->gm.PlaySfx(links->gm.popAppleSound, 0.6f);
    SendCoinLink(CoinType::INGAMEAPPLE, apple);
}

void Apple::CreditAtOnce() {
    links->dm.AddUpgradeArchivement(2, 1);
    CreditNow(CoinType::INGAMEAPPLE, apple);
}
