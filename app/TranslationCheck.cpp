/*
 * Checks the translation table from two sides: whether the texts of each row agree with one
 * another, and whether the keys used by code and layouts have a row. Run ties it together: it
 * reads the table, passes the rows to CheckRows, gathers used keys by searching files with regular
 * expressions, and compares them with the rows in CheckUsedKeys. The first text of a row, the
 * Korean one, is the reference the others are held against. Files are searched as plain text, so a
 * key in a comment counts as used.
 */
#include "TranslationCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

// Indexed together with translationText, so the order must be that of the row's texts and there
// must be a name for each of them.
constexpr std::array<const char*, 4> kLanguageNames{"Korean", "English", "Japanese", "Chinese"};
// Source and layout files are small; skip anything that is not.
constexpr std::uintmax_t kMaxScannedBytes = std::uintmax_t{4} * 1024 * 1024;

// Sorted, because languages order their words differently: "{1} {0}" and "{0} {1}" give equal
// lists. Repeats are kept, so "{0} {0}" still differs from "{0}".
std::vector<std::string> AllMatches(std::string_view text, const std::regex& pattern) {
    std::vector<std::string> found;
    // The end is given explicitly because a string_view need not end in a zero.
    for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), pattern);
         it != std::cregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Join(const std::vector<std::string>& items) {
    if (items.empty()) {
        // Gives the message a word to show when one text has nothing, as in "has tags none but the
        // Korean text has <color=red>".
        return "none";
    }
    std::string out;
    for (const auto& item : items) {
        out += (out.empty() ? "" : " ") + item;
    }
    return out;
}

// The four texts of a row agree on a property (placeholders or tags); otherwise the message names the
// first language that differs from Korean.
template <class Extract>
std::string Disagreement(const TranslationData& row, const char* what, Extract extract) {
    const auto korean = extract(row.translationText[0]);
    // Starts at 1 because text 0 is the reference. The first difference returns, so a row gives at
    // most one message per property.
    for (std::size_t i = 1; i < row.translationText.size(); ++i) {
        const auto other = extract(row.translationText[i]);
        if (other != korean) {
            return "key '" + row.key + "': the " + kLanguageNames[i] + " text has " + what + " " +
                   Join(other) + " but the Korean text has " + Join(korean);
        }
    }
    return {};
}

// Gives nothing for a file that is too large or can't be read, and KeysByPattern then passes over
// it.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxScannedBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Inserting an empty file marks the output stream as failed, not this one, so an empty file
    // still gives an empty text. A file that would not open fails here, without eof.
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return buffer.str();
}

int LineAt(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Files under dir with one of the extensions, in a stable order.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& dir,
                                              std::initializer_list<std::string_view> extensions) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return files;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        // The extension includes its dot, so callers must pass ".cpp", not "cpp". The comparison
        // is case-sensitive.
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The pattern must have a first group, and that group must hold the key.
std::vector<TranslationCheck::UsedKey> KeysByPattern(const std::filesystem::path& dir,
                                                     std::initializer_list<std::string_view> extensions,
                                                     const std::regex& pattern) {
    std::vector<TranslationCheck::UsedKey> used;
    for (const auto& file : FilesUnder(dir, extensions)) {
        const auto text = ReadSmallFile(file);
        if (!text) {
            continue;
        }
        // Searches the whole text rather than line by line, so a call broken over two lines is
        // found. The line reported is the one where the match begins.
        for (auto it = std::sregex_iterator(text->begin(), text->end(), pattern);
             it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1].str();
            if (!key.empty()) {
                used.push_back(
                    {key, file.string(), LineAt(*text, static_cast<std::size_t>(it->position(0)))});
            }
        }
    }
    return used;
}

}  // namespace

std::vector<std::string> TranslationCheck::Placeholders(std::string_view text) {
    // Matches "{0}" and, with a format, "{0:N0}", but not "{name}". The format is part of the
    // match, so texts that format the same number differently disagree.
    static const std::regex pattern(R"(\{[0-9]+(:[^{}]*)?\})");
    return AllMatches(text, pattern);
}

std::vector<std::string> TranslationCheck::Tags(std::string_view text) {
    // The tags the text renderer understands; other text in angle brackets is shown as it stands.
    static const std::regex pattern(R"(</?(color|sprite|voffset)\b[^<>]*>)", std::regex::icase);
    return AllMatches(text, pattern);
}

// Returns an empty string when the tags nest properly. Sprite is left out of the pattern, as it
// needs no closing tag here.
std::string TranslationCheck::TagBalanceFault(std::string_view text) {
    static const std::regex pattern(R"(<(/?)(color|voffset)\b[^<>]*>)", std::regex::icase);
    // Names of the tags still open, innermost last. In "<color=red><voffset=1></color>" the
    // closing tag meets voffset on top, so the result is "</color> closes nothing".
    std::vector<std::string> open;
    for (auto it = std::cregex_iterator(text.data(), text.data() + text.size(), pattern);
         it != std::cregex_iterator(); ++it) {
        std::string name = (*it)[2].str();
        // Lower case lets "<Color>" be closed by "</color>". The lambda takes an unsigned char
        // because tolower is undefined for negative values, which bytes of non-ASCII text can
        // have.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if ((*it)[1].length() == 0) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "</" + name + "> closes nothing";
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) {
        return "<" + open.back() + "> is never closed";
    }
    return {};
}

std::vector<ContentProblem> TranslationCheck::CheckRows(const std::vector<TranslationData>& rows,
                                                        const std::string& file) {
    std::vector<ContentProblem> problems;
    std::map<std::string, int, std::less<>> firstLine;
    for (const TranslationData& row : rows) {
        // emplace leaves an existing entry alone, so a third row with the same key also cites the
        // first one's line. A repeated row still goes through the checks below.
        const auto [first, fresh] = firstLine.emplace(row.key, row.line);
        if (!fresh) {
            problems.push_back({file, row.line,
                                "key '" + row.key + "' repeats line " + std::to_string(first->second) +
                                    "; the first row wins and this one is never shown"});
        }
        for (std::size_t i = 0; i < row.translationText.size(); ++i) {
            // A text of nothing but spaces, tabs and line breaks counts as empty.
            if (row.translationText[i].find_first_not_of(" \t\n") == std::string::npos) {
                problems.push_back(
                    {file, row.line, "key '" + row.key + "': empty " + kLanguageNames[i] + " text"});
            }
        }
        if (auto message = Disagreement(row, "placeholders", &TranslationCheck::Placeholders);
            !message.empty()) {
            problems.push_back({file, row.line, message});
        }
        if (auto message = Disagreement(row, "tags", &TranslationCheck::Tags); !message.empty()) {
            problems.push_back({file, row.line, message});
        }
        // One report per row: a fault copied into all four texts is one fix.
        for (std::size_t i = 0; i < row.translationText.size(); ++i) {
            if (auto fault = TagBalanceFault(row.translationText[i]); !fault.empty()) {
                problems.push_back({file, row.line,
                                    "key '" + row.key + "': in the " + kLanguageNames[i] + " text " + fault});
                break;
            }
        }
    }
    return problems;
}

std::vector<TranslationCheck::UsedKey> TranslationCheck::KeysInSources(const std::filesystem::path& dir) {
    // FindNameData("key") with nothing but the literal inside the parentheses; keys built at run time
    // ("artifactname" + n) are not seen here.
    static const std::regex pattern(R"re(FindNameData\s*\(\s*"([^"\\\n]*)"\s*\))re");
    return KeysByPattern(dir, {".cpp", ".h", ".hpp"}, pattern);
}

std::vector<TranslationCheck::UsedKey> TranslationCheck::KeysInLayouts(const std::filesystem::path& dir) {
    // In a layout only a text has a "key": the translation row it shows.
    static const std::regex pattern(R"re("key"\s*:\s*"([^"\\\n]*)")re");
    return KeysByPattern(dir, {".json"}, pattern);
}

std::vector<ContentProblem> TranslationCheck::CheckUsedKeys(const std::vector<UsedKey>& used,
                                                            const std::vector<TranslationData>& rows) {
    std::set<std::string, std::less<>> keys;
    for (const TranslationData& row : rows) {
        keys.insert(row.key);
    }
    std::vector<ContentProblem> problems;
    // Each use is reported, not each key: a missing key used in three places gives three problems,
    // each with its own file and line.
    for (const UsedKey& use : used) {
        if (!keys.contains(use.key)) {
            problems.push_back(
                {use.file, use.line, "translation key '" + use.key + "' is not in the translation table"});
        }
    }
    return problems;
}

TranslationCheck::Result TranslationCheck::Run(const std::filesystem::path& contentDir,
                                               const std::filesystem::path& sourceDir) {
    Result result;
    const std::filesystem::path file = TranslationData::FilePath(contentDir);
    // The reader is handed the result's own list, so what it reports comes before the row
    // problems.
    const std::vector<TranslationData> rows = TranslationData::ReadTable(file, result.problems);
    result.rowCount = rows.size();
    auto rowProblems = CheckRows(rows, file.string());
    result.problems.insert(result.problems.end(), rowProblems.begin(), rowProblems.end());

    // Only the ui folder is searched for layouts, not the rest of the content.
    std::vector<UsedKey> used = KeysInLayouts(contentDir / "ui");
    std::error_code ec;
    if (!sourceDir.empty() && !std::filesystem::is_directory(sourceDir, ec)) {
        // Checking no code at all must not read as "every key is there".
        result.problems.push_back(
            {sourceDir.string(), 0, "game code folder not found; name it with --sources"});
    } else if (!sourceDir.empty()) {
        auto inCode = KeysInSources(sourceDir);
        used.insert(used.end(), inCode.begin(), inCode.end());
    }
    // The set is for the count alone. The full list, repeats included, goes to CheckUsedKeys so
    // that every place can be named.
    std::set<std::string> distinct;
    for (const auto& use : used) {
        distinct.insert(use.key);
    }
    result.usedKeyCount = distinct.size();
    auto missing = CheckUsedKeys(used, rows);
    result.problems.insert(result.problems.end(), missing.begin(), missing.end());
    return result;
}
