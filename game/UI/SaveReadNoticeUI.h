#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "SaveSystem/SaveFile.h"
#include "UI/PanelLinks.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

class MessageManager;

// Tells the player, in their language, that the save file is there but could not be read, and why (no
// permission, a folder in its place, a read error): the game they see is not their saved one, and nothing
// is saved over the file. Built from content/ui/save_read_notice.json under this node; shown from the
// start for as long as the run lasts, hidden when the save was read (or there was none). It catches no
// touches, so play goes on beneath it.
class SaveReadNoticeUI : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    void SetCache();
    void SetScreenResolution();
    void SetTranslate();
    void SetFont();

    // The translation key of each reason.
    static std::string_view ReasonKey(SaveFile::Blocked kind);
    // The message for this reason in the current language.
    std::string Message(SaveFile::Blocked kind) const;

    engine::Node* root = nullptr;

private:
    std::optional<PanelLinks> links;  // none until started, or when a manager is missing
    MessageManager* messages = nullptr;
    engine::UiText* text = nullptr;
};
