/*
 * Decides once, in Start, whether to show the notice that the save could not be read. Awake builds
 * the nodes and finds the text; Start asks the save system for the failure and either hides the
 * whole node or scales, translates and fills it in. The message joins a translated sentence with a
 * translated reason picked by the kind of failure.
 */
#include "UI/SaveReadNoticeUI.h"

#include "Manager/MessageManager.h"
#include "Manager/Singleton/GM.h"
#include "Manager/TranslationManager.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/ScreenScale.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/save_read_notice.json";

}  // namespace

void SaveReadNoticeUI::Awake() {
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the save notice could not be built: {}", built.error());
        return;
    }
    root = *built;
    if (engine::Node* n = root->FindDescendant("SaveReadNoticeText")) {
        text = n->GetComponent<engine::UiText>();
    }
}

void SaveReadNoticeUI::Start() {
    SetCache();
    const std::optional<SaveFile::ReadFailure>& failure = SaveSystem::ReadFailure();
    // Showing needs all three: managers to translate with, a text to write to and a failure to
    // report. A layout that could not be built turns up here as a null text.
    if (!links || text == nullptr || !failure) {
        node().SetActive(false);
        return;
    }
    SetScreenResolution();
    SetTranslate();
    SetFont();
    // Written after SetTranslate, so the translation pass over the root cannot replace it. Without
    // a message manager the whole text is set at once.
    const std::string message = Message(failure->kind);
    if (messages != nullptr) {
        messages->StartInGameInfoTyping(*text, message);
    } else {
        text->text = message;
    }
}

void SaveReadNoticeUI::SetCache() {
    links.reset();
    if (std::optional<PanelLinks> found = PanelLinks::Find(*ctx().scene, "save notice")) {
        links.emplace(*found);  // references: built in place, not assigned
    }
    messages = ctx().scene->FindComponent<MessageManager>(true);
}

void SaveReadNoticeUI::SetScreenResolution() {
    if (links && root != nullptr) {
        MatchScreenScale(root, links->gm.screenType);
    }
}

void SaveReadNoticeUI::SetTranslate() {
    if (links && root != nullptr) {
        links->translations.TranslateTexts(*root);
    }
}

void SaveReadNoticeUI::SetFont() {
    if (links && text != nullptr) {
        links->translations.SetFont(*text);
    }
}

std::string_view SaveReadNoticeUI::ReasonKey(SaveFile::Blocked kind) {
    switch (kind) {
        case SaveFile::Blocked::NoPermission:
            return "saveunreadablepermission";
        case SaveFile::Blocked::NotAFile:
            return "saveunreadablefolder";
        case SaveFile::Blocked::ReadError:
            // Leaves the switch for the return below, which also answers a value outside the
            // enumeration.
            break;
    }
    return "saveunreadabledevice";
}

std::string SaveReadNoticeUI::Message(SaveFile::Blocked kind) const {
    if (!links) {
        return {};
    }
    std::string message = links->translations.FindNameData("saveunreadable");
    const std::string reason = links->translations.FindNameData(ReasonKey(kind));
    // Only the first {0} is replaced; a translation without one is returned as it is.
    if (const std::size_t at = message.find("{0}"); at != std::string::npos) {
        message.replace(at, 3, reason);
    }
    return message;
}
