/*
 * Builds the quit question from its layout and connects its yes and no buttons to the UI manager.
 * Awake makes the nodes; Start then finds the managers, uses them to scale, translate and set
 * fonts, and hides the node. A press does not act here: it goes on to the UI manager, which
 * carries out the quit or the close.
 */
#include "UI/QuitPanelUI.h"

#include "Manager/Singleton/DM.h"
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

constexpr const char* kLayout = "ui/quit.json";

}  // namespace

void QuitPanelUI::Awake() {
    if (!ctx().ui) {
        return;  // no screen: the panel stays unbuilt
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the quit panel could not be built: {}", built.error());
        return;
    }
    root = *built;
    // Finds the button by name at run time, so a renamed node in the layout costs one warning and
    // a dead button while the rest of the panel still works. Needs root to be set.
    auto wire = [this](const char* name, void (QuitPanelUI::*action)()) {
        if (engine::Node* n = root->FindDescendant(name)) {
            if (auto* b = n->GetComponent<engine::UiButton>()) {
                b->onClick.Subscribe([this, action] { (this->*action)(); });
                return;
            }
        }
        engine::LogWarn("quit panel: button {} is missing from {}", name, kLayout);
    };
    wire("QuitYesButton", &QuitPanelUI::QuitGame);
    wire("QuitNoButton", &QuitPanelUI::Close);
    allTexts = root->GetComponentsInChildren<engine::UiText>(true);
}

void QuitPanelUI::Start() {
    // Comes first because it supplies both the links and the language that the description size is
    // chosen from.
    SetCache();
    if (!links) {
        return;
    }
    SetScreenResolution();
    SetTranslate();
    SetFont();
    node().SetActive(false);
}

void QuitPanelUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "quit panel")) {
        links.emplace(*found);  // references: built in place, not assigned
    }
    if (links) {
        language = links->dm.GetLanguage();
    }
}

void QuitPanelUI::SetScreenResolution() {
    // One centred box of fixed size fits every screen type, at the HUD's scale.
    if (links) {
        MatchScreenScale(root, links->gm.screenType);
    }
}

float QuitPanelUI::DescriptionSizeFor(int32_t language) {
    switch (language) {
        case 2:
        case 3:
            return 38.0f;
        case 4:
            return 40.0f;
        default:
            return 36.0f;
    }
}

void QuitPanelUI::SetTranslate() {
    if (!root || !links) {
        return;
    }
    links->translations.TranslateTexts(*root);
    if (engine::Node* n = root->FindDescendant("QuitDescText")) {
        if (auto* t = n->GetComponent<engine::UiText>()) {
            // Language 2 gives 38, so best fit works between 19 and 38.
            const float size = DescriptionSizeFor(language);
            t->fontSize = size;
            t->bestFit = true;  // a long translation shrinks inside the box
            t->maxSize = size;
            t->minSize = size * 0.5f;
        }
    }
}

void QuitPanelUI::SetFont() {
    if (!links) {
        return;
    }
    for (engine::UiText* t : allTexts) {
        links->translations.SetFont(*t);
    }
}

void QuitPanelUI::Open() {
    node().SetActive(true);
    if (links) {
        links->gm.PlayToggleSound();
    }
}

// With the managers present the hiding is left to CloseQuitPanel; the node is switched off here
// only when there is no UI manager to ask.
void QuitPanelUI::Close() {
    if (links) {
        links->ui.CloseQuitPanel();
        return;
    }
    node().SetActive(false);
}

// A hidden ancestor also counts as closed, even if this node itself is active.
bool QuitPanelUI::IsOpen() const {
    return node().ActiveInHierarchy();
}

void QuitPanelUI::QuitGame() {
    // Nothing is saved here: the game saves after every important change and every 1.5 seconds.
    if (links) {
        links->ui.QuitGame();
    }
}
