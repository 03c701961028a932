#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SaveSystem/Serialized/GameData.h"

// The sizes of the content tables that a record's indices point into.
struct RecordLimits {
    int32_t upgradeRows = 0;
    int32_t placeRows = 0;
    int32_t hewlingRows = 0;
    int32_t otterRows = 0;
    int32_t axeRows = 0;
    int32_t cooponRows = 0;
    int32_t questRows = 0;
    // Cave maps: the cursor may stand one past the last map once every map is cleared.
    int32_t caveMaps = 35;
    int32_t artifactSlots = 12;
    // Slots of each daily reward track: the index stands at the count after the last claim of a round.
    int32_t dailyTrackSlots = 8;
    // unitCount of each achievement row; its size is the achievement row count.
    std::vector<int32_t> archievementUnitCounts;
    // The most gold a player can hold: the cap of every gold change.
    int64_t maxTwig = std::numeric_limits<int64_t>::max();
    // Language given to a record whose language number is none of 1 to 4 (the device language).
    int32_t fallbackLanguage = 2;
    // The highest grade a challenge can reach.
    int32_t maxPlayerGrade = 35'000;
    // The most passes an add leaves, and the gold-tree gauge when full.
    int32_t maxCardPass = 99;
    int32_t maxGoldTreePoint = 1000;
};

// Brings a record from outside (the save file or the cloud) into a shape the game can run on: every index
// that picks a table row lands on a row, a selected look that is not owned falls back to row 0, the grade
// is at least 1 and arrays are no longer than their tables. Currencies and counters are left to RecordRanges,
// except gold above its cap.
class RecordSanitizer {
public:
    // Applies every rule; returns how many fields it changed (0 for a sound record).
    static int Sanitize(GameData& record, const RecordLimits& limits);
    // The same, adding one note per changed field ("placeSkinNumber 7 -> 0") to `mended`; logs nothing.
    static int Sanitize(GameData& record, const RecordLimits& limits, std::vector<std::string>& mended);
};
