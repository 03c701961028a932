// The lanes floating numbers take in turn: per table (one per scene), per run, and from the start again
// when a number starts elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "UI/NumberLanes.h"

namespace {

constexpr float kSamePoint = 0.1f;
constexpr int kLanes = 5;

TEST(NumberLanes, NumbersFromOnePointTakeTheLanesInTurnAndEachSceneStartsAtTheFirst) {
    struct Start {
        int run;
        engine::Vec2 at;
        int lane;
    };
    const std::vector<Start> starts{
        {1, {0.0f, 0.0f}, 0}, {1, {0.05f, 0.0f}, 1}, {1, {0.0f, 0.05f}, 2}, {2, {0.0f, 0.0f}, 0},
        {1, {0.0f, 0.0f}, 3}, {1, {0.0f, 0.0f}, 4},  {1, {0.0f, 0.0f}, 0},  {1, {2.0f, 0.0f}, 0},
        {1, {2.0f, 0.0f}, 1}, {2, {0.0f, 0.0f}, 1},  {0, {0.0f, 0.0f}, 0},  {0, {0.0f, 0.0f}, 1},
    };
    // Two tables stand for two games played one after the other in one process: the second starts
    // where the first did, whatever the first left behind.
    for (int game = 0; game < 2; ++game) {
        NumberLanes lanes;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(lanes.Next(starts[i].run, starts[i].at, kSamePoint, kLanes), starts[i].lane)
                << "game " << game << ", start " << i;
        }
    }
}

TEST(NumberLanes, AnUnknownRunOrNoLanesIsTheStartPointItself) {
    NumberLanes lanes;
    EXPECT_EQ(lanes.Next(-1, {}, kSamePoint, kLanes), 0);
    EXPECT_EQ(lanes.Next(NumberLanes::kRuns, {}, kSamePoint, kLanes), 0);
    EXPECT_EQ(lanes.Next(1, {}, kSamePoint, 0), 0);
}

}  // namespace
