#pragma once

#include <array>
#include <optional>

#include "engine/core/Vec2.h"

// The turns floating numbers take their lanes in, one table per scene (the UI manager's), so that two
// games in one process draw the same numbers in the same places. Numbers of one run that start on the
// same point take the lanes in turn; one that starts elsewhere is apart already and starts a new turn.
class NumberLanes {
public:
    static constexpr int kRuns = 3;

    // The lane, 0 to `laneCount` - 1, of the next number of `run` (0 to kRuns - 1) starting at `start`;
    // starts within `samePoint` world units of the run's last one count as the same point.
    int Next(int run, engine::Vec2 start, float samePoint, int laneCount);

private:
    struct Turn {
        int next = 0;
        std::optional<engine::Vec2> from;  // where the run's last number started
    };
    std::array<Turn, kRuns> turns{};
};
