#pragma once

#include <filesystem>
#include <vector>

#include "SaveSystem/Scriptable/ContentProblem.h"
#include "SaveSystem/Scriptable/ContentTables.h"

/// The payout part of `lumbrith check-content`: values every row accepts on its own but that, together
/// with the game's rules, promise the player something that is never paid.
class PayoutCheck {
public:
    /// One problem, at critical chance's row, when neither critical chance nor power-swing chance can be
    /// bought to the level the one-time over-limit reward asks for.
    static std::vector<ContentProblem> UnreachableOverLimitReward(const ContentTables& tables,
                                                                  const std::filesystem::path& contentDir);
    /// One problem per bought place whose gold rate is not a multiple of 0.1: the hero rounds the places'
    /// gold sum to one decimal, so 0.05 would pay nothing and 0.15 as much as 0.2.
    static std::vector<ContentProblem> RoundedPlaceGoldRates(const ContentTables& tables,
                                                             const std::filesystem::path& contentDir);
};
