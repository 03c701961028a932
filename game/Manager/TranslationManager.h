#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "SaveSystem/Serialized/TranslationData.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

class DM;

// Turns a text key into the text of the player's language (DM's language, 1 Korean, 2 English,
// 3 Japanese, 4 Chinese). The table is read from content/translations/ once and never changes while the
// game runs; every lookup walks it from the first row, and the first row with the key wins. A key the
// table lacks comes back as the key itself, so a missing row shows up on screen instead of a blank.
//
// Also the font rule of every panel: Korean texts keep their designed font (NanumGothic); every other
// language uses DM.otherFont (WenQuanYi Micro Hei), which covers Latin, kana and CJK.
class TranslationManager : public engine::Component {
public:
    static constexpr const char* kKoreanFont = "NanumGothic";
    static constexpr const char* kOtherFont = "WenQuanYi Micro Hei";

    void Awake() override;
    // Wakes after the data manager, before the panels that translate at start.
    int ExecutionOrder() const override { return -90; }

    // Caches DM.inst.
    void SetCache();
    // The text of `stringKey` in the current language, or `stringKey` itself when no row has it.
    // Works before this manager wakes (it caches the data manager and reads the table on first use).
    std::string FindNameData(std::string_view stringKey);

    // Gives the rows instead of reading the translation file (tests, tools).
    void UseTable(std::vector<TranslationData> rows);
    // True once the table is loaded (from the file or UseTable); a missing file leaves it empty.
    bool TableLoaded() const { return tableLoaded; }

    // Puts the translation of every text under `root` that names a translation key (its layout's "key")
    // into the text, and applies the font rule to it. Inactive nodes included.
    void TranslateTexts(engine::Node& root);
    // The font rule for one text: for languages above 1 the text takes DM.otherFont; Korean keeps the
    // designed font.
    void SetFont(engine::UiText& text);

    // The font family the texts of a language use (the designed Korean font, or the alternative one).
    static const char* FontFamilyFor(int32_t language);
    // The installed font file for a language, found through fontconfig; an error naming the Debian
    // package to install (fonts-nanum, fonts-wqy-microhei) when the font is missing.
    static tl::expected<std::string, std::string> FontFileFor(int32_t language);

    // The rows, in the order the designers entered them.
    std::vector<TranslationData> translationDatas;
    // The cached data manager (null until SetCache finds one).
    DM* dmi = nullptr;
    // Where the translation file is read from.
    std::filesystem::path contentDir = LUMBRITH_CONTENT_DIR;

private:
    void LoadTable();
    int32_t Language();

    bool tableLoaded = false;
};
