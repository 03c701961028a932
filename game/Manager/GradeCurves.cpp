/*
 * Computes target hit points, prices and forest rewards from a grade, without keeping state. The
 * hit-point functions work out a per-grade step and pass it to CurveHp; the price functions build
 * a base and add a weighted share of it. Normal prices truncate while forest prices round half to
 * even, and the float steps round one by one, so merging or reordering them can change results.
 */
#include "Manager/GradeCurves.h"

#include "engine/core/Numbers.h"

namespace {

int32_t SatAdd32(int32_t a, int32_t b) {
    // The sum of two 32-bit values fits in 64 bits, so just the final clamp can alter it.
    return engine::SatToInt32(int64_t{a} + b);
}

int32_t SatMul32(int32_t a, int32_t b) {
    return engine::SatToInt32(engine::Mul32To64(a, b));
}

// 30 + step x (1 + 2 + ... + (grade - 1)). grade x (grade - 1) / 2 is exact in 64 bits for any 32-bit
// grade, so only the product with the step can overflow.
int64_t CurveHp(int32_t grade, int32_t gradePerAddHp) {
    if (grade < 2) {
        return GradeCurves::startMaxHP;
    }
    // Normal grade 10 has step 17 + 11 = 28 and 10 x 9 / 2 = 45 steps, so 30 + 28 x 45 = 1290 hit
    // points.
    const int64_t steps = static_cast<int64_t>(grade) * (static_cast<int64_t>(grade) - 1) / 2;
    return engine::SatAdd(GradeCurves::startMaxHP, engine::SatMul(gradePerAddHp, steps));
}

// (priceByGrade x 0.3 + 0.6) in single precision, one rounding per step as the game always had it.
float PriceWeight(int32_t priceByGrade) {
    const float weighted = static_cast<float>(priceByGrade) * GradeCurves::priceWeightFactor;
    const float weight = weighted + GradeCurves::extraPriceFactor;
    return weight;
}

}  // namespace

int64_t GradeCurves::NormalPriceStep() {
    return engine::TruncToInt64(static_cast<float>(startPrice) * addPricePerGrade);
}

float GradeCurves::ForestPriceStep() {
    return static_cast<float>(startPrice) * addPricePerGrade;
}

int32_t GradeCurves::GradeOf(int32_t playerGrade, int32_t extraCnt) {
    return SatAdd32(playerGrade, extraCnt);
}

int32_t GradeCurves::StartUserAddHp(int32_t g) {
    // Falls by one every ten grades: 12 at grades 0 to 9, 1 at 110 to 119.
    return g < 120 ? 12 - g / 10 : 0;
}

int32_t GradeCurves::AdderForNormal(int32_t g) {
    if (g < 50) {
        return 0;
    }
    // Both divisions drop the remainder, so growth comes in jumps: grade 100 gives 2 x 6 = 12.
    return SatMul32(g / 50, g / 15);
}

int32_t GradeCurves::AdderForForest(int32_t forestGrade) {
    const int32_t rounds = forestGrade / 10;
    if (rounds <= 0) {
        return 0;
    }
    // Multiplies before dividing, since 22 / 15 alone would truncate to 1. Forest grade 10 gives 1
    // x (220 / 15) = 14.
    return SatMul32(rounds, SatMul32(forestGradeSteps, forestGrade) / 15);
}

int32_t GradeCurves::AdderForChallengeScale(int32_t g) {
    if (g <= 40) {
        return 0;
    }
    // Grade 200 gives 160 / 7 = 22, plus 20 / 10 = 2, so 24.
    int32_t adder = (g - 40) / 7;
    if (g >= 180) {
        adder += (g - 180) / 10;
    }
    return adder;
}

GradeHp GradeCurves::NormalHp(int32_t g) {
    GradeHp hp;
    hp.grade = g;
    hp.adder = AdderForNormal(g);
    hp.gradePerAddHp = SatAdd32(startGradePerAddHp, hp.adder);
    if (g < 120) {
        hp.gradePerAddHp = SatAdd32(hp.gradePerAddHp, StartUserAddHp(g));
    }
    hp.baseHP = CurveHp(g, hp.gradePerAddHp);
    return hp;
}

GradeHp GradeCurves::ForestHp(int32_t forestGrade) {
    GradeHp hp;
    hp.grade = SatMul32(forestGradeSteps, forestGrade);
    hp.adder = AdderForForest(forestGrade);
    // No beginner bonus here: forest grade 10 uses step 17 + 14 = 31 at curve grade 220.
    hp.gradePerAddHp = SatAdd32(startGradePerAddHp, hp.adder);
    hp.baseHP = CurveHp(hp.grade, hp.gradePerAddHp);
    return hp;
}

GradePrice GradeCurves::NormalPrice(int32_t g) {
    GradePrice price;
    // 420 times any 32-bit grade fits in 64 bits, so this needs no saturation. Grade 10 gives base
    // 4900, weight 1.2 and price 10,780.
    price.basePrice = startPrice + NormalPriceStep() * g;
    price.priceByGrade = g / 5;
    price.extraPrice =
        engine::TruncToInt64(PriceWeight(price.priceByGrade) * static_cast<float>(price.basePrice));
    price.price = engine::SatAdd(price.basePrice, price.extraPrice);
    return price;
}

GradePrice GradeCurves::ForestPrice(int32_t forestGrade) {
    // Rounded into 64 bits: a 32-bit extra part would stop growing from forest grade 3,076 on.
    GradePrice price;
    const int64_t grade = engine::Mul32To64(forestPriceSteps, forestGrade);
    const float step = static_cast<float>(grade) * ForestPriceStep();
    // Forest grade 10 counts as 30 price grades: base 13,300, weight 2.4, price 45,220.
    price.basePrice = engine::SatAdd(startPrice, engine::RoundHalfEvenToInt64(step));
    price.priceByGrade = engine::SatToInt32(grade / 5);
    price.extraPrice =
        engine::RoundHalfEvenToInt64(PriceWeight(price.priceByGrade) * static_cast<float>(price.basePrice));
    price.price = engine::SatAdd(price.basePrice, price.extraPrice);
    return price;
}

int32_t GradeCurves::ForestDarkgemCount(int32_t forestGrade) {
    return forestGrade <= 1 ? 0 : SatAdd32(SatMul32(16, forestGrade), 48);
}

int32_t GradeCurves::ForestGemCount(int32_t forestGrade) {
    // Rises once per ten forest grades: 24 for grades 2 to 9, 27 from grade 10.
    return forestGrade <= 1 ? 0 : SatAdd32(SatMul32(forestGrade / 10, 3), 24);
}

int32_t GradeCurves::ForestAppleCount(int32_t forestGrade) {
    return forestGrade <= 1 ? 0 : SatAdd32(SatMul32(3, forestGrade), 15);
}
