/*
 * Holds the price and grade window of the three challenge entries and answers whether one may be
 * taken. Load reads the file's text and hands it to Parse, which lets ReadEntry lay each named
 * entry over the built-in defaults. Problems are collected in a list beside the offer instead of
 * ending in an error, and an entry with a problem keeps its defaults, so the caller gets a
 * complete offer in any case.
 */
#include "UI/ChallengeOffer.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Manager/TuningText.h"

namespace {

// The position of a name is its index in entries, which Of reaches by casting a ChallengeType, so
// the orders must agree.
constexpr std::array<const char*, 3> kEntryNames{"NORMAL", "FIVEUP", "TENUP"};
constexpr int64_t kMostGems = 1000000;

// Reads one entry over its defaults; returns a problem text, or an empty string when it is good.
std::string ReadEntry(const nlohmann::json& value, ChallengeOffer::Entry& entry) {
    if (!value.is_object()) {
        return "must be an object with gems, openFrom and closedFrom";
    }
    // Values go into a copy that is written back only after the checks pass, so one bad value
    // leaves the whole entry untouched, and keys left out keep their defaults.
    ChallengeOffer::Entry read = entry;
    for (const auto& [key, v] : value.items()) {
        int32_t* field = key == "gems"         ? &read.gems
                         : key == "openFrom"   ? &read.openFrom
                         : key == "closedFrom" ? &read.closedFrom
                                               : nullptr;
        if (field == nullptr) {
            return "has an unknown value \"" + key + "\"";
        }
        // The range is tested at 64 bits, before the cast, so 3000000000 is reported instead of
        // being cut to fit an int32_t.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
            v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            return key + " must be a whole number of at least 0, not " + v.dump();
        }
        *field = static_cast<int32_t>(v.get<int64_t>());
    }
    if (read.gems > kMostGems) {
        return "gems must be at most " + std::to_string(kMostGems) + ", not " + std::to_string(read.gems);
    }
    if (read.openFrom < 1) {
        return "openFrom must be a grade of at least 1";
    }
    // openFrom is included and closedFrom is not, so equal values would leave no grade.
    if (read.closedFrom <= read.openFrom) {
        return "closedFrom must be above openFrom, or the entry never opens";
    }
    // A win from the last open grade must stay within the cap.
    if (static_cast<int64_t>(read.closedFrom) - 1 + read.grades > ChallengeOffer::kGradeCap) {
        // For FIVEUP with closedFrom 34997 the last open grade is 34996, and a win would reach
        // 35001, above 35000.
        return "closedFrom " + std::to_string(read.closedFrom) + " lets a win of " +
               std::to_string(read.grades) + " grades climb past the grade cap " +
               std::to_string(ChallengeOffer::kGradeCap);
    }
    entry = read;
    return {};
}

}  // namespace

const ChallengeOffer::Entry& ChallengeOffer::Of(ChallengeType type) const {
    const auto i = static_cast<size_t>(type);
    // A value outside the three entries is read as entry 0.
    return entries[i < entries.size() ? i : 0];
}

bool ChallengeOffer::Unlocked(ChallengeType type, int32_t grade) const {
    const Entry& e = Of(type);
    return grade >= e.openFrom && grade < e.closedFrom;
}

bool ChallengeOffer::CanEnter(ChallengeType type, int32_t grade, int32_t gems) const {
    return Unlocked(type, grade) && gems >= Of(type).gems;
}

std::filesystem::path ChallengeOffer::FilePath(const std::filesystem::path& contentDir) {
    return contentDir / "tuning" / "challenge.json";
}

ChallengeOfferLoad ChallengeOffer::Parse(std::string_view text, const std::string& fileName) {
    ChallengeOfferLoad load;
    const std::optional<nlohmann::json> parsed =
        TuningText::ParseObject(text, fileName, "the entries NORMAL, FIVEUP, TENUP", load.problems);
    if (!parsed) {
        return load;
    }
    const nlohmann::json& doc = *parsed;
    for (const auto& [key, value] : doc.items()) {
        const auto* name = std::find(kEntryNames.begin(), kEntryNames.end(), key);
        if (name == kEntryNames.end()) {
            load.problems.push_back(
                {fileName, TuningText::LineOfKey(text, key), "unknown challenge entry \"" + key + "\""});
            // An unknown name is reported and the remaining entries are still read.
            continue;
        }
        Entry& entry = load.offer.entries[static_cast<size_t>(name - kEntryNames.begin())];
        if (std::string problem = ReadEntry(value, entry); !problem.empty()) {
            load.problems.push_back(
                {fileName, TuningText::LineOfKey(text, key), std::string(key).append(" ").append(problem)});
        }
    }
    return load;
}

ChallengeOfferLoad ChallengeOffer::Load(const std::filesystem::path& file, const std::string& fileName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ChallengeOfferLoad load;
        load.problems.push_back({fileName, 0, "cannot read the challenge offer file"});
        return load;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), fileName);
}
