#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Font files by family name or path, found once each: a family that is not installed is logged once
/// (with what it is for) and answers null from then on.
class FontLookup {
public:
    /// `purpose` names what draws with these fonts in the log line ("ui", "floating numbers").
    explicit FontLookup(std::string purpose) : user(std::move(purpose)) {}

    /// The font file for a family name or a file path ("" is `defaultFont`); null when the family is not
    /// installed.
    const std::string* File(std::string_view familyOrFile);
    /// True for a path to a font file rather than a family name.
    static bool LooksLikeFile(std::string_view name);

    std::string defaultFont = "NanumGothic";  ///< family of texts that name none

private:
    std::string user;
    std::map<std::string, std::optional<std::string>, std::less<>> files;
};

}  // namespace engine
