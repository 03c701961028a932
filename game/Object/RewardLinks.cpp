/*
 * Gathers the game, data and UI managers behind a reward, and returns nothing if one of the three
 * is null.
 */
#include "Object/RewardLinks.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"

std::optional<RewardLinks> RewardLinks::Find() {
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    // gm may still be null here, so its UI manager is read behind a check.
    UIManager* ui = gm != nullptr ? gm->uIManager : nullptr;
    if (gm == nullptr || dm == nullptr || ui == nullptr) {
        return std::nullopt;
    }
    return RewardLinks{*gm, *dm, *ui};
}
