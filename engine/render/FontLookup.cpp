/*
 * Resolves a font name to a file once and answers from the map afterwards. Paths are taken as they
 * are, without checking that the file exists.
 */
#include "engine/render/FontLookup.h"

#include "engine/core/Log.h"
#include "engine/render/FontFile.h"

namespace engine {

bool FontLookup::LooksLikeFile(std::string_view name) {
    const auto endsWith = [&](std::string_view suffix) {
        return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    return name.find('/') != std::string_view::npos || endsWith(".ttf") || endsWith(".ttc") ||
           endsWith(".otf");
}

const std::string* FontLookup::File(std::string_view familyOrFile) {
    const std::string_view key = familyOrFile.empty() ? std::string_view(defaultFont) : familyOrFile;
    auto it = files.find(key);
    if (it == files.end()) {
        std::optional<std::string> file;
        if (LooksLikeFile(key)) {
            file = std::string(key);
        } else if (auto found = FindFontFile(std::string(key))) {
            file = *found;
        } else {
            LogError("{}: {}; texts in it are not drawn", user, found.error());
        }
        // A failure is stored too, as an empty optional, so the search and its log line are not
        // repeated.
        it = files.emplace(std::string(key), std::move(file)).first;
    }
    // The pointer stays good while this object lives, as map entries don't move.
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
