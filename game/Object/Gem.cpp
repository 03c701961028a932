/*
 * Works out a gem's worth at launch and pays the stored amount on landing or early recycling.
 */
#include "Object/Gem.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"

int32_t Gem::WorthAt(StageState state, int32_t forestGrade, int32_t playerGrade) {
    if (state == StageState::FOREST) {
        return forestGrade / 10 + 8;
    }
    // Grades 640 to 659 already reach 32 + 8 = 40, so the cap joins without a jump.
    return playerGrade < 660 ? playerGrade / 20 + 8 : 40;
}

void Gem::ComputeWorth() {
    gemCnt = WorthAt(links->gm.GetGlobalState(), links->dm.GetForestGrade(), links->dm.GetPlayerGrade());
}

void Gem::LandingStep() {
    Hide();
    SendCoinLink(CoinType::INGAMEGEM, gemCnt);
}

void Gem::CreditAtOnce() {
    CreditNow(CoinType::INGAMEGEM, gemCnt);
}
