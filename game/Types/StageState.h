#pragma once

#include <cmath>
#include <cstdint>

// <cmath> defines INFINITY as a macro, which would swallow StageState::INFINITY. Pull it in here first
// and drop the macro; use std::numeric_limits<float>::infinity() instead.
#undef INFINITY

// What stands on the stage and which rules apply.
enum class StageState : int32_t {
    NORMAL = 0,
    GOLDTREE = 1,
    CHALLENGE = 2,
    FOREST = 3,
    CRYSTALTREE = 4,
    INFINITY = 5,
    CAVE = 6,
};
