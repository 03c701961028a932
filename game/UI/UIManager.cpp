#include "UI/UIManager.h"

#include "Manager/Singleton/DM.h"
#include "engine/scene/Node.h"

bool UIManager::GetUpgradePanelStatus() const {
    return upgradePanel != nullptr && upgradePanel->ActiveInHierarchy();
}

void UIManager::DisplayGoldTree() {}

void UIManager::DisplayInfinityScore() {}

void UIManager::OpenReview() {
    routines.Stop(openReviewRoutine);
    openReviewRoutine = routines.Start(OpenReviewLater());
}

engine::Routine UIManager::OpenReviewLater() {
    co_await engine::Seconds{1.0f};
    OpenReviewPanel();
}

void UIManager::OpenReviewPanel() {
    if (DM::inst != nullptr) {
        DM::inst->SetDidReview();
    }
    if (reviewPanel != nullptr) {
        reviewPanel->SetActive(true);
    }
}
