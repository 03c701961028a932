/*
 * Takes gold's worth from the game manager's target price at launch, then pays that stored amount.
 */
#include "Object/Gold.h"

#include "Manager/Singleton/GM.h"

void Gold::ComputeWorth() {
    goldCnt = links->gm.GetTargetPrice(0);
}

void Gold::LandingStep() {
    Hide();
    SendCoinLink(CoinType::INGAMEGOLD, goldCnt);
}

void Gold::CreditAtOnce() {
    CreditNow(CoinType::INGAMEGOLD, goldCnt);
}
