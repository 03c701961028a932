/*
 * Turns one parsed CSV table into typed, range-checked values, adding a problem to a list for a
 * bad value instead of stopping. The constructor reads the file and maps the expected columns to
 * field positions; the typed readers then fetch raw text through Field, trim it, and parse and
 * check it. The problem list is the caller's, held by reference, so it must outlive the sheet. Row
 * arguments index the records directly and must stay below Rows().
 */
#include "SaveSystem/Scriptable/TableSheet.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Excerpt.h"

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// Suffixes, language names and the slots filled in Name share one order, so a language has to move
// in all of them together.
constexpr const char* kLanguageSuffixes[4] = {"_ko", "_en", "_ja", "_zh"};
constexpr const char* kLanguageNames[4] = {"Korean", "English", "Japanese", "Chinese"};

}  // namespace

TableSheet::TableSheet(const std::filesystem::path& path, std::vector<ContentProblem>& found,
                       std::initializer_list<std::string_view> columns)
    : problems(found), table(CsvTable::Read(path, found)) {
    // Without a header, every expected column would be reported as missing on top of the file's
    // own problem.
    if (table.header.empty())
        return;
    for (auto column : columns) {
        const int index = table.Column(column);
        if (index < 0) {
            FileProblem("missing column " + Quoted(column));
        }
        // A missing column is stored too, with its negative index, so later reads skip it quietly
        // instead of reporting it once per row. Only a view of the name is kept, so the caller's
        // text must outlive the sheet; string literals do.
        indices.emplace_back(column, index);
    }
    // A misspelt column shows up twice: as missing under the right name and as unknown under the
    // wrong one.
    for (const auto& name : table.header) {
        bool known = false;
        for (auto column : columns)
            known = known || name == column;
        if (!known)
            FileProblem("unknown column " + Quoted(name));
    }
    // A row of the wrong width is reported but stays in the table, so the rows after it keep their
    // numbers.
    for (const auto& record : table.records) {
        if (record.fields.size() != table.header.size()) {
            problems.push_back({table.file, record.line,
                                "row has " + std::to_string(record.fields.size()) +
                                    " fields, the header has " + std::to_string(table.header.size())});
        }
    }
}

// Strips only spaces and tabs, and returns a view into the same characters, valid no longer than
// the source text.
std::string_view TableSheet::Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string TableSheet::Quoted(std::string_view s) {
    return engine::Excerpt(s);
}

void TableSheet::Problem(std::size_t row, std::string message) {
    problems.push_back({table.file, Line(row), std::move(message)});
}

void TableSheet::FileProblem(std::string message) {
    problems.push_back({table.file, HeaderLine(), std::move(message)});
}

void TableSheet::LastProblem(std::string message) {
    problems.push_back({table.file, LastLine(), std::move(message)});
}

void TableSheet::CheckId(std::size_t row, const char* what) {
    const auto id = Int64(row, "id", 0, kInt64Max);
    // An unreadable or negative id was already reported by Int64 and is not compared. With ids 0,
    // 1, 3, row 2 reports id 3 where 2 was expected.
    if (id && *id != static_cast<std::int64_t>(row)) {
        Problem(row, std::string(what) + " id " + std::to_string(*id) + " where " + std::to_string(row) +
                         " was expected (ids count up from 0 without gaps)");
    }
}

void TableSheet::CheckCount(const char* what, std::size_t min, std::size_t max, const std::string& why) {
    const auto rows = Rows();
    if (HeaderLine() == 0)
        return;  // the file itself is missing or empty, already reported
    if (rows < min) {
        const std::string first = std::to_string(rows);
        // The message names the absent row numbers: with min 5, four rows give "4 missing" and
        // three rows give "3 to 4 missing".
        LastProblem(std::string(what) + " " +
                    (rows + 1 == min ? first : first + " to " + std::to_string(min - 1)) +
                    " missing: the table has " + std::to_string(rows) + " rows and needs " +
                    (max == min ? "exactly " : "at least ") + std::to_string(min) + why);
    } else if (max != 0 && rows > max) {
        // Rows count from 0, so row number max is the first surplus one, and it exists because
        // rows > max.
        Problem(max, "too many rows: " + std::to_string(rows) + " " + what + " rows, at most " +
                         std::to_string(max) + why);
    }
}

std::string TableSheet::Text(std::size_t row, std::string_view column, bool required) {
    const auto field = Field(row, column);
    if (!field)
        return {};
    auto text = std::string(Trim(*field));
    // Only a field that is present but blank is reported here; an absent one has already returned
    // empty text.
    if (required && text.empty())
        Problem(row, Quoted(column) + " is empty");
    return text;
}

DisplayName TableSheet::Name(std::size_t row, std::string_view prefix) {
    DisplayName name;
    for (int i = 0; i < 4; ++i) {
        const std::string column = std::string(prefix) + kLanguageSuffixes[i];
        const auto field = Field(row, column);
        if (!field)
            continue;
        name[static_cast<std::size_t>(i)] = std::string(Trim(*field));
        if (name[static_cast<std::size_t>(i)].empty()) {
            Problem(row, "missing " + std::string(kLanguageNames[i]) + " text in " + Quoted(column));
        }
    }
    return name;
}

std::optional<std::int64_t> TableSheet::Int64(std::size_t row, std::string_view column, std::int64_t lo,
                                              std::int64_t hi) {
    const auto field = Field(row, column);
    if (!field)
        return std::nullopt;
    const auto text = Trim(*field);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" yields 12 with end at
    // the x; comparing end rejects it. Overflow arrives through ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        Problem(row, Quoted(column) + " must be a whole number, not " + Quoted(text));
        return std::nullopt;
    }
    if (value < lo || value > hi) {
        Problem(row, Quoted(column) + " is " + std::to_string(value) + ", outside " + std::to_string(lo) +
                         " to " + std::to_string(hi));
        return std::nullopt;
    }
    return value;
}

std::int32_t TableSheet::Int(std::size_t row, std::string_view column, std::int32_t lo, std::int32_t hi,
                             std::int32_t fallback) {
    const auto v = Int64(row, column, lo, hi);
    // The bounds are 32-bit, so a value that passed Int64's range check fits the cast.
    return v ? static_cast<std::int32_t>(*v) : fallback;
}

std::int64_t TableSheet::Long(std::size_t row, std::string_view column, std::int64_t lo, std::int64_t hi) {
    // A failed read gives 0 even when 0 lies outside lo to hi; only the problem list tells the two
    // apart.
    return Int64(row, column, lo, hi).value_or(0);
}

float TableSheet::Float(std::size_t row, std::string_view column, float lo, float hi, float fallback) {
    const auto field = Field(row, column);
    if (!field)
        return fallback;
    const auto text = Trim(*field);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" for floats. NaN has to be stopped here, since both range
    // comparisons below are false for it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        Problem(row, Quoted(column) + " must be a number, not " + Quoted(text));
        return fallback;
    }
    if (value < lo || value > hi) {
        Problem(row, Quoted(column) + " is " +
                         (text.size() <= engine::kExcerptChars ? std::string(text) : Quoted(text)) +
                         ", outside " + Short(lo) + " to " + Short(hi));
        return fallback;
    }
    return value;
}

bool TableSheet::Bool(std::size_t row, std::string_view column) {
    const auto field = Field(row, column);
    if (!field)
        return false;
    // The match is exact and case-sensitive: "True" is reported and reads as false.
    const auto text = Trim(*field);
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    Problem(row, Quoted(column) + " must be true or false, not " + Quoted(text));
    return false;
}

std::string TableSheet::Short(float v) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float, so
    // 0.1f prints as 0.1, not 0.100000.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

std::optional<std::string_view> TableSheet::Field(std::size_t row, std::string_view column) {
    int index = -1;
    bool listed = false;
    for (const auto& [name, i] : indices) {
        if (name == column) {
            index = i;
            listed = true;
        }
    }
    // Columns not passed to the constructor are looked up in the header on each call.
    if (!listed)
        index = table.Column(column);
    if (index < 0)
        return std::nullopt;
    const auto& fields = table.records[row].fields;
    // A short row lacks its last fields. The view returned below points into the table's own
    // record, so it must not outlive the sheet.
    if (static_cast<std::size_t>(index) >= fields.size())
        return std::nullopt;
    return std::string_view(fields[static_cast<std::size_t>(index)]);
}
