/*
 * Looks up display texts by key in the player's language and sets matching fonts on a node tree.
 * TranslateTexts walks the text components and relies on FindNameData and SetFont, which both ask
 * Language. The table is read once, from Awake or at the first lookup, unless UseTable has
 * supplied the rows.
 */
#include "Manager/TranslationManager.h"

#include <utility>

#include "Manager/Singleton/DM.h"
#include "SaveSystem/Scriptable/DisplayName.h"
#include "engine/core/Log.h"
#include "engine/render/FontFile.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiText.h"

namespace {

// What the texts read when there is no data manager to ask (tools, a broken start-up).
constexpr int32_t kFallbackLanguage = 2;

}  // namespace

void TranslationManager::Awake() {
    SetCache();
    // Rows given through UseTable before Awake are kept.
    if (!tableLoaded) {
        LoadTable();
    }
}

void TranslationManager::SetCache() {
    dmi = DM::inst;
}

void TranslationManager::UseTable(std::vector<TranslationData> rows) {
    translationDatas = std::move(rows);
    tableLoaded = true;
}

void TranslationManager::LoadTable() {
    const std::filesystem::path file = TranslationData::FilePath(contentDir);
    std::vector<ContentProblem> problems;
    translationDatas = TranslationData::ReadTable(file, problems);
    // Set even when no rows were read, so a bad file is not read again at every lookup.
    tableLoaded = true;
    // Bad rows are left out and their keys show as themselves; the game still runs.
    ContentProblem::Report(problems);
    engine::LogInfo("translations: {} rows from {}", translationDatas.size(), file.string());
}

int32_t TranslationManager::Language() {
    // Retried on each call until the data manager exists.
    if (dmi == nullptr) {
        SetCache();
    }
    return dmi != nullptr ? dmi->GetLanguage() : kFallbackLanguage;
}

std::string TranslationManager::FindNameData(std::string_view stringKey) {
    const int32_t language = Language();
    if (!tableLoaded) {
        LoadTable();
    }
    // The first row with the key wins; a key without a row is returned unchanged.
    for (const TranslationData& row : translationDatas) {
        if (row.key == stringKey) {
            return NameIn(row.translationText, language);
        }
    }
    return std::string(stringKey);
}

void TranslationManager::SetFont(engine::UiText& text) {
    // Languages 0 and 1 keep the font the text already has. Calling Language first also fills dmi
    // for the next line.
    if (Language() > 1) {
        text.font = dmi != nullptr ? dmi->otherFont : std::string(kOtherFont);
    }
}

void TranslationManager::TranslateTexts(engine::Node& root) {
    for (engine::UiText* text : root.GetComponentsInChildren<engine::UiText>(true)) {
        if (!text->translationKey.empty()) {
            text->text = FindNameData(text->translationKey);
        }
        SetFont(*text);
    }
}

const char* TranslationManager::FontFamilyFor(int32_t language) {
    // Out-of-range numbers read as the nearest language, as the texts do.
    return language <= 1 ? kKoreanFont : kOtherFont;
}

tl::expected<std::string, std::string> TranslationManager::FontFileFor(int32_t language) {
    return engine::FindFontFile(FontFamilyFor(language));
}
