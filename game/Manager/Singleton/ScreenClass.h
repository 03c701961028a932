#pragma once

#include "Types/ScreenType.h"

// The screen-shape class of a safe area, with the measures the game manager keeps and the camera size
// that fits it.
struct ScreenClass {
    ScreenType screenType = ScreenType::NORMAL;
    float scaleheight = 1.0f;
    float scalewidth = 1.0f;
    float orthographicSize = 5.7f;

    // The class of a safe area of width x height pixels (a non-positive size counts as 9:16).
    static ScreenClass Of(float width, float height);
    // The class of a width measure s = 0.625 / (width / height): 1 for 10:16, about 1.11 for 9:16.
    static ScreenClass OfScale(float s);
};
