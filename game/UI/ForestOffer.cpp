/*
 * Turns the forest panel's tuning JSON into pass figures that start from the class defaults. Load
 * reads the whole file and hands its text to Parse, which overwrites one figure for each valid key
 * and lists a problem for every other entry. A caller therefore gets usable figures even when
 * problems are reported.
 */
#include "UI/ForestOffer.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "Manager/TuningText.h"

std::filesystem::path ForestOffer::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "forest.json";
}

ForestOfferLoad ForestOffer::Parse(std::string_view text, const std::string& fileName) {
    ForestOfferLoad load;
    const std::optional<nlohmann::json> parsed = TuningText::ParseObject(
        text, fileName, "entryPasses, clearingPasses and passesPerOffer", load.problems);
    if (!parsed) {
        return load;
    }
    for (const auto& [key, value] : parsed->items()) {
        // Points into load.offer, so an accepted value lands in the result directly; a null marks
        // an unknown key.
        int32_t* field = key == "entryPasses"      ? &load.offer.entryPasses
                         : key == "clearingPasses" ? &load.offer.clearingPasses
                         : key == "passesPerOffer" ? &load.offer.passesPerOffer
                                                   : nullptr;
        const int line = TuningText::LineOfKey(text, key);
        if (field == nullptr) {
            load.problems.push_back({fileName, line, "unknown forest figure \"" + key + "\""});
            continue;
        }
        // The integer test comes first because get<int64_t> throws on a string or an object. The
        // range is checked in 64 bits before the narrowing cast: 5000000000 is refused here
        // instead of wrapping into some smaller 32-bit count.
        if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > kMostPasses) {
            load.problems.push_back({fileName, line,
                                     key + " must be a whole number of passes from 1 to " +
                                         std::to_string(kMostPasses) + ", not " + value.dump()});
            continue;
        }
        *field = static_cast<int32_t>(value.get<int64_t>());
    }
    return load;
}

ForestOfferLoad ForestOffer::Load(const std::filesystem::path& file, const std::string& fileName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ForestOfferLoad load;
        load.problems.push_back({fileName, 0, "cannot read the forest figures file"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}
