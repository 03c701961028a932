#pragma once

#include <cstdint>

// One evaluation of a hit-point curve, as GM keeps it in its working values.
struct GradeHp {
    int32_t grade = 0;           // the curve's grade (22 x forest grade for forest monsters)
    int32_t gradePerAddHp = 17;  // hit points added per grade step
    int32_t adder = 0;           // the late-game part of gradePerAddHp
    int64_t baseHP = 30;         // the target's hit points
};

// One evaluation of a price curve, as GM keeps it in its working values.
struct GradePrice {
    int64_t basePrice = 0;
    int32_t priceByGrade = 0;
    int64_t extraPrice = 0;
    int64_t price = 0;  // basePrice + extraPrice
};

// The grade curves of targets: hit points, prices and the forest's clearing amounts. Pure functions of the
// grade, shared by GM (which reads the grade from DM) and the designers' balance tool. Every sum and
// product saturates instead of wrapping, so a huge grade never gives a negative target.
class GradeCurves {
public:
    static constexpr int32_t startMaxHP = 30;
    static constexpr int32_t startGradePerAddHp = 17;
    static constexpr int32_t startPrice = 700;
    static constexpr float addPricePerGrade = 0.6f;
    static constexpr float extraPriceFactor = 0.6f;
    static constexpr float priceWeightFactor = 0.3f;
    static constexpr int32_t forestGradeSteps = 22;  // curve grades per forest grade
    static constexpr int32_t forestPriceSteps = 3;   // price grades per forest grade

    // The per-grade price step: the exact integer 420 for normal targets...
    static int64_t NormalPriceStep();
    // ...and the single-precision product 420.00003 for forest monsters.
    static float ForestPriceStep();

    // Player grade plus an offset, saturating at the 32-bit range.
    static int32_t GradeOf(int32_t playerGrade, int32_t extraCnt);

    // Hit points of a normal target of grade g.
    static GradeHp NormalHp(int32_t g);
    // The beginner bonus added to the per-grade step below grade 120 (0 from 120 on).
    static int32_t StartUserAddHp(int32_t g);
    // (g / 50) x (g / 15) from grade 50 on, else 0.
    static int32_t AdderForNormal(int32_t g);
    // (f / 10) x (22 f / 15) for forest grade f.
    static int32_t AdderForForest(int32_t forestGrade);
    // Extra hit-point scale of gold and challenge trees: (g - 40) / 7 past grade 40, plus (g - 180) / 10
    // from grade 180 on.
    static int32_t AdderForChallengeScale(int32_t g);
    // Hit points of the forest monster of forest grade f.
    static GradeHp ForestHp(int32_t forestGrade);

    // Price of a normal target of grade g (single-precision extra part, truncated).
    static GradePrice NormalPrice(int32_t g);
    // Price of the forest monster (single-precision parts rounded half to even into 64 bits, saturating).
    static GradePrice ForestPrice(int32_t forestGrade);

    // Rewards for clearing the forest at forest grade f (all 0 at the first forest grade).
    static int32_t ForestDarkgemCount(int32_t forestGrade);
    static int32_t ForestGemCount(int32_t forestGrade);
    static int32_t ForestAppleCount(int32_t forestGrade);
};
