#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "SaveSystem/Scriptable/CsvTable.h"
#include "SaveSystem/Scriptable/DisplayName.h"

// One table file being read: the header is checked against the expected columns, and every typed read
// reports its own fault at the record's line (a field that fails gives the fallback).
class TableSheet {
public:
    TableSheet(const std::filesystem::path& path, std::vector<ContentProblem>& found,
               std::initializer_list<std::string_view> columns);

    const std::string& File() const { return table.file; }
    std::size_t Rows() const { return table.records.size(); }
    int Line(std::size_t row) const { return table.records[row].line; }
    // The line a whole-table problem points at: the header (or 0 when there is no file).
    int HeaderLine() const { return table.headerLine; }
    int LastLine() const { return table.records.empty() ? table.headerLine : table.records.back().line; }

    void Problem(std::size_t row, std::string message);
    void FileProblem(std::string message);
    // Missing rows are reported at the end of the table, where they would go.
    void LastProblem(std::string message);

    // Rows are numbered from 0 in file order; the id column repeats the number so that a missing or
    // swapped row shows up instead of silently shifting every later row.
    void CheckId(std::size_t row, const char* what);
    // The row count rules: at least `min` rows, at most `max` (0: no upper limit); `why` ends the message.
    void CheckCount(const char* what, std::size_t min, std::size_t max, const std::string& why);

    std::string Text(std::size_t row, std::string_view column, bool required);
    // The four texts of `prefix`_ko, _en, _ja and _zh.
    DisplayName Name(std::size_t row, std::string_view prefix);
    std::optional<std::int64_t> Int64(std::size_t row, std::string_view column, std::int64_t lo,
                                      std::int64_t hi);
    std::int32_t Int(std::size_t row, std::string_view column, std::int32_t lo, std::int32_t hi,
                     std::int32_t fallback = 0);
    std::int64_t Long(std::size_t row, std::string_view column, std::int64_t lo, std::int64_t hi);
    float Float(std::size_t row, std::string_view column, float lo, float hi, float fallback = 0.0f);
    bool Bool(std::size_t row, std::string_view column);

    template <class E>
    E Enum(std::size_t row, std::string_view column,
           std::initializer_list<std::pair<std::string_view, E>> allowed, E fallback) {
        const auto field = Field(row, column);
        if (!field)
            return fallback;
        const auto text = Trim(*field);
        std::string names;
        for (const auto& [name, value] : allowed) {
            if (text == name)
                return value;
            names += names.empty() ? "" : ", ";
            names += name;
        }
        Problem(row, Quoted(column) + " is " + Quoted(text) + "; allowed: " + names);
        return fallback;
    }

    static std::string_view Trim(std::string_view s);
    static std::string Quoted(std::string_view s);

private:
    static std::string Short(float v);
    // The raw field, or nothing when the column or the field is absent (already reported).
    std::optional<std::string_view> Field(std::size_t row, std::string_view column);

    std::vector<ContentProblem>& problems;
    CsvTable table;
    std::vector<std::pair<std::string_view, int>> indices;
};
