/*
 * Turns the translation CSV into rows of one key and four texts. ReadTable loads the file and
 * passes the parsed table to FromTable, which checks the header first and then each record. Both
 * add what they find to the caller's problem list instead of throwing it away, so an empty result
 * can be told apart by its problems.
 */
#include "SaveSystem/Serialized/TranslationData.h"

#include <cstddef>
#include <string>

std::filesystem::path TranslationData::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "translations" / "translations.csv";
}

std::vector<TranslationData> TranslationData::FromTable(const CsvTable& table,
                                                        std::vector<ContentProblem>& problems) {
    std::vector<TranslationData> rows;
    // The columns are fixed: a reordered header would silently swap two languages.
    bool headerOk = table.header.size() == kColumns.size();
    // The size test above must come first: it keeps the index inside table.header, and a failed
    // column ends the loop.
    for (std::size_t i = 0; headerOk && i < kColumns.size(); ++i) {
        headerOk = table.header[i] == kColumns[i];
    }
    if (!headerOk) {
        problems.push_back(
            {table.file, table.headerLine,
             "the header must be exactly key,ko,en,ja,zh (key, Korean, English, Japanese, Chinese)"});
        // A wrong header rejects the whole table, while a bad record below costs only that record.
        return rows;
    }
    rows.reserve(table.records.size());
    for (const CsvTable::Record& record : table.records) {
        if (record.fields.size() != kColumns.size()) {
            problems.push_back({table.file, record.line,
                                "a row needs a key and exactly four texts, this one has " +
                                    std::to_string(record.fields.size()) + " fields"});
            continue;
        }
        if (record.fields[0].empty()) {
            problems.push_back({table.file, record.line, "a row without a key"});
            continue;
        }
        TranslationData row;
        row.key = record.fields[0];
        // Field 0 is the key, so text i comes from field i + 1: English is field 2 and lands in
        // translationText[1].
        for (std::size_t i = 0; i < row.translationText.size(); ++i) {
            // Spreadsheets end lines inside a cell with CRLF; the text keeps only the line break.
            std::string text = record.fields[i + 1];
            // Removes each carriage return in the text, not just those before a line feed.
            std::erase(text, '\r');
            row.translationText[i] = std::move(text);
        }
        row.line = record.line;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TranslationData> TranslationData::ReadTable(const std::filesystem::path& path,
                                                        std::vector<ContentProblem>& problems) {
    const CsvTable table = CsvTable::Read(path, problems);
    if (table.headerLine == 0) {
        return {};  // missing, unreadable or empty; already reported
    }
    return FromTable(table, problems);
}
