/*
 * Pins the upgrade arithmetic: the price of a level, its whole and fractional values, and the
 * choice of a name by language number. Small rows built in place are asked for one level at a
 * time, and the answers are compared exactly. The large inputs check that prices stay exact in 64
 * bits until they stop at the largest value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "SaveSystem/Scriptable/UpgradeData.h"

namespace {

UpgradeData Row(std::int32_t baseCost, std::int32_t levelPerAddCost, std::int32_t basePoint = 0,
                std::int32_t levelPerPoint = 0) {
    UpgradeData u;
    u.baseCost = baseCost;
    u.levelPerAddCost = levelPerAddCost;
    u.basePoint = basePoint;
    u.levelPerPoint = levelPerPoint;
    return u;
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct CostCase {
    std::int32_t baseCost;
    std::int32_t levelPerAddCost;
    std::int32_t level;
    std::int64_t cost;
};

TEST(UpgradeData, CostFollowsTheStepFormulaWithItsHundredLevelSteps) {
    // The price is baseCost + addCost * (level - 1) * level / 2, and levels below 1 cost the same
    // as level 1. addCost is the step plus a tenth of the step for each full hundred levels, with
    // the fraction dropped. With 100 and 10, level 3 gives 100 + 10 * 3 = 130, and level 100 gives
    // 100 + 11 * 4950 = 54,550.
    const CostCase cases[] = {
        {100, 10, 1, 100},
        {100, 10, 0, 100},
        {100, 10, -5, 100},
        {100, 10, 2, 110},
        {100, 10, 3, 130},
        {100, 10, 99, 48'610},
        {100, 10, 100, 54'550},  // addCost 11 from level 100
        {100, 10, 199, 100 + 11LL * 198 * 199 / 2},
        {100, 10, 200, 100 + 12LL * 199 * 200 / 2},
        {100, 15, 100, 100 + 16LL * 99 * 100 / 2},   // 1.5 extra truncates to 1
        {100, 15, 300, 100 + 19LL * 299 * 300 / 2},  // 15 * 0.3 = 4.5 -> 4
        {0, 0, 5000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Row(c.baseCost, c.levelPerAddCost).GetLevelPerCost(c.level), c.cost)
            << "baseCost " << c.baseCost << " step " << c.levelPerAddCost << " level " << c.level;
    }
}

TEST(UpgradeData, CostIsExactWhereThirtyTwoBitTermsWouldWrap) {
    // At level 1,000,000 the step is 10 + 10 * 1000 = 10,010 and the terms 10,010 * k pass 2^31 from
    // k = 214,540 on: as 32-bit products they would wrap and the price could turn negative.
    const UpgradeData row = Row(100, 10);
    EXPECT_EQ(row.GetLevelPerCost(1'000'000), 100 + 10'010LL * 999'999 * 1'000'000 / 2);
    // The critical multiplier's top level stays exact too.
    EXPECT_EQ(Row(3000, 60).GetLevelPerCost(99'990), 3000 + (60LL + 5994) * 99'989 * 99'990 / 2);

    const UpgradeData huge =
        Row(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max());
    for (const std::int32_t level :
         {2, 1000, 100'000, 10'000'000, std::numeric_limits<std::int32_t>::max()}) {
        const auto cost = huge.GetLevelPerCost(level);
        EXPECT_GT(cost, 0) << "level " << level;
        // Equal neighbours are allowed because prices at the cap no longer grow: with these inputs
        // the formula passes the 64-bit range by level 100,000.
        EXPECT_GE(cost, huge.GetLevelPerCost(level - 1)) << "prices never fall, level " << level;
    }
    EXPECT_EQ(huge.GetLevelPerCost(std::numeric_limits<std::int32_t>::max()), kMax);
}

TEST(UpgradeData, WholeValuesAreLinearAndSaturate) {
    struct Case {
        std::int32_t basePoint, levelPerPoint, level;
        std::int64_t value;
    } const cases[] = {
        {5, 3, 0, 5},
        {5, 3, 1, 5},
        {5, 3, 2, 8},
        {5, 3, 100, 302},
        // 3 * 999,999,999 passes 2^31: exact in 64 bits.
        {5, 3, 1'000'000'000, 5 + 3LL * 999'999'999},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max() + std::int64_t{std::numeric_limits<std::int32_t>::max()} *
                                                        (std::numeric_limits<std::int32_t>::max() - 1LL)},
    };
    for (const auto& c : cases) {
        // The value is basePoint + levelPerPoint * (level - 1), so 5 and 3 at level 100 give 5 + 3
        // * 99 = 302. The widest inputs give (2^31 - 1)^2, which still fits in 64 bits.
        EXPECT_EQ(Row(0, 0, c.basePoint, c.levelPerPoint).GetLevelPerPoint(c.level), c.value)
            << "level " << c.level;
    }
}

TEST(UpgradeData, FloatValuesAreSinglePrecisionSteps) {
    UpgradeData u;
    u.basePointFlot = 1.0f;
    u.levelPerPointFloat = 0.1f;
    EXPECT_EQ(u.GetLevelPerPointFloat(0), 1.0f);
    EXPECT_EQ(u.GetLevelPerPointFloat(1), 1.0f);
    EXPECT_EQ(u.GetLevelPerPointFloat(2), 1.0f + 0.1f);
    // Storing the product in a float rounds it before the sum. The comparison is exact, so a
    // result computed in double could differ in the last bits.
    const float step = 0.1f * 790.0f;  // single-precision product, then a single-precision sum
    EXPECT_EQ(u.GetLevelPerPointFloat(791), 1.0f + step);
}

TEST(UpgradeData, NamesClampTheLanguageNumber) {
    UpgradeData u;
    u.upgradeName = {"ko", "en", "ja", "zh"};
    // Language numbers start at 1, so number 1 is element 0. Numbers outside 1 to 4 take the
    // nearest end of the list.
    EXPECT_EQ(u.Name(1), "ko");
    EXPECT_EQ(u.Name(2), "en");
    EXPECT_EQ(u.Name(4), "zh");
    EXPECT_EQ(u.Name(0), "ko");
    EXPECT_EQ(u.Name(99), "zh");
}

}  // namespace
