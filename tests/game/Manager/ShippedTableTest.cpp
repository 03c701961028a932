/*
 * Checks the shipped translation table against its own row rules, the keys that the code and panel
 * layouts use, and the fonts that have to draw it. The tests read the table through one loader,
 * which turns a read problem into a test failure, and keep no state between them, so they can run
 * in any order. The rows then go to TranslationCheck, into a set of keys, or through a UTF-8
 * decoder whose code points are looked up in the font of their language.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Manager/TranslationManager.h"
#include "SaveSystem/Serialized/TranslationData.h"
#include "app/TranslationCheck.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"

namespace {

const std::filesystem::path kContent = LUMBRITH_CONTENT_DIR;

std::vector<TranslationData> ShippedRows() {
    std::vector<ContentProblem> problems;
    auto rows = TranslationData::ReadTable(TranslationData::FilePath(kContent), problems);
    for (const auto& problem : problems) {
        // ADD_FAILURE records the problem without ending the test, so the caller still checks
        // whatever rows came back.
        ADD_FAILURE() << problem.ToString();
    }
    return rows;
}

std::string Lines(const std::vector<ContentProblem>& problems) {
    std::string out;
    for (const auto& problem : problems) {
        out += problem.ToString() + "\n";
    }
    return out;
}

// Code points of UTF-8 text (the shipped table is valid UTF-8; a bad byte reads as U+FFFD).
std::vector<std::uint32_t> CodePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A continuation byte (0x80 to 0xBF) cannot start a character, so it gets length 0 and is
        // replaced below, as is a sequence cut off by the end of the text. Both advance one byte,
        // which keeps the loop moving.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For EA B0 80 the length is 3, the mask
        // is 0x0F, and the value grows from 0xA to 0x2B0 to 0xAC00.
        std::uint32_t cp = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

TEST(ShippedTranslations, PassEveryRowCheck) {
    const auto rows = ShippedRows();
    // An empty table has no bad rows and would pass the check below, so a minimum size is required
    // first.
    ASSERT_GT(rows.size(), 200u);
    const auto problems = TranslationCheck::CheckRows(rows, "translations.csv");
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(ShippedTranslations, EveryKeyTheGameCodeUsesIsInTheTable) {
    const auto rows = ShippedRows();
    const auto used = TranslationCheck::KeysInSources(kContent.parent_path() / "game");
    const auto problems = TranslationCheck::CheckUsedKeys(used, rows);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(ShippedTranslations, EveryKeyThePanelLayoutsUseIsInTheTable) {
    const auto rows = ShippedRows();
    const auto used = TranslationCheck::KeysInLayouts(kContent / "ui");
    const auto problems = TranslationCheck::CheckUsedKeys(used, rows);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(ShippedTranslations, KeysBuiltFromANumberExistForEveryNumber) {
    // Panels put the number into these keys at run time, so no literal names them in the code.
    std::set<std::string> keys;
    for (const auto& row : ShippedRows()) {
        keys.insert(row.key);
    }
    auto expectRange = [&](const std::string& stem, int first, int last) {
        for (int n = first; n <= last; ++n) {
            EXPECT_TRUE(keys.contains(stem + std::to_string(n))) << stem << n;
        }
        // The key after the last must be absent, so adding artifactname12 to the table fails here
        // until the range is raised too.
        EXPECT_FALSE(keys.contains(stem + std::to_string(last + 1))) << stem << last + 1;
    };
    expectRange("artifactname", 0, 11);
    expectRange("artifactdesc", 0, 11);
    expectRange("caveMap", 0, 34);
    expectRange("rankWarning", 1, 4);
}

TEST(ShippedTranslations, EveryCharacterHasAGlyphInItsLanguageFont) {
    const auto rows = ShippedRows();
    for (int language = 1; language <= 4; ++language) {
        const auto file = TranslationManager::FontFileFor(language);
        ASSERT_TRUE(file.has_value()) << file.error();
        auto font = engine::Font::Load(*file, 16);
        ASSERT_TRUE(font.has_value()) << font.error();
        for (const auto& row : rows) {
            // Languages count from 1 and the text columns from 0. Markup is stripped first because
            // only the text left over needs glyphs.
            const std::string shown =
                engine::StripRichText(row.translationText[static_cast<std::size_t>(language - 1)]);
            for (const std::uint32_t cp : CodePoints(shown)) {
                if (cp == '\n') {
                    continue;
                }
                EXPECT_TRUE(TTF_GlyphIsProvided32((*font)->Native(), cp))
                    << "key '" << row.key << "', language " << language << ": U+" << std::hex << cp
                    << " has no glyph in " << *file;
            }
        }
    }
}

}  // namespace
