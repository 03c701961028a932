#pragma once

#include <optional>
#include <vector>

#include "UI/PanelLinks.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

// The one-time request for a store rating, asked after the third forest win: a plain question with
// "Rate Now" (the store page) and "Later". Built from content/ui/review.json under this node; the UI
// manager shows it (OpenReviewPanel, which also records that the player was asked) and hides it.
class ReviewPanelUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // The rate control: the store page, then the panel hides.
    void Rate();
    // The later control.
    void Later();

private:
    engine::Node* root = nullptr;
    std::vector<engine::UiText*> allTexts;
    std::optional<PanelLinks> links;  // none until started, or when a manager is missing
};
