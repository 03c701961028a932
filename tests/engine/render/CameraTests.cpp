/*
 * Checks the camera's mapping between world units, with y up, and screen pixels, with y down from
 * the top-left corner. Hand-computed points fix the scale, the direction of the axes and the
 * effect of moving the camera, each tested both ways. A round trip over a grid then shows that the
 * two functions undo each other at several screen sizes and zooms. The last test covers sizes of
 * zero.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace engine {
namespace {

// The size is half the height of the view in world units, so pixels per unit is height / (2 *
// size). The centre is the camera's position, which lands in the middle of the screen.
struct KnownPoint {
    const char* name;
    int width;
    int height;
    float size;
    Vec2 centre;
    Vec2 world;
    Vec2 screen;
};

class CameraKnownPoints : public testing::TestWithParam<KnownPoint> {};

TEST_P(CameraKnownPoints, MapsBothWays) {
    const KnownPoint& p = GetParam();
    Camera camera;
    camera.SetScreenSize(p.width, p.height);
    camera.orthographicSize = p.size;
    camera.position = p.centre;
    const Vec2 screen = camera.WorldToScreen(p.world);
    EXPECT_NEAR(screen.x, p.screen.x, 1e-3f);
    EXPECT_NEAR(screen.y, p.screen.y, 1e-3f);
    const Vec2 world = camera.ScreenToWorld(p.screen);
    EXPECT_NEAR(world.x, p.world.x, 1e-4f);
    EXPECT_NEAR(world.y, p.world.y, 1e-4f);
}

// 540x960 at size 5.2: 960 / 10.4 = 92.3077 pixels per unit; the view is 5.85 units wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraKnownPoints,
    testing::Values(
        KnownPoint{"Centre", 540, 960, 5.2f, {}, {0, 0}, {270, 480}},
        KnownPoint{"TopEdge", 540, 960, 5.2f, {}, {0, 5.2f}, {270, 0}},
        KnownPoint{"BottomEdge", 540, 960, 5.2f, {}, {0, -5.2f}, {270, 960}},
        KnownPoint{"LeftEdge", 540, 960, 5.2f, {}, {-2.925f, 0}, {0, 480}},
        KnownPoint{"YUpBecomesYDown", 540, 960, 5.2f, {}, {1, 2}, {362.3077f, 295.3846f}},
        KnownPoint{"Size59TopEdge", 540, 960, 5.9f, {}, {0, 5.9f}, {270, 0}},
        KnownPoint{"Size59Point", 540, 960, 5.9f, {}, {1, -1}, {351.3559f, 561.3559f}},    // 81.3559 px/unit
        KnownPoint{"DoublePixels", 1080, 1920, 5.2f, {}, {1, 2}, {724.6154f, 590.7692f}},  // twice the pixels
        KnownPoint{"BottomRightCorner", 1080, 1920, 5.9f, {}, {3.31875f, -5.9f}, {1080, 1920}},
        // The camera shaken off its default position moves the whole picture.
        KnownPoint{"ShakenCamera", 540, 960, 5.2f, {0.03f, -0.03f}, {0.03f, -0.03f}, {270, 480}},
        KnownPoint{"MovedCamera",
                   1080,
                   1920,
                   5.9f,
                   {0.5f, 1.0f},
                   {0, 0},
                   {1080 / 2.0f - 0.5f * 162.7119f, 960 + 162.7119f}}),
    [](const testing::TestParamInfo<KnownPoint>& p) { return std::string(p.param.name); });

// The grid runs past the left, right and top edges of the view, so points off the screen must
// convert back as well. The camera is off centre in both axes, which would expose a shift applied
// in one direction only.
TEST(Camera, RoundTripsAcrossTheScreen) {
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1242, 2688}}) {
        for (const float size : {5.2f, 5.5f, 5.9f}) {
            Camera camera;
            camera.SetScreenSize(w, h);
            camera.orthographicSize = size;
            camera.position = {0.25f, -0.5f};
            EXPECT_NEAR(camera.ViewWidth() / camera.ViewHeight(), float(w) / float(h), 1e-6f);
            for (float x = -4.0f; x <= 4.0f; x += 0.5f) {
                for (float y = -6.0f; y <= 6.0f; y += 0.75f) {
                    const Vec2 back = camera.ScreenToWorld(camera.WorldToScreen({x, y}));
                    EXPECT_NEAR(back.x, x, 1e-4f);
                    EXPECT_NEAR(back.y, y, 1e-4f);
                }
            }
        }
    }
}

// A zero height and a zero size would both end up as divisors in the mapping. Only finiteness is
// required; the values themselves are left open.
TEST(Camera, DegenerateSizesStayFinite) {
    Camera camera;
    camera.SetScreenSize(0, 0);
    camera.orthographicSize = 0.0f;
    const Vec2 s = camera.WorldToScreen({1, 1});
    const Vec2 w = camera.ScreenToWorld({1, 1});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

}  // namespace
}  // namespace engine
