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
};
