#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SaveSystem/RecordSanitizer.h"
#include "SaveSystem/Scriptable/GameTables.h"
#include "SaveSystem/Serialized/GameData.h"

// Takes a stored record (the save file's or the cloud's) over into the live one: the stored scalars, the
// stored arrays carried into arrays sized by today's tables (entries a grown table adds take their
// new-game value), then every value brought into the range play can reach and every index onto a row.
class RecordTakeover {
public:
    // The sizes the record's arrays and indices must fit; `fallbackLanguage` for a language outside 1-4.
    static RecordLimits Limits(const GameTables& tables, int32_t fallbackLanguage);

    // Copies `stored` into `live` and mends it; returns one note per value it had to change (entries a
    // shrunken table drops included), empty for a sound record.
    static std::vector<std::string> Apply(GameData& live, const GameData& stored, const GameTables& tables,
                                          int32_t fallbackLanguage);

    // Copies the stored entries from the start into arrays sized by the tables (the stored arrays may be
    // the live ones themselves). Upgrades a save lacks start at level 1, achievements with a fresh record,
    // every other entry at 0.
    static void CarryArrays(GameData& live, const GameTables& tables, const std::vector<int32_t>& placeData,
                            const std::vector<int32_t>& hewlingData, const std::vector<int32_t>& otterData,
                            const std::vector<int32_t>& axeCount, const std::vector<int32_t>& cooponUnlock,
                            const std::vector<int32_t>& upgradeLevels,
                            const std::vector<ArchievementData>& archData,
                            const std::vector<int32_t>& questComplateCount);

private:
    static void CopyScalars(GameData& live, const GameData& stored);
};
