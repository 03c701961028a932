#pragma once

#include <string>
#include <vector>

#include "SaveSystem/RecordSanitizer.h"
#include "SaveSystem/Serialized/GameData.h"

// Brings every value of a record from outside to the nearest value play can reach: currencies, counts,
// statistics and buff clocks at least 0, levels and grades at least 1 (the grade at most the highest a
// challenge reaches), flags and owned marks 0 or 1, and the caps the game's own adds keep (gold, card
// passes, the gold-tree gauge). Which rows indices point at is RecordSanitizer's job.
class RecordRanges {
public:
    // Applies every range; adds one note per changed value ("twig -5 -> 0") to `mended` and returns
    // how many it changed.
    static int Apply(GameData& record, const RecordLimits& limits, std::vector<std::string>& mended);
};
