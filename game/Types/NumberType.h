#pragma once

#include <cstdint>

// The kind of a hit and of its floating number.
enum class NumberType : int32_t {
    GOLD = 0,
    SUCCESS = 1,
    FOREST = 2,
    DAMAGE = 3,
    CRITICAL = 4,
    KICK = 5,
    DKICK = 6,
    SHOCK = 7,
    ESHOCK = 8,
    KCRITICAL = 9,
    DKCRITICAL = 10,
};
