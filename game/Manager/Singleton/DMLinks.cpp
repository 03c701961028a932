/*
 * Turns changes of the player's record into calls on the scene's parts. Take walks the game
 * manager's references once and fills one list of callbacks per kind of change; Tell later runs
 * such a list in the order it was filled. The callbacks hold plain pointers, so the parts must
 * outlive the links or Take must run again.
 */
#include "Manager/Singleton/DMLinks.h"

#include "Manager/PlaceManager.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Manager/TweeningManager.h"
#include "Object/Player.h"
#include "UI/AxePanelUI.h"
#include "UI/GiftPanelUI.h"
#include "UI/ShopPanelUI.h"
#include "UI/UIManager.h"

namespace {

// Adds `call` on `part` to the notice when the scene has the part.
template <class Part, class Call>
void Add(std::vector<std::function<void()>>& notice, Part* part, Call call) {
    // Tested once while the lists are built, so a missing part simply has no entry and the
    // callbacks need no null check.
    if (part != nullptr) {
        notice.push_back([part, call] { call(*part); });
    }
}

}  // namespace

void DMLinks::Tell(const Notice& notice) {
    for (const auto& call : notice) {
        call();
    }
}

bool DMLinks::Take(GM* gm) {
    *this = DMLinks{};
    // The links were emptied just before, so without a game manager no old pointer stays behind,
    // and a second Take does not double the calls.
    if (gm == nullptr) {
        return false;
    }
    UIManager* ui = gm->uIManager;
    SpawnManager* spawner = gm->spawnManager;
    if (ui != nullptr) {
        goldChanged.push_back([ui, gm] {
            // Asked at every gold change, as the panel may open or close after Take.
            if (ui->GetUpgradePanelStatus()) {
                gm->onUpdateUpgradeDisplay.Invoke();
            }
        });
    }
    Add(reviewDue, ui, [](UIManager& u) { u.OpenReview(); });
    Add(infinityScoreChanged, ui, [](UIManager& u) { u.DisplayInfinityScore(); });
    Add(goldTreeChanged, ui, [](UIManager& u) { u.DisplayGoldTree(); });
    Add(otterDue, spawner, [](SpawnManager& s) { s.SpawnOtter(); });
    questChanged.push_back([gm] { gm->onUpdateQuestDisplay.Invoke(); });
    archievementChanged.push_back([gm] { gm->onUpdateArchievementNoticeDisplay.Invoke(); });
    Add(artifactsChanged, gm->p, [](Player& p) { p.SetArtifactStat(); });
    Add(artifactsChanged, spawner, [](SpawnManager& s) { s.SetArtifactStat(); });
    Add(artifactsChanged, gm->giftPanelUI, [](GiftPanelUI& g) { g.SetArtifactStat(); });
    Add(artifactsChanged, gm->axePanelUI, [](AxePanelUI& a) { a.SetArtifactStat(); });
    Add(artifactsChanged, gm->shopPanelUI, [](ShopPanelUI& s) { s.SetShopDesc(); });
    Add(stopTweens, gm->tweeningManager, [](TweeningManager& t) { t.KillAll(); });
    caveNumber = [gm] { return gm->caveNumTmp; };
    if (PlaceManager* places = gm->placeManager) {
        showPlace = [places](const PlaceData& place) { places->SetPlace(place); };
    }
    return true;
}

void DMLinks::ShowPlace(const PlaceData& place) const {
    // Calling an empty std::function throws, and showPlace stays empty without a place manager.
    if (showPlace) {
        showPlace(place);
    }
}
