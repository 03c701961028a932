#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SaveSystem/SaveProblem.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

class TranslationManager;

// A band on the HUD while the game cannot be saved: "Progress cannot be saved: the disk is full", in the
// player's language. Built from content/ui/save_notice.json under this node. It reads the save system's
// state once a frame and redraws only when the kind of failure or the language changes; it never blocks
// a touch.
class SaveNotice : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    // The notice for a kind of failure, in the current language.
    std::string TextFor(SaveProblem::Kind kind) const;
    // True while the notice is on the screen.
    bool Shown() const;

private:
    void Show(std::optional<SaveProblem::Kind> kind);

    engine::Node* root = nullptr;
    engine::UiText* text = nullptr;
    TranslationManager* translations = nullptr;
    std::optional<SaveProblem::Kind> shownKind;
    int32_t shownLanguage = 0;
};
