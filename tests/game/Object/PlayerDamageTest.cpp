// The damage roll of one swing, the axe base damage and the damage cap.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestRig.h"

namespace {

constexpr int64_t kCap = Player::kMaxDamage;
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Gives each test a newly loaded player with power 1000. The tests that do not call HoldAxe build
// on one grade-0 axe, which adds 1 to that power.
class PlayerDamage : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Load();
        rig.PlainStats(1000);
    }
    Player& p() { return rig.player(); }
    DM& dm() { return rig.dm(); }
    // Makes the given grade the one axe kind held and selects it in both the save data and the
    // player's stats, so the two agree. Clearing the counts first keeps the axes of an earlier row
    // out of the result.
    void HoldAxe(int32_t grade, int32_t count) {
        dm().gameData.axeCounts.assign(90, 0);
        dm().gameData.axeCounts[static_cast<std::size_t>(grade)] = count;
        dm().gameData.selectedAxeNumber = grade;
        p().stats.axeIndex = grade;
    }

    PlayerRig rig;
};

TEST_F(PlayerDamage, AxeBaseDamageByGradeAndCount) {
    struct Case {
        int32_t grade;
        int32_t oneAxe;         // one axe of the grade held
        int32_t perFurtherAxe;  // what each further axe adds
    };
    const std::vector<Case> cases = {
        {1, 11, 2},
        {9, 451, 10},
        {10, 781, 13},
        {69, 76'261, 124},
        {70, 119'351, 1'550},
        {71, 165'761, 2'655},
        {80, 14'780'401, 201'720},
        {89, 552'428'051, 2'202'900},
    };
    // Three counts per grade show linear growth: one grade-10 axe gives 781, two give 781 + 13 =
    // 794 and five give 781 + 4 * 13 = 833. Grades 69 and 70 are both listed because the increment
    // jumps between them, from 124 to 1,550.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        HoldAxe(c.grade, 1);
        EXPECT_EQ(p().GetBaseAxeDamage(c.grade), c.oneAxe);
        HoldAxe(c.grade, 2);
        EXPECT_EQ(p().GetBaseAxeDamage(c.grade) - c.oneAxe, c.perFurtherAxe);
        HoldAxe(c.grade, 5);
        EXPECT_EQ(p().GetBaseAxeDamage(c.grade) - c.oneAxe, 4 * c.perFurtherAxe);
    }
    // Grade 0 gives exactly the number of grade-0 axes held.
    for (int32_t held : {0, 1, 7, 250}) {
        HoldAxe(0, held);
        EXPECT_EQ(p().GetBaseAxeDamage(0), held);
    }
    // The working values of the last evaluation, as the axe panel reads them.
    HoldAxe(71, 1);
    p().GetBaseAxeDamage(71);
    EXPECT_EQ(p().damageRoll.addAxeDamagePerTen, 7);
    EXPECT_EQ(p().damageRoll.addAxeIndexPerTen, 105);
    EXPECT_EQ(p().damageRoll.upperClassExtraDamage, 10'000);
}

TEST_F(PlayerDamage, AHugeStackOfTopAxesStopsAtThe32BitLimitInsteadOfWrapping) {
    // By the table above this stack would give 552,428,051 + 99,999 * 2,202,900 = 220,840,225,151,
    // about a hundred times the 32-bit maximum. A wrapped value could even turn the swing
    // negative.
    HoldAxe(89, 100'000);
    EXPECT_EQ(p().GetBaseAxeDamage(89), std::numeric_limits<int32_t>::max());
    EXPECT_GT(p().DamageCalculate(), 0);
}

TEST_F(PlayerDamage, PlainSwingAtGradeZero) {
    // B = power + superPower + 1; damage = B + trunc(0.03 B) + trunc(axeProficPercent * 0.01 * B).
    struct Case {
        int64_t power;
        int64_t superPower;
        float profic;
        int64_t expected;
    };
    // The 1 in B is the grade-0 axe. In the second row B is 1001 and the shares are 30.03 and
    // 125.125, so the damage is 1001 + 30 + 125 = 1156. The third row splits the same sum over
    // both powers and must match the first.
    const std::vector<Case> cases = {
        {1000, 0, 0.0f, 1031},
        {1000, 0, 12.5f, 1156},
        {900, 100, 0.0f, 1031},
        {32, 0, 0.0f, 33},  // trunc(0.99) = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        p().stats.power = c.power;
        p().stats.superPower = c.superPower;
        p().stats.axeProficPercent = c.profic;
        EXPECT_EQ(p().DamageCalculate(), c.expected);
        EXPECT_EQ(p().damageRoll.numberType, NumberType::DAMAGE);
        EXPECT_EQ(p().damageRoll.baseDamage, c.power + c.superPower + 1);
    }
}

TEST_F(PlayerDamage, HitKindsAndTheirDamage) {
    // power 1000 + one grade-0 axe: basePower + A = 1001. Chances are 0 or 100 so every roll is known.
    struct Case {
        std::string name;
        float kick;
        float doubleKick;
        float critical;
        int32_t doubleFactor;  // 4 with artifact 0
        bool powerBuff;
        NumberType kind;
        int64_t baseDamage;
        int64_t damage;
    };
    // A power swing adds 1.5 times the base: 1001 + trunc(1501.5) = 2502, and the 3 percent axe
    // bonus makes it 2502 + 75 = 2577. A double swing multiplies the added part before it is
    // truncated: 1001 + 2 * 1501.5 = 4004, or 7007 with factor 4. The critical multiplier comes
    // last, after the bonus, so 2577 becomes 5154.
    const std::vector<Case> cases = {
        {"plain", 0, 0, 0, 2, false, NumberType::DAMAGE, 1001, 1031},
        {"critical", 0, 0, 100, 2, false, NumberType::CRITICAL, 1001, 2062},
        {"power swing", 100, 0, 0, 2, false, NumberType::KICK, 2502, 2577},
        {"power swing critical", 100, 0, 100, 2, false, NumberType::KCRITICAL, 2502, 5154},
        {"double power swing", 100, 100, 0, 2, false, NumberType::DKICK, 4004, 4124},
        {"double with artifact 0", 100, 100, 0, 4, false, NumberType::DKICK, 7007, 7217},
        {"double critical, artifact 0", 100, 100, 100, 4, false, NumberType::DKCRITICAL, 7007, 14434},
        // The power buff adds half of (basePower + A) before the amplification: M = 1501.
        {"power swing with power buff", 100, 0, 0, 2, true, NumberType::KICK, 3752, 3864},
        {"plain with power buff", 0, 0, 0, 2, true, NumberType::DAMAGE, 1501, 1546},
        // The double roll is only made for a power swing.
        {"double chance without power swing", 0, 100, 0, 4, false, NumberType::DAMAGE, 1001, 1031},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p().stats.kickRate = c.kick;
        p().stats.doublePowerSwingRate = c.doubleKick;
        p().stats.criticalRate = c.critical;
        p().stats.artifactDoublePowerSwingFactor = c.doubleFactor;
        p().stats.addBuffPower = c.powerBuff;
        p().stats.powerSwingAmplifyRate = 1.5f;
        p().stats.criticalEfficiency = 2.0f;
        // A critical row leaves a combo behind that would raise the multiplier of the next
        // critical row, so each row starts from zero.
        p().damageRoll.comboCnt = 0;
        EXPECT_EQ(p().DamageCalculate(), c.damage);
        EXPECT_EQ(p().damageRoll.numberType, c.kind);
        EXPECT_EQ(p().damageRoll.baseDamage, c.baseDamage);
    }
}

TEST_F(PlayerDamage, AxeBonusAroundGradeSeventy) {
    // Grade 69 multiplies baseDamage by 1 + 70 * 0.03 = 3.1, grade 70 by 1 + 71 * 0.02 + 75 * 0.01 = 3.17,
    // in single precision: large values show the float steps.
    struct Case {
        int32_t grade;
        int64_t baseDamage;
        int64_t expected;
    };
    // Exact arithmetic would give 382,716,045 and 391,358,021 in the last two rows, so moving the
    // bonus to double precision changes the damage and fails here.
    const std::vector<Case> cases = {
        {69, 1000, 3100},
        {70, 1000, 3170},
        {69, 123'456'789, 382'716'037},
        {70, 123'456'789, 391'358'037},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseDamage);
        HoldAxe(c.grade, 1);
        // Takes the axe's own damage out so that the base comes to exactly the row's value. For
        // 1000 at grade 69 the power becomes 1000 - 76,261 = -75,261, which only serves to reach
        // that sum.
        p().stats.power = c.baseDamage - p().GetBaseAxeDamage(c.grade);
        EXPECT_EQ(p().DamageCalculate(), c.expected);
        EXPECT_EQ(p().damageRoll.baseDamage, c.baseDamage);
    }
}

TEST_F(PlayerDamage, LightningChanceFollowsTheAxeGradeUpToSixPercent) {
    struct Case {
        int32_t grade;
        float chance;
    };
    // In these rows the chance is 1 plus a tenth of the grade, held at 6: grade 40 gives 5, grade
    // 50 gives 6 and grade 89 still gives 6.
    for (const Case& c :
         std::vector<Case>{{0, 1.0f}, {10, 2.0f}, {40, 5.0f}, {50, 6.0f}, {69, 6.0f}, {89, 6.0f}}) {
        SCOPED_TRACE(c.grade);
        dm().gameData.selectedAxeNumber = c.grade;
        p().SetWeapon(dm().axeDatas[static_cast<std::size_t>(c.grade)]);
        EXPECT_FLOAT_EQ(p().stats.shockRate, c.chance);
        EXPECT_FLOAT_EQ(p().stats.lightningLimit, c.chance);
        EXPECT_EQ(p().stats.weaponSprite, "axe" + std::to_string(c.grade));
    }
    // An axe skin shows the sprite of the axe row before its number.
    dm().gameData.selectedAxeSkinNumber = 3;
    // Grade 89 is still selected from the last row, so getting axe2 shows that the skin wins over
    // the axe.
    p().SetWeaponSprite();
    EXPECT_EQ(p().stats.weaponSprite, "axe2");
}

TEST_F(PlayerDamage, CriticalChanceCapAndOtterBuff) {
    struct Case {
        bool artifact3;
        bool otterBuff;
        float chance;
    };
    // The rate of 90 lies above the normal limit of 80, so the limit is at work in the first row.
    // The artifact raises it by 5, and the otter buff adds 10 beyond it: 80 + 5 + 10 = 95.
    for (const Case& c : std::vector<Case>{
             {false, false, 80.0f}, {true, false, 85.0f}, {true, true, 95.0f}, {false, true, 90.0f}}) {
        SCOPED_TRACE(c.chance);
        p().stats.criticalRate = 90.0f;
        p().stats.artifactMaxCtirialChance = c.artifact3 ? 5.0f : 0.0f;
        if (c.otterBuff) {
            p().StartBuffCritical();
        } else {
            p().StopBuffCritical();
        }
        p().DamageCalculate();
        EXPECT_FLOAT_EQ(p().damageRoll.calculatingCritical, c.chance);
        EXPECT_EQ(p().HasOtterCriticalBuff(), c.otterBuff);
    }
}

TEST_F(PlayerDamage, ThreeCriticalsInARowRaiseTheMultiplierAndOnlyTheThirdRollsEnhancedLightning) {
    p().stats.criticalRate = 100.0f;
    p().stats.criticalEfficiency = 2.0f;
    p().stats.EnhancedShockRate = 100.0f;
    dm().gameData.questIndex = 38;  // counts the criticals that roll for enhanced lightning
    // Each further critical in a row adds 0.5 to the multiplier of 2. From 1031 before the
    // critical, that makes 2062, then 1031 * 2.5 = 2577.5 cut to 2577, then 1031 * 3 = 3093.
    const std::vector<int64_t> damages = {2062, 2577, 3093};
    const std::vector<float> combos = {0.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p().DamageCalculate(), damages[i]);
        EXPECT_FLOAT_EQ(p().damageRoll.comboEfficiency, combos[i]);
        EXPECT_EQ(p().damageRoll.comboCnt, static_cast<int32_t>(i) + 1);
        EXPECT_EQ(dm().GetCurrentQuestIndexComplateCount(), i < 2 ? 0 : 1);
        // The chance is set from the third critical on and is held at 5, although the stat says
        // 100.
        EXPECT_FLOAT_EQ(p().damageRoll.blockMaxEnhancedShockRate, i < 2 ? 0.0f : 5.0f);
    }
    // The first swing that is not critical ends the combo.
    p().stats.criticalRate = 0.0f;
    EXPECT_EQ(p().DamageCalculate(), 1031);
    EXPECT_EQ(p().damageRoll.comboCnt, 0);
    EXPECT_FLOAT_EQ(p().damageRoll.comboEfficiency, 0.0f);
}

TEST_F(PlayerDamage, EnhancedLightningQuestRaisesItsChanceUntilDone) {
    p().stats.criticalRate = 100.0f;
    p().stats.criticalEfficiency = 1.0f;
    p().stats.EnhancedShockRate = 3.0f;
    dm().gameData.questIndex = 49;
    dm().gameData.questComplateCount.assign(60, 0);
    // Makes the next critical the third in a row, so it rolls. The open quest adds 20 to the
    // stat's 3, and the sum of 23 is not held to the limit of 5 seen in the test above. The combo
    // is not reset before the second call, so a critical beyond the third gets a chance too.
    p().damageRoll.comboCnt = 2;
    p().DamageCalculate();
    EXPECT_FLOAT_EQ(p().damageRoll.blockMaxEnhancedShockRate, 23.0f);
    dm().gameData.questComplateCount[49] = 3;  // done: the quest needs 3
    p().DamageCalculate();
    EXPECT_FLOAT_EQ(p().damageRoll.blockMaxEnhancedShockRate, 3.0f);
}

TEST_F(PlayerDamage, DamageIsKeptBetweenOneAndTheCap) {
    struct Case {
        int64_t value;
        int64_t stored;
    };
    // The rows sit on both edges of the range and at the ends of the 64-bit type, where a clamp
    // that first added or subtracted could overflow.
    const std::vector<Case> cases = {
        {0, 1},           {-5, 1},        {std::numeric_limits<int64_t>::min(), 1},
        {1, 1},           {12345, 12345}, {kCap, kCap},
        {kCap + 1, kCap}, {kMax64, kCap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        p().SetDamage(c.value);
        EXPECT_EQ(p().GetDamage(), c.stored);
    }
}

TEST_F(PlayerDamage, HugeFactorsSaturateInsteadOfWrapping) {
    // Every case would wrap around (or be undefined) in plain 64-bit arithmetic.
    struct Case {
        std::string name;
        int64_t power;
        int32_t powerFactor;
        float kick;
        float amplify;
        float critical;
        float efficiency;
    };
    // The first four rows each overflow at a different step, so a failing name points to the
    // place: artifact factor, axe sum, swing amplification or critical multiplier. In the fourth,
    // about 1e12 * 1e30 is far beyond what a conversion to 64 bits can hold. The last row chains
    // the steps, so a saturated value has to survive further factors.
    const std::vector<Case> cases = {
        {"power times artifact 1", kMax64 / 2, 3, 0, 0, 0, 0},
        {"power plus axe", kMax64, 1, 0, 0, 0, 0},
        {"power swing amplification", kMax64 / 4, 1, 100, 1e6f, 0, 0},
        {"critical multiplier", 1'000'000'000'000, 1, 0, 0, 100, 1e30f},
        {"everything", kMax64, 3, 100, 1e30f, 100, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.PlainStats(c.power);
        p().stats.artifactPointPerPowerFactor = c.powerFactor;
        p().stats.kickRate = c.kick;
        p().stats.powerSwingAmplifyRate = c.amplify;
        p().stats.criticalRate = c.critical;
        p().stats.criticalEfficiency = c.efficiency;
        const int64_t raw = p().DamageCalculate();
        // The raw roll need only reach the cap; SetDamage brings it down to exactly that value.
        EXPECT_GE(raw, kCap);
        p().SetDamage(raw);
        EXPECT_EQ(p().GetDamage(), kCap);
    }
}

// The sheet adds 1 percent at grade 0 where a swing adds 3, so it reads 1011 for stats that hit
// for 1031.
TEST_F(PlayerDamage, StatusSheetPowerReading) {
    // P = 1000; A = 1 (grade 0); (axeIndex + 1) * 0.01 * 1001 = 10.01 -> 10.
    EXPECT_EQ(p().DisplayPowerForStatus(), 1011);
    HoldAxe(10, 1);  // A = 781, share 0.11: 1781 + trunc(195.91) = 1976
    EXPECT_EQ(p().DisplayPowerForStatus(), 1976);
    // Reading the sheet leaves the working values of the last swing alone.
    p().GetBaseAxeDamage(0);
    p().DisplayPowerForStatus();
    EXPECT_EQ(p().damageRoll.addAxeIndexPerTen, 0);
}

}  // namespace
