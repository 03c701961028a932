/*
 * Builds the rating question from its layout, then hides it until the UI manager shows it. Awake
 * creates the nodes, connects the two buttons and gathers the texts; Start finds the managers and,
 * only with them, scales, translates and sets fonts. Both buttons hand over to the UI manager.
 */
#include "UI/ReviewPanelUI.h"

#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "UI/ScreenScale.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/review.json";

}  // namespace

void ReviewPanelUI::Awake() {
    if (!ctx().ui) {
        return;  // no screen: the panel stays unbuilt
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the review panel could not be built: {}", built.error());
        return;
    }
    root = *built;
    auto wire = [this](const char* name, void (ReviewPanelUI::*action)()) {
        if (engine::Node* n = root->FindDescendant(name)) {
            if (auto* b = n->GetComponent<engine::UiButton>()) {
                b->onClick.Subscribe([this, action] { (this->*action)(); });
                return;
            }
        }
        engine::LogWarn("review panel: button {} is missing from {}", name, kLayout);
    };
    wire("ReviewRateButton", &ReviewPanelUI::Rate);
    wire("ReviewLaterButton", &ReviewPanelUI::Later);
    allTexts = root->GetComponentsInChildren<engine::UiText>(true);
}

void ReviewPanelUI::Start() {
    SetCache();
    if (links) {
        SetScreenResolution();
        SetTranslate();
        SetFont();
    }
    node().SetActive(false);
}

void ReviewPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "review panel")) {
        links.emplace(*found);
    }
}

// Precondition, shared with SetTranslate and SetFont: SetCache has found the managers. Start keeps
// to this by calling the three only when links is set.
void ReviewPanelUI::SetScreenResolution() {
    // One centred box of fixed size fits every screen type, at the HUD's scale.
    if (root != nullptr) {
        MatchScreenScale(root, links->gm.screenType);
    }
}

void ReviewPanelUI::SetTranslate() {
    if (root == nullptr) {
        return;
    }
    links->translations.TranslateTexts(*root);
    if (engine::Node* n = root->FindDescendant("ReviewDescText")) {
        if (auto* t = n->GetComponent<engine::UiText>()) {
            t->bestFit = true;  // a long translation shrinks inside the box
            // The layout's own font size is the upper bound: a text designed at 40 may shrink to
            // 20. fontSize itself is left alone here, so a second run gives the same range.
            t->maxSize = t->fontSize;
            t->minSize = t->fontSize * 0.5f;
        }
    }
}

void ReviewPanelUI::SetFont() {
    for (engine::UiText* t : allTexts) {
        links->translations.SetFont(*t);
    }
}

// Hides the panel itself only when there are no managers; otherwise what follows the press is up
// to OpenStoreReview.
void ReviewPanelUI::Rate() {
    if (links) {
        links->ui.OpenStoreReview();
        return;
    }
    node().SetActive(false);
}

void ReviewPanelUI::Later() {
    if (links) {
        links->ui.CloseReviewPanel();
        return;
    }
    node().SetActive(false);
}
