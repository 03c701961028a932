/*
 * Works out what a dropped apple is worth and pays it either on landing, through a flying link, or
 * at once as a direct credit. Both ways also count the apple as collected, so one drop must take
 * just one of them.
 */
#include "Object/Apple.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/CoinLink.h"
#include "engine/core/Numbers.h"

int32_t Apple::WorthAt(StageState state, int32_t forestGrade) {
    // The sum is done in 64 bits and then clamped, so a grade near the int32 limit cannot
    // overflow; grade 10 in the forest gives 15.
    return state == StageState::FOREST ? engine::SatToInt32(int64_t{forestGrade} + 5) : 1;
}

void Apple::ComputeWorth() {
    const StageState state = gmi != nullptr ? gmi->GetGlobalState() : StageState::NORMAL;
    apple = WorthAt(state, dmi != nullptr ? dmi->GetForestGrade() : 0);
}

void Apple::LandingStep() {
    Hide();
    if (dmi != nullptr) {
        dmi->AddUpgradeArchivement(2, 1);  // apples collected
    }
    if (gmi != nullptr) {
        gmi->PlaySfx(gmi->popAppleSound, 0.6f);
    }
    SendCoinLink(CoinType::INGAMEAPPLE, apple);
}

void Apple::CreditAtOnce() {
    if (dmi != nullptr) {
        dmi->AddUpgradeArchivement(2, 1);
    }
    CoinLink::Credit(CoinType::INGAMEAPPLE, apple);
}
