#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "Types/ChallengeType.h"

struct ChallengeOfferLoad;

// The challenge panel's three entries (+1, +5, +10 grades): the gems each costs before the countdown,
// the grade it opens at, and the grade from which it closes so that no win climbs past the grade cap.
// The designers keep the figures in content/tuning/challenge.json; the member defaults are the game's
// own when the file leaves an entry out.
class ChallengeOffer {
public:
    // No challenge raises the grade above this.
    static constexpr int32_t kGradeCap = 35000;

    struct Entry {
        int32_t grades = 1;              // grades a win adds (set by the rules of the win, not the file)
        int32_t gems = 0;                // price, paid when the countdown starts
        int32_t openFrom = 1;            // first grade that may take it
        int32_t closedFrom = kGradeCap;  // first grade that may no longer take it
    };

    std::array<Entry, 3> entries{{{1, 0, 1, 35000}, {5, 25, 50, 34995}, {10, 50, 100, 34990}}};

    const Entry& Of(ChallengeType type) const;
    // Open at this grade, whatever the gems.
    bool Unlocked(ChallengeType type, int32_t grade) const;
    // Open at this grade to a player holding this many gems.
    bool CanEnter(ChallengeType type, int32_t grade, int32_t gems) const;

    // The shipped file under the content folder.
    static std::filesystem::path FilePath(const std::filesystem::path& contentDir);
    // Reads the offer's text; `fileName` names it in problem reports. An entry with a problem keeps its
    // defaults.
    static ChallengeOfferLoad Parse(std::string_view text, const std::string& fileName);
    // Reads the offer's file; a missing or unreadable file is one problem and keeps every default.
    static ChallengeOfferLoad Load(const std::filesystem::path& file, const std::string& fileName);
};

struct ChallengeOfferLoad {
    ChallengeOffer offer;
    std::vector<ContentProblem> problems;  // line 0: about the whole file

    bool Ok() const { return problems.empty(); }
};
