#pragma once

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

    // The upgrade and review panels' nodes, set by the scene (null until the panels exist).
    engine::Node* upgradePanel = nullptr;
    engine::Node* reviewPanel = nullptr;

private:
    engine::Routine OpenReviewLater();

    engine::RoutineId openReviewRoutine;
};
