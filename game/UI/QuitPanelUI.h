#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "UI/PanelLinks.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

// "Quit the game?" with yes and no. Built from content/ui/quit.json under this node; the UI manager shows
// this node when the back key arrives with nothing else open. Yes ends the application at once (the
// continuous saves have kept the game); no closes the panel with the toggle sound. Both buttons go
// through the UI manager (QuitGame, CloseQuitPanel); without the managers the panel stays idle.
class QuitPanelUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // Shows the panel with the toggle sound.
    void Open();
    // The no button: hides the panel with the toggle sound.
    void Close();
    bool IsOpen() const;
    // Ends the application at once.
    void QuitGame();

    // Size of the description per language (Korean keeps the designed size).
    static float DescriptionSizeFor(int32_t language);

    engine::Node* root = nullptr;
    std::vector<engine::UiText*> allTexts;

private:
    std::optional<PanelLinks> links;  // none until started, or when a manager is missing
    int32_t language = 1;
};
