/*
 * Polls the save system each frame and shows or hides a text band to match. Awake builds the band
 * hidden, Start finds the translations, and Update compares the present failure kind and language
 * with the last ones shown, calling Show only on a difference. Show records the kind, so the next
 * frame finds nothing to do.
 */
#include "UI/SaveNotice.h"

#include "Manager/Singleton/DM.h"
#include "Manager/TranslationManager.h"
#include "SaveSystem/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiText.h"

namespace {

constexpr const char* kLayout = "ui/save_notice.json";

}  // namespace

void SaveNotice::Awake() {
    if (ctx().ui == nullptr) {
        return;
    }
    auto built = engine::UiLayout::Instantiate(kLayout, node());
    if (!built) {
        engine::LogError("the save notice could not be built: {}", built.error());
        return;
    }
    root = *built;
    if (engine::Node* n = root->FindDescendant("SaveNoticeText")) {
        text = n->GetComponent<engine::UiText>();
    }
    root->SetActive(false);
}

void SaveNotice::Start() {
    translations = ctx().scene->FindComponent<TranslationManager>(true);
    if (translations == nullptr || text == nullptr) {
        engine::LogError(
            "save notice: the translations or its text are missing; a failing save is only logged");
    }
}

void SaveNotice::Update() {
    // Show relies on this check for root as well: a text is only ever found beneath a built root.
    if (translations == nullptr || text == nullptr) {
        return;
    }
    std::optional<SaveProblem::Kind> kind;
    if (std::optional<SaveProblem> problem = SaveSystem::SaveFailure()) {
        kind = problem->kind;
    }
    const int32_t language = DM::inst != nullptr ? DM::inst->GetLanguage() : 0;
    // A language change matters only while there is a failure; with none before or now, both kinds
    // are empty and compare equal.
    if (kind != shownKind || (kind && language != shownLanguage)) {
        shownLanguage = language;
        Show(kind);
    }
}

std::string SaveNotice::TextFor(SaveProblem::Kind kind) const {
    if (translations == nullptr) {
        return {};
    }
    std::string line = translations->FindNameData("savenotice");
    const std::string reason = translations->FindNameData(SaveProblem::ReasonKey(kind));
    // The reason takes the place of the three characters {0}; a translation without that mark gets
    // the reason added after a space.
    if (const std::size_t at = line.find("{0}"); at != std::string::npos) {
        line.replace(at, 3, reason);
    } else {
        line += " " + reason;
    }
    return line;
}

bool SaveNotice::Shown() const {
    return root != nullptr && root->ActiveInHierarchy();
}

void SaveNotice::Show(std::optional<SaveProblem::Kind> kind) {
    shownKind = kind;
    if (kind) {
        text->text = TextFor(*kind);
        translations->SetFont(*text);
    }
    root->SetActive(kind.has_value());
}
