#pragma once

#include <cstdint>

// Screen-shape class, computed once by GM at wake-up; every panel lays itself out by it.
enum class ScreenType : int32_t {
    NORMAL = 0,
    RECT = 1,
    SMALLRECT = 2,
    LONG = 3,
    LONGLONG = 4,
};
