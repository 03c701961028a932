#pragma once

#include <cstdint>

// The running challenge's kind: the challenge tree is this many grades above the player.
enum class ChallengeType : int32_t {
    NORMAL = 0,
    FIVEUP = 1,
    TENUP = 2,
};
