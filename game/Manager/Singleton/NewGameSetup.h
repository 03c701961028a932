#pragma once

#include <cstddef>
#include <cstdint>

#include "SaveSystem/Scriptable/GameTables.h"
#include "SaveSystem/Serialized/GameData.h"

// What a new game holds, sized by the tables: every upgrade at level 1, the first place, hero skin and
// otter owned, one axe of grade 0, a fresh record per achievement, the network days unset. It is also the
// value a save's missing or unreadable field falls back to.
class NewGameSetup {
public:
    // The whole new-game record in this language.
    static GameData Make(const GameTables& tables, int32_t language);
    // A fresh record of achievement row `row`.
    static ArchievementData FreshArchievement(const GameTables& tables, std::size_t row);
};
