/*
 * Holds two independent scans of the content folder, one for table fields that name a picture
 * which isn't there and one for SVG lines with dashed strokes. Both get their files from
 * FilesEndingWith and return what they find, sharing no state. A folder that does not exist yields
 * no files and so no problems.
 */
#include "PictureCheck.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "SaveSystem/Scriptable/CsvTable.h"

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size is tested first; otherwise the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Either side is enough: a column ending in "Icon" counts whatever its value, and "a.png" counts
// in any column. Case matters.
bool NamesPicture(std::string_view column, std::string_view value) {
    return EndsWith(column, "Sprite") || EndsWith(column, "Icon") || EndsWith(value, ".svg") ||
           EndsWith(value, ".png");
}

// Sorted, so the report reads the same on every file system.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& dir, std::string_view end) {
    std::vector<std::filesystem::path> files;
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && EndsWith(it->path().filename().string(), end))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<ContentProblem> PictureCheck::MissingPictures(const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    for (const auto& file : FilesEndingWith(contentDir / "tables", ".csv")) {
        // The table loader reports the syntax faults already.
        std::vector<ContentProblem> ignored;
        const CsvTable table = CsvTable::Read(file, ignored);
        for (const auto& record : table.records) {
            // A row may have fewer or more fields than the header; the smaller count keeps both
            // indexes in range, so 3 fields under 5 columns means 3 are checked.
            const std::size_t n = std::min(record.fields.size(), table.header.size());
            for (std::size_t i = 0; i < n; ++i) {
                const std::string& value = record.fields[i];
                // An empty field names no picture. Without this test the path would be the content
                // folder itself, which is no regular file, and would be reported.
                if (value.empty() || !NamesPicture(table.header[i], value))
                    continue;
                std::error_code ec;
                // Names are relative to the content folder, not to tables/ where the CSV file
                // lies.
                if (!std::filesystem::is_regular_file(contentDir / value, ec))
                    problems.push_back({table.file, record.line,
                                        "'" + table.header[i] + "' names " + value +
                                            ", which is not in the content folder"});
            }
        }
    }
    return problems;
}

std::vector<ContentProblem> PictureCheck::DashedStrokes(const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    for (const auto& file : FilesEndingWith(contentDir, ".svg")) {
        std::ifstream in(file);
        std::string line;
        // The number starts at 1 and grows with every line read. A line with several dashed
        // strokes gives one problem.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find("stroke-dasharray") != std::string::npos)
                problems.push_back({file.string(), number,
                                    "stroke-dasharray: draw the dashes as separate arcs (the loader's "
                                    "dashing reads memory it never wrote)"});
        }
    }
    return problems;
}
