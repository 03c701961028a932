#pragma once

#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

// The HUD and panel router. For now it holds only what the data manager calls; the HUD, the panels and
// the buff clocks arrive with the presentation work.
class UIManager : public engine::Component {
public:
    // After the stage's own starts (the spawner's included), so the first tree finds them ready.
    int ExecutionOrder() const override { return 50; }
    void Start() override;
    // The end of the loading bar: the first target of the run stands. Until the loading bar exists the
    // start calls this at once.
    void EndLoading();

    // True while the upgrade panel is shown (the data manager then redraws its prices on gold changes).
    bool GetUpgradePanelStatus() const;
    // Redraws the gold-tree gauge from the data manager's points.
    void DisplayGoldTree();
    // Counts the infinity score text up from DM's beforeScore to its score.
    void DisplayInfinityScore();
    // Asks for the review request one second from now.
    void OpenReview();
    // Records that the review was offered and shows the review panel.
    void OpenReviewPanel();

    // The play loop's calls into the HUD. Until the HUD exists they keep the values they are given, so
    // the play loop can be watched in tests; the presentation work draws them.
    void DisplayGold();
    void DisplayExcludeGold(int32_t kind, int32_t count);
    void DisplayGrade();
    void DisplayCardGameButton();
    void InitTargetHealthBar(int64_t maxHp);
    void SetTargetHealthBar(int64_t hp);
    void StartTimeSlider(float seconds);
    void WaitTimeSlider(float seconds);
    void EndTimeSlider();
    void ReductionTime(float seconds);
    void UnblockModeByGlovalState();
    void AutoCloseByTouch();
    void AutoCircleStartRatate();
    void AutoCircleStopRatate();
    void ShowInfinityText();
    void HideInfinityText();
    void BounceInifinityText();

    int64_t targetMaxHp = 0;
    int64_t targetHp = 0;
    float timeSliderSeconds = 0.0f;
    bool timeSliderRunning = false;
    bool modeButtonsBlocked = false;
    bool autoCircleRotating = false;
    bool infinityTextShown = false;
    bool cardGameButtonShown = false;

    // The upgrade and review panels' nodes, set by the scene (null until the panels exist).
    engine::Node* upgradePanel = nullptr;
    engine::Node* reviewPanel = nullptr;

private:
    engine::Routine OpenReviewLater();

    engine::RoutineId openReviewRoutine;
};
