/*
 * Reads the gift panel's frame pictures and name colours from JSON over a set of defaults. Load
 * fetches the file's text and Parse checks it in layers: the document, its keys, each list's
 * length, then each entry. A fault in the document or in a list leaves the defaults for that whole
 * part, while a bad entry costs only its own tier.
 */
#include "UI/GiftLooks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

GiftLooks::GiftLooks() {
    // The frames have their defaults in the header; the colours get white here, which is what a
    // tier shows when its entry is missing or refused.
    cntColors.fill(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

std::filesystem::path GiftLooks::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "gift.json";
}

GiftLooksLoad GiftLooks::Parse(std::string_view text, const std::string& fileName,
                               const std::filesystem::path& contentDir) {
    GiftLooksLoad load;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        load.problems.push_back({fileName, 0, "not valid JSON"});
        return load;
    }
    if (!doc.is_object()) {
        load.problems.push_back({fileName, 0, "must be a JSON object with slotSprites and cntColors"});
        return load;
    }
    // An unknown key is reported but does not stop the reading, so a misspelt list name gives a
    // problem and leaves that list at its defaults.
    for (const auto& [key, value] : doc.items()) {
        if (key != "slotSprites" && key != "cntColors") {
            load.problems.push_back({fileName, 0, "unknown key \"" + key + "\""});
        }
    }
    // Gives null both for an absent list and for one of the wrong shape, but only the latter is a
    // problem. The pointer looks into `doc` and is valid as long as `doc` lives unchanged.
    auto listOf = [&](const char* key) -> const nlohmann::json* {
        const auto it = doc.find(key);
        if (it == doc.end()) {
            return nullptr;  // the defaults stay
        }
        if (!it->is_array() || it->size() != kTiers) {
            load.problems.push_back(
                {fileName, 0, std::string(key) + " must list 9 values, one per axe tier"});
            return nullptr;
        }
        return &*it;
    };
    if (const nlohmann::json* sprites = listOf("slotSprites")) {
        for (std::size_t i = 0; i < kTiers; ++i) {
            const nlohmann::json& v = (*sprites)[i];
            std::error_code ec;
            // The type is tested first, since get<std::string> throws on other values. Passing
            // `ec` keeps a failing file lookup from throwing, so it counts as a missing picture.
            if (!v.is_string() || !std::filesystem::is_regular_file(contentDir / v.get<std::string>(), ec)) {
                load.problems.push_back(
                    {fileName, 0, "slotSprites[" + std::to_string(i) + "] is not a picture of the content"});
                continue;
            }
            load.looks.slotSprites[i] = v.get<std::string>();
        }
    }
    if (const nlohmann::json* colors = listOf("cntColors")) {
        for (std::size_t i = 0; i < kTiers; ++i) {
            const nlohmann::json& v = (*colors)[i];
            const std::optional<engine::Color> c =
                v.is_string() ? engine::Color::FromHex(v.get<std::string>()) : std::nullopt;
            if (!c) {
                load.problems.push_back(
                    {fileName, 0, "cntColors[" + std::to_string(i) + "] is not \"#RRGGBB\""});
                continue;
            }
            load.looks.cntColors[i] = *c;
        }
    }
    return load;
}

GiftLooksLoad GiftLooks::Load(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = FilePath(contentDir);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        GiftLooksLoad load;
        load.problems.push_back({file.string(), 0, "cannot read the gift panel's looks"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), contentDir);
}
