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

bool DMLinks::Take(GM* gm) {
    gmi = gm;
    sm = gm != nullptr ? gm->spawnManager : nullptr;
    uIManager = gm != nullptr ? gm->uIManager : nullptr;
    return gm != nullptr;
}

void DMLinks::GoldChanged() const {
    if (uIManager != nullptr && gmi != nullptr && uIManager->GetUpgradePanelStatus()) {
        gmi->onUpdateUpgradeDisplay.Invoke();
    }
}

void DMLinks::OpenReview() const {
    if (uIManager != nullptr) {
        uIManager->OpenReview();
    }
}

void DMLinks::InfinityScoreChanged() const {
    if (uIManager != nullptr) {
        uIManager->DisplayInfinityScore();
    }
}

void DMLinks::GoldTreeChanged() const {
    if (uIManager != nullptr) {
        uIManager->DisplayGoldTree();
    }
}

void DMLinks::OtterDue() const {
    if (sm != nullptr) {
        sm->SpawnOtter();
    }
}

void DMLinks::QuestChanged() const {
    if (gmi != nullptr) {
        gmi->onUpdateQuestDisplay.Invoke();
    }
}

void DMLinks::ArchievementChanged() const {
    if (gmi != nullptr) {
        gmi->onUpdateArchievementNoticeDisplay.Invoke();
    }
}

void DMLinks::ArtifactsChanged() const {
    if (gmi != nullptr && gmi->p != nullptr) {
        gmi->p->SetArtifactStat();
    }
    if (sm != nullptr) {
        sm->SetArtifactStat();
    }
    if (gmi == nullptr) {
        return;
    }
    if (gmi->giftPanelUI != nullptr) {
        gmi->giftPanelUI->SetArtifactStat();
    }
    if (gmi->axePanelUI != nullptr) {
        gmi->axePanelUI->SetArtifactStat();
    }
    if (gmi->shopPanelUI != nullptr) {
        gmi->shopPanelUI->SetShopDesc();
    }
}

std::optional<int32_t> DMLinks::CaveNumber() const {
    if (gmi == nullptr) {
        return std::nullopt;
    }
    return gmi->caveNumTmp;
}

bool DMLinks::CanShowPlace() const {
    return gmi != nullptr && gmi->placeManager != nullptr;
}

void DMLinks::ShowPlace(const PlaceData& place) const {
    if (CanShowPlace()) {
        gmi->placeManager->SetPlace(place);
    }
}

void DMLinks::StopTweens() const {
    if (gmi != nullptr && gmi->tweeningManager != nullptr) {
        gmi->tweeningManager->KillAll();
    }
}
