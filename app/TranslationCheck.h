#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "SaveSystem/Serialized/TranslationData.h"

/// The translation part of `lumbrith check-content`: the table's rows (empty texts, repeated keys, four
/// texts that disagree on their "{0}" placeholders or rich-text tags) and the keys the game uses but the
/// table lacks. Keys in use are found in the code as string literals passed straight to FindNameData
/// and in the panel layouts as the "key" of a text.
class TranslationCheck {
public:
    /// A key the game uses, and where.
    struct UsedKey {
        std::string key;
        std::string file;
        int line = 0;
    };

    /// What the whole check found.
    struct Result {
        std::vector<ContentProblem> problems;
        std::size_t rowCount = 0;
        std::size_t usedKeyCount = 0;  ///< distinct keys found in the code and layouts
    };

    /// The placeholders of a text ("{0}", "{1:N0}"), sorted: the four texts of a row must have the same.
    static std::vector<std::string> Placeholders(std::string_view text);
    /// The rich-text tags of a text (<color=...>, </color>, <sprite...>, <voffset=...>, </voffset>),
    /// sorted: the four texts of a row must have the same.
    static std::vector<std::string> Tags(std::string_view text);
    /// A fault in the tags of one text on its own (a colour or raise that is never closed, or a close
    /// without an opening), or "" when there is none.
    static std::string TagBalanceFault(std::string_view text);

    /// Problems of the rows themselves, reported against `file`.
    static std::vector<ContentProblem> CheckRows(const std::vector<TranslationData>& rows,
                                                 const std::string& file);

    /// Keys passed as string literals to FindNameData in the C++ sources under `dir` (*.cpp, *.h).
    static std::vector<UsedKey> KeysInSources(const std::filesystem::path& dir);
    /// Keys of the texts in the panel layouts under `dir` (*.json).
    static std::vector<UsedKey> KeysInLayouts(const std::filesystem::path& dir);
    /// One problem for each use of a key that no row has.
    static std::vector<ContentProblem> CheckUsedKeys(const std::vector<UsedKey>& used,
                                                     const std::vector<TranslationData>& rows);

    /// The whole check: the table of `contentDir`, its layouts (contentDir/ui) and the sources in
    /// `sourceDir` (skipped when empty).
    static Result Run(const std::filesystem::path& contentDir, const std::filesystem::path& sourceDir);
};
