/*
 * Pins the formulas that turn a grade into hit points, prices and clearing rewards, for trees and
 * for forest monsters. Tables of known figures fix the results, and checks on the working values
 * inside GradeHp and GradePrice show which term moved when a result changes. Grades up to the
 * largest int32_t must stop at a limit, never wrap to a negative or smaller figure. The tests
 * share no objects, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Manager/GradeCurves.h"

namespace {

// The value is 64 bits wide so that one row type serves hit points, prices and the adders alike.
struct GradeFigure {
    int32_t grade;
    int64_t value;
};

TEST(GradeCurves, NormalHpFollowsTheKnownFigures) {
    // Neighbouring rows straddle the changes in the formula: 49 and 50 for the first adder, 119
    // and 120 for the end of the beginner bonus.
    const GradeFigure figures[] = {
        {1, 30},      {2, 59},        {3, 117},       {10, 1'290},          {49, 29'430},
        {50, 33'105}, {119, 224'702}, {120, 235'650}, {1'000, 667'831'530},
    };
    for (const auto& f : figures) {
        EXPECT_EQ(GradeCurves::NormalHp(f.grade).baseHP, f.value) << "grade " << f.grade;
    }
}

TEST(GradeCurves, NormalHpKeepsItsWorkingValues) {
    // Grade 50 is the first with the late-game adder: (50 / 50) x (50 / 15) = 3, and the beginner bonus 7.
    const GradeHp at50 = GradeCurves::NormalHp(50);
    EXPECT_EQ(at50.grade, 50);
    EXPECT_EQ(at50.adder, 3);
    EXPECT_EQ(at50.gradePerAddHp, 17 + 3 + 7);
    // From grade 120 on there is no beginner bonus.
    EXPECT_EQ(GradeCurves::StartUserAddHp(119), 1);
    EXPECT_EQ(GradeCurves::StartUserAddHp(120), 0);
    // The adder at 120 is (120 / 50) x (120 / 15) = 2 x 8 = 16, each division dropping its
    // remainder.
    EXPECT_EQ(GradeCurves::NormalHp(120).gradePerAddHp, 17 + 16);
    // Below grade 2 a tree always has the starting hit points.
    EXPECT_EQ(GradeCurves::NormalHp(0).baseHP, 30);
    EXPECT_EQ(GradeCurves::NormalHp(-5).baseHP, 30);
}

TEST(GradeCurves, NormalHpNeverWrapsAtHugeGrades) {
    int64_t previous = 0;
    for (int32_t g : {1'000'000, 1'200'000, 2'000'000, 100'000'000, std::numeric_limits<int32_t>::max()}) {
        const GradeHp hp = GradeCurves::NormalHp(g);
        EXPECT_GT(hp.adder, 0) << "grade " << g;
        // Equal is allowed because grades that reach the 64-bit limit give the same figure.
        EXPECT_GE(hp.baseHP, previous) << "grade " << g;
        previous = hp.baseHP;
    }
    EXPECT_EQ(previous, std::numeric_limits<int64_t>::max());
    // Still exact where nothing overflows: (1,000,000 / 50) x (1,000,000 / 15) = 1,333,320,000.
    EXPECT_EQ(GradeCurves::AdderForNormal(1'000'000), 1'333'320'000);
    // 40,000 x 133,333 = 5,333,320,000 does not fit in 32 bits, so the adder stops at the limit.
    EXPECT_EQ(GradeCurves::AdderForNormal(2'000'000), std::numeric_limits<int32_t>::max());
}

TEST(GradeCurves, ChallengeAdder) {
    // The adder gains 18 over the 132 grades from 47 to 179 but 4 over the 20 from 180 to 200, so
    // no single straight line fits these rows.
    const GradeFigure figures[] = {{1, 0}, {40, 0}, {41, 0}, {47, 1}, {179, 19}, {180, 20}, {200, 24}};
    for (const auto& f : figures) {
        EXPECT_EQ(GradeCurves::AdderForChallengeScale(f.grade), f.value) << "grade " << f.grade;
    }
    EXPECT_GT(GradeCurves::AdderForChallengeScale(std::numeric_limits<int32_t>::max()), 0);
}

TEST(GradeCurves, NormalPriceFollowsTheKnownFigures) {
    const GradeFigure figures[] = {
        {1, 1'792}, {2, 2'464}, {10, 10'780}, {100, 324'520}, {1'000, 25'915'120},
    };
    for (const auto& f : figures) {
        EXPECT_EQ(GradeCurves::NormalPrice(f.grade).price, f.value) << "grade " << f.grade;
    }
    const GradePrice at10 = GradeCurves::NormalPrice(10);
    // Traced: 700 + 10 x 420 = 4,900, then 10 / 5 = 2, then 4,900 x (2 x 0.3 + 0.6) = 5,880. The
    // price is the sum, 10,780.
    EXPECT_EQ(at10.basePrice, 4'900);
    EXPECT_EQ(at10.priceByGrade, 2);
    EXPECT_EQ(at10.extraPrice, 5'880);
}

TEST(GradeCurves, PriceStepIsExactForTreesAndSinglePrecisionForMonsters) {
    EXPECT_EQ(GradeCurves::NormalPriceStep(), 420);
    // 420.00003f is the next float above 420, so the two steps must stay apart although they look
    // alike.
    EXPECT_EQ(GradeCurves::ForestPriceStep(), 420.00003f);
    EXPECT_NE(GradeCurves::ForestPriceStep(), 420.0f);
}

TEST(GradeCurves, NormalPriceNeverWrapsAtHugeGrades) {
    int64_t previous = 0;
    for (int32_t g : {10'000, 1'000'000, 100'000'000, std::numeric_limits<int32_t>::max()}) {
        const GradePrice p = GradeCurves::NormalPrice(g);
        // Strict growth can be asked because only the last grade reaches the 64-bit limit; at
        // 100,000,000 the price is still about 2.5 x 10^17.
        EXPECT_GT(p.price, previous) << "grade " << g;
        EXPECT_GT(p.extraPrice, 0) << "grade " << g;
        previous = p.price;
    }
}

struct ForestFigure {
    int32_t forestGrade;
    int64_t hp;
    int64_t price;
};

TEST(GradeCurves, ForestMonsterFollowsTheKnownFigures) {
    const ForestFigure figures[] = {{1, 3'957, 3'136}, {10, 746'820, 45'220}};
    for (const auto& f : figures) {
        EXPECT_EQ(GradeCurves::ForestHp(f.forestGrade).baseHP, f.hp) << "forest grade " << f.forestGrade;
        EXPECT_EQ(GradeCurves::ForestPrice(f.forestGrade).price, f.price) << "forest grade " << f.forestGrade;
    }
    const GradeHp at10 = GradeCurves::ForestHp(10);
    EXPECT_EQ(at10.grade, 220);
    // The trees' adder would be (220 / 50) x (220 / 15) = 4 x 14 = 56 here, so monsters need their
    // own.
    EXPECT_EQ(at10.adder, 14);
    EXPECT_EQ(at10.gradePerAddHp, 31);  // no beginner bonus for monsters
}

struct ForestPriceFigure {
    int32_t forestGrade;
    int64_t basePrice, extraPrice, price;
};

// Worked out by hand in single precision: basePrice = 700 + round(float(3f) x 420.00003), weight =
// (3f / 5) x 0.3 + 0.6 rounded step by step, extraPrice = round(weight x float(basePrice)). From forest
// grade 3,076 on the extra part passes 2,147,483,647 and must keep growing.
TEST(GradeCurves, ForestPriceKeepsGrowingPastThirtyTwoBits) {
    // At forest grade 10,000 the single-precision step shows: 30,000 x 420.00003 rounds to
    // 12,600,001, and 700 more makes 12,600,701, where a step of exactly 420 would end in 700.
    const ForestPriceFigure figures[] = {
        {1, 1'960, 1'176, 3'136},
        {10, 13'300, 31'920, 45'220},
        {3'075, 3'875'200, 2'147'248'256, 2'151'123'456},  // the last grade that fitted in 32 bits
        {3'076, 3'876'460, 2'147'946'496, 2'151'822'956},
        {10'000, 12'600'701, 22'688'823'296, 22'701'423'997},
        {1'000'000, 1'260'000'828, 226'800'881'893'376, 226'802'141'894'204},
    };
    for (const auto& f : figures) {
        const GradePrice p = GradeCurves::ForestPrice(f.forestGrade);
        EXPECT_EQ(p.basePrice, f.basePrice) << "forest grade " << f.forestGrade;
        EXPECT_EQ(p.extraPrice, f.extraPrice) << "forest grade " << f.forestGrade;
        EXPECT_EQ(p.price, f.price) << "forest grade " << f.forestGrade;
    }
}

TEST(GradeCurves, ForestPriceSaturatesInsteadOfWrapping) {
    // At the highest forest grade the extra part is about 10^21: it saturates, and so does the sum.
    const GradePrice p = GradeCurves::ForestPrice(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.basePrice, 2'705'829'659'324);
    // 3 x 2,147,483,647 = 6,442,450,941 already needs 64 bits before the division by 5 gives this
    // figure.
    EXPECT_EQ(p.priceByGrade, 1'288'490'188);
    EXPECT_EQ(p.extraPrice, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(p.price, std::numeric_limits<int64_t>::max());
    EXPECT_GT(GradeCurves::ForestHp(std::numeric_limits<int32_t>::max()).baseHP, 0);
}

struct ClearingFigure {
    int32_t forestGrade;
    int32_t darkGems, gems, apples;
};

TEST(GradeCurves, ForestClearingAmounts) {
    // From grade 2 on, the rows fit 48 + 16 x grade dark gems and 15 + 3 x grade apples. Grade 1
    // pays nothing instead of 64 and 18, so it is a case of its own.
    const ClearingFigure figures[] = {{1, 0, 0, 0}, {2, 80, 24, 21}, {10, 208, 27, 45}, {12, 240, 27, 51}};
    for (const auto& f : figures) {
        EXPECT_EQ(GradeCurves::ForestDarkgemCount(f.forestGrade), f.darkGems)
            << "forest grade " << f.forestGrade;
        EXPECT_EQ(GradeCurves::ForestGemCount(f.forestGrade), f.gems) << "forest grade " << f.forestGrade;
        EXPECT_EQ(GradeCurves::ForestAppleCount(f.forestGrade), f.apples) << "forest grade " << f.forestGrade;
    }
}

TEST(GradeCurves, GradeOffsetSaturates) {
    EXPECT_EQ(GradeCurves::GradeOf(10, 5), 15);
    EXPECT_EQ(GradeCurves::GradeOf(std::numeric_limits<int32_t>::max(), 10),
              std::numeric_limits<int32_t>::max());
}

}  // namespace
