/*
 * Turns CSV text into a header and records for the table loaders. Read checks the file and hands
 * its whole text to Parse, which walks it once, character by character, gathering characters into
 * a field, fields into a record, and the first non-blank record into the header. Faults are
 * appended to the caller's problems list rather than stopping the parse, so a caller has to look
 * there as well as at the table.
 */
#include "SaveSystem/Scriptable/CsvTable.h"

#include <fstream>
#include <sstream>

namespace {

// Content files are small; anything this big is not a table a designer wrote.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{8} * 1024 * 1024;

// A row of bare commas counts as blank too, so empty rows exported by a spreadsheet never become
// records.
bool IsBlank(const std::vector<std::string>& fields) {
    for (const auto& f : fields) {
        if (f.find_first_not_of(" \t") != std::string::npos)
            return false;
    }
    return true;
}

}  // namespace

CsvTable CsvTable::Parse(std::string_view text, std::string file, std::vector<ContentProblem>& problems) {
    CsvTable table;
    table.file = std::move(file);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);  // spreadsheet exports add a BOM

    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    bool wasQuoted = false;
    int line = 1;
    int recordLine = 1;

    auto endRecord = [&](int nextLine) {
        fields.push_back(std::move(field));
        // A moved-from string has unspecified contents, so it must be cleared before reuse.
        field.clear();
        wasQuoted = false;
        if (!IsBlank(fields)) {
            if (table.header.empty() && table.headerLine == 0) {
                for (auto& name : fields) {
                    const auto first = name.find_first_not_of(" \t");
                    const auto last = name.find_last_not_of(" \t");
                    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
                }
                table.header = std::move(fields);
                table.headerLine = recordLine;
            } else {
                table.records.push_back(Record{recordLine, std::move(fields)});
            }
        }
        fields.clear();
        recordLine = nextLine;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote is one literal quote, and the extra ++i skips its second half:
                // "a""b" reads as a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field.push_back(c);
            }
            continue;
        }
        if (c == '"') {
            if (field.find_first_not_of(" \t") != std::string::npos || wasQuoted) {
                problems.push_back({table.file, line, "stray quote inside an unquoted field"});
            }
            // Drops blanks between the comma and the opening quote.
            field.clear();
            inQuotes = true;
            wasQuoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\r') {
            // CRLF files from spreadsheets: the '\n' ends the record.
        } else if (c == '\n') {
            ++line;
            endRecord(line);
        } else {
            // Blanks after a closing quote are dropped. Other text is reported once and kept,
            // because resetting wasQuoted lets the rest through: "ab"cd gives abcd and one
            // problem.
            if (wasQuoted && c != ' ' && c != '\t') {
                problems.push_back({table.file, line, "text after a closing quote"});
                wasQuoted = false;
            }
            if (!wasQuoted)
                field.push_back(c);
        }
    }
    if (inQuotes)
        problems.push_back({table.file, recordLine, "quoted field is never closed"});
    // Catches a last row with no newline; after a final newline both are empty and nothing is
    // added.
    if (!field.empty() || !fields.empty())
        endRecord(line);
    if (table.header.empty())
        problems.push_back({table.file, 1, "no header row"});
    return table;
}

CsvTable CsvTable::Read(const std::filesystem::path& path, std::vector<ContentProblem>& problems) {
    const std::string name = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        problems.push_back({name, 0, "missing table file"});
        CsvTable empty;
        empty.file = name;
        return empty;
    }
    if (size > kMaxFileBytes) {
        problems.push_back({name, 0, "table file is larger than 8 MiB"});
        CsvTable empty;
        empty.file = name;
        return empty;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        problems.push_back({name, 0, "cannot read table file"});
        CsvTable empty;
        empty.file = name;
        return empty;
    }
    return Parse(buffer.str(), name, problems);
}

// The match is exact and case-sensitive, and the first of two equal names wins.
int CsvTable::Column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}
