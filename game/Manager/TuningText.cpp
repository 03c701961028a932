/*
 * Parses designer JSON into an object and turns byte positions into line numbers, so that each
 * problem names a file and a line.
 */
#include "Manager/TuningText.h"

#include <algorithm>

namespace TuningText {

int LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

int LineOfKey(std::string_view text, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    // A quoted match counts only when a colon follows, after optional spaces or tabs; a string
    // value with the same text is passed over. In {"a": "b", "b": 1} the key b is the second
    // match.
    for (size_t at = text.find(quoted); at != std::string_view::npos; at = text.find(quoted, at + 1)) {
        size_t after = at + quoted.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t')) {
            ++after;
        }
        if (after < text.size() && text[after] == ':') {
            return LineAt(text, at);
        }
    }
    return 0;
}

std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& fileName,
                                          std::string_view holds, std::vector<ContentProblem>& problems) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1, so one is taken off to get an offset; 0 stays 0 because
        // the unsigned value would wrap.
        problems.push_back({fileName, LineAt(text, e.byte > 0 ? e.byte - 1 : 0), "not valid JSON"});
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back({fileName, 1, "must be a JSON object of " + std::string(holds)});
        return std::nullopt;
    }
    return doc;
}

}  // namespace TuningText
