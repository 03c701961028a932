#pragma once

#include <vector>

#include "engine/scene/Component.h"

class GM;
class ModeTimeBar;

namespace engine {
class Node;
class UiImage;
}  // namespace engine

// The blue cores' moments marked on the HUD's clock: one mark per core at its place along the bar, shown
// only while an infinity run holds the stage, each lit until its core is paid and dimmed after. Put on a
// node under the time bar, which shows it with the bar; the marks are built from
// content/ui/infinity_checkpoint.json, one per core of the designers' tuning.
class InfinityCheckpointMarks : public engine::Component {
public:
    void Start() override;
    void Update() override;
    // The bar hides at a run's end: the marks go with it, so another mode's clock never shows them.
    void OnDisable() override;

    // The alpha of a mark whose core is paid.
    static constexpr float kPaidAlpha = 0.35f;

    // The marks, in the order the clock reaches them; empty before the first start or without a screen.
    const std::vector<engine::Node*>& Marks() const { return marks; }

private:
    std::vector<engine::Node*> marks;
    std::vector<engine::UiImage*> images;
    const GM* gm = nullptr;                // found once at start; null: the marks stay hidden
    const ModeTimeBar* timeBar = nullptr;  // the clock whose paid cores dim the marks
    bool shown = true;
};
