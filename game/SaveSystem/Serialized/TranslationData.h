#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "SaveSystem/Scriptable/CsvTable.h"

// One row of the translation table: a text key and its text in the four languages, in language-number
// order (1 Korean, 2 English, 3 Japanese, 4 Chinese).
struct TranslationData {
    std::string key;  // compared exactly: ordinal and case-sensitive
    std::array<std::string, 4> translationText;
    int line = 0;  // the file line the row came from (0 when made in code), for problem reports

    // The table's columns, in order.
    static constexpr std::array<const char*, 5> kColumns{"key", "ko", "en", "ja", "zh"};

    // The translation file inside a content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // The rows of a parsed table, in file order. A row without exactly four texts, or without a key, is a
    // data error: it is reported and left out. Empty texts and repeated keys are kept (the check tool
    // reports them; the first row of a key wins at run time).
    static std::vector<TranslationData> FromTable(const CsvTable& table,
                                                  std::vector<ContentProblem>& problems);
    // Reads and parses a translation file; a missing file is one problem and no rows.
    static std::vector<TranslationData> ReadTable(const std::filesystem::path& path,
                                                  std::vector<ContentProblem>& problems);
};
