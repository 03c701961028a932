// An achievement record's rules: its weight level, when a reward is ready, what a paid reward records,
// the next threshold shown, and paying every ready reward at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "SaveSystem/Serialized/ArchievementData.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

ArchievementData Record(int32_t count, int32_t rewardedCount, int32_t unit, bool weighted) {
    ArchievementData data;
    data.SetArchievementData(unit, weighted);
    data.count = count;
    data.rewardedCount = rewardedCount;
    return data;
}

TEST(ArchievementData, WeightLevelCountsTheGrowingStepsTakenOffThePaidCount) {
    struct Case {
        int32_t paid;
        int32_t level;
    };
    const Case cases[] = {{0, 0},  {9, 0},  {10, 1}, {19, 1},  {20, 2},
                          {39, 2}, {40, 3}, {70, 4}, {110, 5}, {-5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Record(0, c.paid, 10, true).GetWeightLevel(), c.level) << c.paid;
    }
}

TEST(ArchievementData, RewardsComeAtTheirThresholdsWithAndWithoutWeight) {
    struct Case {
        const char* what;
        int32_t unit;
        bool weighted;
        std::vector<int32_t> readyAt;  // the counts at which the first rewards become ready
    };
    const Case cases[] = {
        {"weighted", 10, true, {10, 20, 40, 70, 110, 160}},
        {"weighted, unit 3", 3, true, {3, 6, 12, 21, 33}},
        {"unweighted", 100, false, {100, 200, 300, 400}},
    };
    for (const Case& c : cases) {
        ArchievementData data = Record(0, 0, c.unit, c.weighted);
        std::vector<int32_t> readyAt;
        while (readyAt.size() < c.readyAt.size() && data.count <= c.readyAt.back()) {
            if (data.RewardState()) {
                readyAt.push_back(data.count);
                EXPECT_EQ(data.GetCurrentRewardCount(), data.count) << c.what;
                data.AddRewardCount();
                EXPECT_FALSE(data.RewardState()) << c.what << " pays once per threshold";
            } else {
                ++data.count;
            }
        }
        EXPECT_EQ(readyAt, c.readyAt) << c.what;
    }
}

TEST(ArchievementData, NextThresholdAndWhatAPaidRewardRecords) {
    // Unweighted 100 at 350, nothing paid: three rewards, after which 400 is next.
    ArchievementData plain = Record(350, 0, 100, false);
    EXPECT_EQ(plain.GetCurrentRewardCount(), 100);
    int paid = 0;
    while (plain.RewardState()) {
        plain.AddRewardCount();
        ++paid;
    }
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(plain.rewardedCount, 300);
    EXPECT_EQ(plain.GetCurrentRewardCount(), 400);

    // Weighted: a paid reward sets the paid count to its threshold, not the unit added to it.
    ArchievementData weighted = Record(45, 20, 10, true);
    EXPECT_EQ(weighted.GetCurrentRewardCount(), 40);
    weighted.AddRewardCount();
    EXPECT_EQ(weighted.rewardedCount, 40);
    EXPECT_EQ(weighted.GetCurrentRewardCount(), 70);
    EXPECT_EQ(weighted.GetRewardUnit(4), 110);
    EXPECT_EQ(weighted.calculateRewardUnit, 110);
}

TEST(ArchievementData, PayingAllAtOnceRecordsWhatPayingOneByOneWould) {
    struct Case {
        int32_t count, paid, unit;
        bool weighted;
        int64_t rewards;
    };
    const Case cases[] = {
        {45, 0, 10, true, 3},    {45, 40, 10, true, 0},     {110, 0, 10, true, 5},  {111, 15, 10, true, 4},
        {350, 0, 100, false, 3}, {399, 250, 100, false, 1}, {99, 0, 100, false, 0}, {5, 30, 10, false, 0},
        {1000, 0, 1, true, 45},  {7, 0, 3, false, 2},
    };
    for (const Case& c : cases) {
        ArchievementData all = Record(c.count, c.paid, c.unit, c.weighted);
        ArchievementData one = all;
        int64_t oneByOne = 0;
        while (one.RewardState()) {
            one.AddRewardCount();
            ++oneByOne;
        }
        EXPECT_EQ(all.AddAllRewardCounts(), c.rewards) << c.count << " " << c.paid;
        EXPECT_EQ(oneByOne, c.rewards) << c.count << " " << c.paid;
        EXPECT_EQ(all.rewardedCount, one.rewardedCount) << c.count << " " << c.paid;
        EXPECT_FALSE(all.RewardState());
    }
}

TEST(ArchievementData, AFullCounterPaysItsRewardsAndThenNothingMore) {
    struct Case {
        const char* what;
        ArchievementData data;
        int64_t rewards;
        int32_t paidAfter;
    };
    const Case cases[] = {
        // Thresholds 1 + L(L+1)/2 up to L = 65,535 fit under the counter's top.
        {"weighted, unit 1", Record(kMax, 0, 1, true), 65'536, 2'147'450'881},
        {"unweighted, unit 1", Record(kMax, 0, 1, false), kMax, kMax},
        // The third threshold, 4,000,000,000, is past the counter: it is never reached (in 32 bits it would
        // wrap below the count and be ready forever).
        {"weighted, a large unit", Record(kMax, 0, 1'000'000'000, true), 2, 2'000'000'000},
        // A unit of 0 steps by 1 rather than standing still.
        {"unweighted, unit 0", Record(3, 0, 0, false), 3, 3},
    };
    for (Case c : cases) {
        EXPECT_EQ(c.data.AddAllRewardCounts(), c.rewards) << c.what;
        EXPECT_EQ(c.data.rewardedCount, c.paidAfter) << c.what;
        EXPECT_FALSE(c.data.RewardState()) << c.what;
        EXPECT_GE(c.data.GetCurrentRewardCount(), c.data.rewardedCount) << c.what;
    }
}

}  // namespace
