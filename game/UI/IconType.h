#pragma once

#include <cstdint>

// The kind of a floating reward icon.
enum class IconType : int32_t {
    GOLD = 0,
    JUICE = 1,
    COOKIE = 2,
    AXE = 3,
};
