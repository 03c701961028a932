/*
 * Turns a safe area's aspect ratio into a width measure and picks the screen type and camera size
 * from it.
 */
#include "Manager/Singleton/ScreenClass.h"

ScreenClass ScreenClass::Of(float width, float height) {
    // The negated comparisons also catch NaN.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        width = 9.0f;
        height = 16.0f;
    }
    // For 9:16, r is 0.5625 and heightScale 0.9, so s is about 1.11: NORMAL, 5.7.
    const float r = width / height;
    const float heightScale = r / 0.625f;
    ScreenClass c = OfScale(1.0f / heightScale);
    c.scaleheight = heightScale;
    return c;
}

ScreenClass ScreenClass::OfScale(float s) {
    ScreenClass c;
    c.scalewidth = s;
    c.scaleheight = 1.0f / s;
    // Tested from the largest down; exactly 1 (10:16) is SMALLRECT.
    if (s > 1.3f) {
        c.screenType = ScreenType::LONGLONG;
        c.orthographicSize = 5.9f;
    } else if (s > 1.2f) {
        c.screenType = ScreenType::LONG;
        c.orthographicSize = 5.9f;
    } else if (s > 1.04f) {
        c.screenType = ScreenType::NORMAL;
        c.orthographicSize = 5.7f;
    } else if (s >= 1.0f) {
        c.screenType = ScreenType::SMALLRECT;
        c.orthographicSize = 5.5f;
    } else {
        c.screenType = ScreenType::RECT;
        c.orthographicSize = 5.2f;
    }
    return c;
}
