// Where the hero's stats come from: upgrades, the axe, skins, artifacts, juice, cookie and the otter's buffs.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayerTestRig.h"
#include "UI/UIManager.h"

namespace {

// Edits to rig.tables come before rig.Load(), because building the scene hands those rows to the
// DM component. After loading, the tests write to gameData or to the tables of dm() itself, then
// call the hero method that should reread them.
class PlayerStats : public ::testing::Test {
protected:
    Player& p() { return rig.player(); }
    DM& dm() { return rig.dm(); }

    PlayerRig rig;
};

// Every row gets a different base, so an expected value also proves which row it came from. At
// level 5 a float stat is 0.5 + n + 4 * 0.25, so taking 1.5 off the result gives the row: kickRate
// 4.5 is row 3 and axeProficPercent 11.5 is row 10.
TEST_F(PlayerStats, EachStatReadsItsUpgrade) {
    // Upgrade n gives 100 + n at level 1 and one more per level; float rows 0.5 + n and 0.25 per level.
    for (int n = 0; n < 11; ++n) {
        UpgradeData& row = rig.tables.upgradeDatas[static_cast<std::size_t>(n)];
        row.basePoint = 100 + n;
        row.levelPerPoint = 1;
        row.basePointFlot = 0.5f + static_cast<float>(n);
        row.levelPerPointFloat = 0.25f;
    }
    rig.Load();
    dm().gameData.upgradeLevels.assign(11, 5);  // +4 levels: +4 and +1.0
    p().InitStatus();
    EXPECT_EQ(p().stats.power, 104);
    EXPECT_FLOAT_EQ(p().stats.criticalRate, 2.5f);
    EXPECT_FLOAT_EQ(p().stats.criticalEfficiency, 3.5f);
    EXPECT_FLOAT_EQ(p().stats.kickRate, 4.5f);
    EXPECT_FLOAT_EQ(p().stats.powerSwingAmplifyRate, 7.5f);
    EXPECT_FLOAT_EQ(p().stats.doublePowerSwingRate, 8.5f);
    EXPECT_FLOAT_EQ(p().stats.EnhancedShockRate, 10.5f);
    EXPECT_FLOAT_EQ(p().stats.axeProficPercent, 11.5f);

    // One upgrade re-read at a time; 4, 5 and 8 are not the hero's.
    dm().gameData.upgradeLevels[0] = 11;
    // Level 9 on row 3 gives 0.5 + 3 + 8 * 0.25 = 5.5, and level 11 on row 0 gives 100 + 10 = 110.
    // Both levels change before the first reread, so kickRate staying at 4.5 shows that
    // UpdateStatus(0) touches only its own stat.
    dm().gameData.upgradeLevels[3] = 9;
    p().UpdateStatus(0);
    EXPECT_EQ(p().stats.power, 110);
    EXPECT_FLOAT_EQ(p().stats.kickRate, 4.5f);
    p().UpdateStatus(3);
    EXPECT_FLOAT_EQ(p().stats.kickRate, 5.5f);
    // 11 and -1 lie just outside the eleven rows and have to be ignored without disturbing the
    // stats already read.
    for (int other : {4, 5, 8, 11, -1}) {
        p().UpdateStatus(other);
    }
    EXPECT_EQ(p().stats.power, 110);
    EXPECT_FLOAT_EQ(p().stats.criticalRate, 2.5f);
}

TEST_F(PlayerStats, ArtifactsChangeTheFactors) {
    rig.Load();
    struct Case {
        int32_t artifact;
        int32_t doubleFactor;
        int32_t powerFactor;
        float juice;
        float maxCritical;
        bool goldenStone;
    };
    // Each row adds one more artifact to those already held.
    const std::vector<Case> cases = {
        {0, 4, 1, 0.0f, 0.0f, false}, {1, 4, 3, 0.0f, 0.0f, false}, {2, 4, 3, 1.0f, 0.0f, false},
        {3, 4, 3, 1.0f, 5.0f, false}, {4, 4, 3, 1.0f, 5.0f, true},
    };
    // The starting values without artifacts. As the rows below are cumulative, a factor that stays
    // at 4 or 3 through later refreshes shows that a refresh sets it afresh and does not multiply
    // the previous result.
    EXPECT_EQ(p().stats.artifactDoublePowerSwingFactor, 2);
    EXPECT_EQ(p().stats.artifactPointPerPowerFactor, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.artifact);
        dm().AddArtifact(c.artifact);  // the data manager refreshes the hero
        EXPECT_EQ(p().stats.artifactDoublePowerSwingFactor, c.doubleFactor);
        EXPECT_EQ(p().stats.artifactPointPerPowerFactor, c.powerFactor);
        EXPECT_FLOAT_EQ(p().stats.artifactJuicePowerFactor, c.juice);
        EXPECT_FLOAT_EQ(p().stats.artifactMaxCtirialChance, c.maxCritical);
        EXPECT_EQ(p().stats.hasGoldenSton, c.goldenStone);
    }
}

TEST_F(PlayerStats, JuiceDoublesThePowerAndCookieAddsCriticalChance) {
    rig.Load();
    rig.PlainStats(1000);
    struct Case {
        bool juice;
        bool artifact2;
        int64_t basePower;
    };
    // Juice adds the power once more, and the artifact factor adds another 1.0 of it, but only
    // through the juice: 1000, then 1000 * 2, then 1000 * 3.
    for (const Case& c : std::vector<Case>{{false, false, 1000}, {true, false, 2000}, {true, true, 3000}}) {
        SCOPED_TRACE(c.basePower);
        dm().gameData.juiceRemainingTime = c.juice ? 60 : 0;
        p().stats.artifactJuicePowerFactor = c.artifact2 ? 1.0f : 0.0f;
        p().DamageCalculate();
        EXPECT_EQ(p().damageRoll.basePower, c.basePower);
        // The extra 1 comes from the single axe that PlainStats leaves in the record. Juice does
        // not scale it: 2000 becomes 2001, not 2002.
        EXPECT_EQ(p().damageRoll.baseDamage, c.basePower + 1);
    }
    p().stats.criticalRate = 12.0f;
    // A running cookie is worth 10 points of critical chance: 12 + 10 = 22, both in the roll and
    // on the status sheet.
    dm().gameData.cookieRemainingTime = 60;
    p().DamageCalculate();
    EXPECT_FLOAT_EQ(p().damageRoll.baseCritical, 22.0f);
    EXPECT_FLOAT_EQ(p().DisplayCriticalForStatus(), 22.0f);
    // The sheet shows the chance before the cap.
    p().stats.criticalRate = 95.0f;
    // The buff adds 10 points on top of the cookie, which is still running: 95 + 10 + 10 = 115.
    p().StartBuffCritical();
    EXPECT_FLOAT_EQ(p().DisplayCriticalForStatus(), 115.0f);
}

// A worn skin counts in full, an owned but unworn one is scaled by notUsedSkinFactor, and one that
// is not owned gives nothing. The Summary fields keep the exact sum, while the fields without that
// suffix hold it rounded.
TEST_F(PlayerStats, SkinSumsAreRoundedToOneDecimalHalvesToEven) {
    rig.tables.HewlingDatas[1].powerkickAdd = 2;
    rig.tables.HewlingDatas[1].powerswingScaleAdd = 10;
    rig.tables.HewlingDatas[2].powerswingScaleAdd = 20;
    rig.tables.HewlingDatas[3].powerkickAdd = 9;  // not owned: nothing
    rig.tables.otterDatas[1].criticalAdd = 2;
    rig.tables.otterDatas[1].criticalPowerAdd = 10;
    rig.tables.otterDatas[2].criticalAdd = 3;
    rig.tables.otterDatas[2].criticalPowerAdd = 25;
    rig.tables.placeDatas[1].addAppleDropRate = 0.5f;
    rig.tables.placeDatas[1].addGoldRate = 0.05f;
    rig.tables.placeDatas[2].addGoldRate = 0.5f;  // no apple bonus: an owned row without it gives nothing
    rig.tables.placeDatas[3].addAppleDropRate = 1.5f;
    rig.tables.placeDatas[3].addGoldRate = 0.15f;
    rig.Load();
    GameData& g = dm().gameData;
    g.hewlingSkinNumber = 1;
    g.hewlingUnlock = {1, 1, 1, 0};
    g.otterSkinNumber = 2;
    g.otterUnlock = {1, 1, 1, 0};
    g.placeSkinNumber = 3;
    g.placeUnlock = {1, 1, 1, 1};
    // A factor of a quarter puts the kick sums exactly on a rounding tie, and binary floats hold
    // quarters without error, so the direction of rounding can be tested.
    p().stats.notUsedSkinFactor = 0.25f;

    struct Case {
        int32_t ownedKick;  // powerkickAdd of hero skin 2, owned but not worn
        float kick;         // 2 + 0.25 * ownedKick, rounded
    };
    // An owned bonus of 1 gives 2.25, or 22.5 tenths, which goes down to the even 22; a bonus of 3
    // gives 2.75, or 27.5 tenths, which goes up to the even 28.
    for (const Case& c : std::vector<Case>{{1, 2.2f}, {3, 2.8f}, {0, 2.0f}}) {
        SCOPED_TRACE(c.ownedKick);
        // The scene is already loaded, so the row is changed in the data manager and not in
        // rig.tables.
        dm().HewlingDatas[2].powerkickAdd = c.ownedKick;
        p().SetSkinAddedHewling();
        EXPECT_FLOAT_EQ(p().stats.skinAddedKickRateSummary, 2.0f + 0.25f * static_cast<float>(c.ownedKick));
        EXPECT_FLOAT_EQ(p().stats.skinAddedKickRate, c.kick);
        // Powerswing bonuses are in hundredths: 10 worn plus a quarter of 20 is 15, a sum of about
        // 0.15. That has no exact float form, hence the tolerance.
        EXPECT_NEAR(p().stats.skinAddedPowerswingEfficiencySummary, 0.15f, 1e-6f);
        EXPECT_FLOAT_EQ(p().stats.skinAddedPowerswingEfficiency, 0.1f);
    }

    // Otter skin 2 is worn here, so its values count in full: 3 + 0.25 * 2 = 3.5 for the chance,
    // and 25 + 0.25 * 10 = 27.5 hundredths for the efficiency.
    p().SetSkinAddedOtter();
    EXPECT_FLOAT_EQ(p().stats.skinAddedCriticalRateSummary, 3.5f);
    EXPECT_FLOAT_EQ(p().stats.skinAddedCriticalRate, 3.5f);
    EXPECT_FLOAT_EQ(p().stats.skinAddedCriticalEfficiency, 0.3f);  // 0.275 -> 0.3

    // Skin 3 is worn and skin 1 adds a quarter: 1.5 + 0.125 for apples, 0.15 + 0.0125 for gold. If
    // row 2 counted despite lacking an apple bonus, gold would be 0.2875 and round to 0.3.
    p().SetSkinAddedPlace();
    EXPECT_FLOAT_EQ(p().stats.skinAddAppDropRateSummary, 1.625f);
    EXPECT_FLOAT_EQ(p().stats.appleDropRate, 1.5f + 1.6f);  // 16.25 tenths -> 16
    EXPECT_FLOAT_EQ(p().stats.skinAddedGoldRate, 0.2f);     // 0.1625 -> 0.2
    // The apple buff is worth 20 points on the sheet: 3.1 + 20 = 23.1.
    p().StartBuffApple();
    EXPECT_FLOAT_EQ(p().DisplayAppDropRateForStatus(), 23.1f);
    p().StopBuffApple();

    // Nothing owned or worn beyond the default skins: nothing added.
    g.hewlingSkinNumber = 0;
    g.hewlingUnlock = {1, 0, 0, 0};
    g.otterSkinNumber = 0;
    g.otterUnlock = {1, 0, 0, 0};
    g.placeSkinNumber = 0;
    g.placeUnlock = {1, 0, 0, 0};
    // Recomputing has to start from the base and not from the previous result, so the drop rate
    // returns to 1.5 instead of keeping the 1.6 added above.
    p().SetSkinAddedAllStats();
    EXPECT_FLOAT_EQ(p().stats.skinAddedKickRate, 0.0f);
    EXPECT_FLOAT_EQ(p().stats.skinAddedCriticalEfficiency, 0.0f);
    EXPECT_FLOAT_EQ(p().stats.appleDropRate, 1.5f);
    EXPECT_FLOAT_EQ(p().stats.skinAddedGoldRate, 0.0f);
}

TEST_F(PlayerStats, ACloudLoadRereadsEverythingAndStopsAutomaticSwinging) {
    rig.Load();
    p().EnableAuto();
    ASSERT_TRUE(p().IsAutoRunning());
    GameData& g = dm().gameData;
    g.selectedAxeNumber = 30;
    g.hewlingSkinNumber = 2;
    // Level 1 adds nothing per level, so power must equal the new basePoint of 77.
    g.upgradeLevels.assign(11, 1);
    dm().upgradeDatas[0].basePoint = 77;
    p().ReloadStatusForCloudLoad();
    EXPECT_FALSE(p().IsAutoRunning());
    EXPECT_EQ(p().stats.axeIndex, 30);
    EXPECT_EQ(p().stats.weaponSprite, "axe30");
    EXPECT_FLOAT_EQ(p().stats.shockRate, 4.0f);
    EXPECT_EQ(p().stats.power, 77);
    EXPECT_EQ(p().animation.currentSkin, "2");
}

TEST_F(PlayerStats, OutOfRangeRecordValuesNeverCrash) {
    rig.Load();
    GameData& g = dm().gameData;
    // The tables hold 90 axes, so both numbers lie past the end and the sprite has to fall back to
    // the last row, axe89.
    g.selectedAxeNumber = 500;
    g.selectedAxeSkinNumber = 400;
    // With both lists empty, any lookup by upgrade or axe number must check the size first.
    g.upgradeLevels.clear();
    g.axeCounts.clear();
    p().InitStatus();
    EXPECT_EQ(p().stats.weaponSprite, "axe89");
    EXPECT_GE(p().GetBaseAxeDamage(p().stats.axeIndex), 0);
    p().SetDamage(p().DamageCalculate());
    EXPECT_GE(p().GetDamage(), 1);
}

}  // namespace
