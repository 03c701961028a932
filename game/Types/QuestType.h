#pragma once

#include <cstdint>

// NORMAL quests finish by progress only; the other kinds also finish at once when their stat can no
// longer be raised (the stat limits live in DM).
enum class QuestType : std::int32_t {
    NORMAL = 0,
    CRITICALCHANCE = 1,
    POWERSWINGCHACE = 2,
    GETARTIFACT = 3,
    ENHANCEDLIGHTNING = 4,
    CRITICALMULTIPLIER = 5,
};
