#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"

// A designer's CSV file: a header row, then one record per row. Fields may be quoted ("a, b"), with ""
// for a quote inside; a quoted field may span lines. Blank lines are skipped. Line numbers are the
// file's own (1-based), so every problem can point at the line to fix.
class CsvTable {
public:
    struct Record {
        int line = 0;
        std::vector<std::string> fields;
    };

    std::string file;  // the name used in problem reports
    int headerLine = 0;
    std::vector<std::string> header;
    std::vector<Record> records;

    // Parses text; syntax faults are appended to `problems`, and what could be read is kept.
    static CsvTable Parse(std::string_view text, std::string file, std::vector<ContentProblem>& problems);
    // Reads and parses a file; a missing or unreadable file is one problem and an empty table.
    static CsvTable Read(const std::filesystem::path& path, std::vector<ContentProblem>& problems);

    // Column index of a header name, or -1.
    int Column(std::string_view name) const;
};
