#include "UI/UIManager.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

void UIManager::Start() {
    // No loading bar yet: loading ends as the run starts.
    EndLoading();
}

void UIManager::EndLoading() {
    SpawnManager* spawnManager = GM::inst != nullptr ? GM::inst->spawnManager : nullptr;
    if (spawnManager == nullptr) {
        engine::LogError("no spawn manager in the scene; no tree stands");
        return;
    }
    spawnManager->SpawnTarget();
}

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

void UIManager::DisplayGold() {}

void UIManager::DisplayExcludeGold(int32_t /*kind*/, int32_t /*count*/) {}

void UIManager::DisplayGrade() {}

void UIManager::DisplayCardGameButton() {
    cardGameButtonShown = true;
}

void UIManager::InitTargetHealthBar(int64_t maxHp) {
    targetMaxHp = maxHp;
    targetHp = maxHp;
}

void UIManager::SetTargetHealthBar(int64_t hp) {
    targetHp = hp;
}

void UIManager::StartTimeSlider(float seconds) {
    timeSliderSeconds = seconds;
    timeSliderRunning = true;
}

void UIManager::WaitTimeSlider(float seconds) {
    timeSliderSeconds = seconds;
    timeSliderRunning = false;
}

void UIManager::EndTimeSlider() {
    timeSliderRunning = false;
}

void UIManager::ReductionTime(float seconds) {
    timeSliderSeconds -= seconds;
}

void UIManager::UnblockModeByGlovalState() {
    modeButtonsBlocked = false;
}

void UIManager::AutoCloseByTouch() {}

void UIManager::AutoCircleStartRatate() {
    autoCircleRotating = true;
}

void UIManager::AutoCircleStopRatate() {
    autoCircleRotating = false;
}

void UIManager::ShowInfinityText() {
    infinityTextShown = true;
}

void UIManager::HideInfinityText() {
    infinityTextShown = false;
}

void UIManager::BounceInifinityText() {}
