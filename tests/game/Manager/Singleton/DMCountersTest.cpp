// Currencies, passes, scores, points and quests: caps, saturation, side effects and which changes save.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DMTestRig.h"
#include "UI/UIManager.h"
#include "engine/scene/Node.h"

namespace {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Every test starts from its own rig, loaded and run for one frame, so the changes made by one
// test cannot reach another. Tests write fields through data() to set up a state and then go
// through dm() to exercise the rules.
class DMCounters : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Load();
        rig.Frame();
    }
    DM& dm() { return rig.dm(); }
    GameData& data() { return dm().gameData; }

    DMRig rig;
};

TEST_F(DMCounters, GoldStopsAtItsCapWhileEarnedGoldCountsTheWholeAmount) {
    data().twig = DM::kMaxTwig - 10;
    // Only 10 of the 1000 fit under the cap, yet the earned total takes them all: 500 + 1000 =
    // 1500. The statistic follows what was earned, not what could be kept.
    data().earnedGold = 500;
    dm().AddTwig(1000);
    EXPECT_EQ(dm().GetTwig(), DM::kMaxTwig);
    EXPECT_EQ(dm().GetEarnedGold(), 1500);
    EXPECT_EQ(dm().beforeGold, DM::kMaxTwig - 10);

    // An amount that would wrap a 64-bit sum leaves gold at the cap, never negative.
    dm().AddTwig(kInt64Max);
    EXPECT_EQ(dm().GetTwig(), DM::kMaxTwig);
    // The earned total has no lower cap of its own here, so 1500 plus the largest 64-bit value
    // holds at that value.
    EXPECT_EQ(dm().GetEarnedGold(), kInt64Max);

    dm().SetTwig(kInt64Max);
    EXPECT_EQ(dm().GetTwig(), DM::kMaxTwig);
}

TEST_F(DMCounters, SubtractingGoldRemembersTheOldAmountAndNeverWraps) {
    data().twig = 300;
    dm().SubTwig(120);
    EXPECT_EQ(dm().GetTwig(), 180);
    EXPECT_EQ(dm().beforeGold, 300);

    // Five above the lowest 64-bit value, taking 100 away would wrap round to a huge positive
    // amount. The result has to stop at the minimum.
    data().twig = kInt64Min + 5;
    dm().SubTwig(100);
    EXPECT_EQ(dm().GetTwig(), kInt64Min);
}

TEST_F(DMCounters, AddsSaturateInsteadOfWrapping) {
    // One row of the table: prepare puts a field near its limit, add makes the call under test,
    // and read returns the result. The 32-bit counters are widened to 64 bits in read, so both
    // widths fit one expected type.
    struct Case {
        std::string name;
        std::function<void(DM&)> prepare;
        std::function<void(DM&)> add;
        std::function<int64_t(DM&)> read;
        int64_t expected;
    };
    const std::vector<Case> cases = {
        {"apple", [](DM& d) { d.gameData.apple = kInt64Max - 5; }, [](DM& d) { d.AddApple(10); },
         [](DM& d) { return d.GetApple(); }, kInt64Max},
        {"dark gem", [](DM& d) { d.gameData.darkGem = kInt64Max - 1; },
         [](DM& d) { d.AddDarkGem(kInt32Max); }, [](DM& d) { return d.GetDarkGem(); }, kInt64Max},
        {"gems", [](DM& d) { d.gameData.diamond = kInt32Max - 1; }, [](DM& d) { d.AddDiamond(5); },
         [](DM& d) { return int64_t{d.GetDiamond()}; }, kInt32Max},
        {"juice", [](DM& d) { d.gameData.juice = kInt32Max; }, [](DM& d) { d.AddJuice(1); },
         [](DM& d) { return int64_t{d.GetJuice()}; }, kInt32Max},
        {"hunting pass", [](DM& d) { d.gameData.huntingPass = kInt32Max - 2; },
         [](DM& d) { d.AddHuntingPass(9); }, [](DM& d) { return int64_t{d.GetHuntingPass()}; }, kInt32Max},
        {"card pass 97 + 5", [](DM& d) { d.gameData.cardPass = 97; }, [](DM& d) { d.AddCardPass(5); },
         [](DM& d) { return int64_t{d.GetCardPass()}; }, 99},
        {"card pass below the limit", [](DM& d) { d.gameData.cardPass = 3; }, [](DM& d) { d.AddCardPass(5); },
         [](DM& d) { return int64_t{d.GetCardPass()}; }, 8},
        {"card pass huge add", [](DM& d) { d.gameData.cardPass = 50; },
         [](DM& d) { d.AddCardPass(kInt32Max); }, [](DM& d) { return int64_t{d.GetCardPass()}; }, 99},
        {"otter gold statistic", [](DM& d) { d.gameData.earnedGoldByOtter = kInt64Max - 1; },
         [](DM& d) { d.AddEarnedGoldByOtter(10); }, [](DM& d) { return d.GetEarnedGoldByOtter(); },
         kInt64Max},
        {"juice time", [](DM& d) { d.gameData.juiceRemainingTime = kInt32Max - 1; },
         [](DM& d) { d.AddJuiceTime(60); }, [](DM& d) { return int64_t{d.GetJuiceTime()}; }, kInt32Max},
    };
    // The cases share one record, which works because each prepare sets the field its own case
    // reads. The card pass has a limit of 99, far below its type's: 97 + 5 = 102 gives 99, 3 + 5
    // stays 8, and 50 plus the largest 32-bit value must give 99 without wrapping first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(dm());
        c.add(dm());
        EXPECT_EQ(c.read(dm()), c.expected);
    }
}

TEST_F(DMCounters, GoldChangesRedrawTheUpgradePanelOnlyWhileItIsOpen) {
    int redraws = 0;
    GM::inst->onUpdateUpgradeDisplay.Subscribe([&redraws] { ++redraws; });
    // No panel is set yet, so this change must neither notify the subscriber nor fail on the
    // absent panel.
    dm().AddTwig(5);
    EXPECT_EQ(redraws, 0);

    engine::Node& panel = rig.rig.scene.Root().AddChild("UpgradePanel");
    GM::inst->uIManager->upgradePanel = &panel;
    dm().AddTwig(5);
    dm().SubTwig(1);
    // One redraw for the add and one for the subtraction, both made while the panel was active.
    EXPECT_EQ(redraws, 2);
    // The panel is still assigned but inactive, which has to count as closed, so the count stays
    // at 2.
    panel.SetActive(false);
    dm().SetTwig(1);
    EXPECT_EQ(redraws, 2);
}

TEST_F(DMCounters, InfinityScoreKeepsTheBestRunAndItsGrade) {
    dm().ResetScore();
    dm().AddScore(20'000'000);
    dm().AddScore(5'000'000);
    // The running score is the sum of both adds, while beforeScore holds the value from just
    // before the last one. The grade counts whole ten millions, so 25,000,000 gives 2.
    EXPECT_EQ(dm().GetScore(), 25'000'000);
    EXPECT_EQ(dm().beforeScore, 20'000'000);
    EXPECT_EQ(dm().GetInfinityScore(), 25'000'000);
    EXPECT_EQ(dm().GetInfinityGrade(), 2);

    // A weaker second run leaves the best alone.
    dm().ResetScore();
    EXPECT_EQ(dm().GetScore(), 0);
    EXPECT_EQ(dm().beforeScore, 0);
    // This run reaches 12,000,000, worth grade 1 on its own. Neither the best score nor its grade
    // may drop to match it.
    dm().AddScore(12'000'000);
    EXPECT_EQ(dm().GetInfinityScore(), 25'000'000);
    EXPECT_EQ(dm().GetInfinityGrade(), 2);
}

TEST_F(DMCounters, ScoreStopsAtItsCapOnOverflowAndOnANegativeSum) {
    struct Case {
        int64_t start;
        int64_t add;
        int64_t expected;
    };
    const std::vector<Case> cases = {
        {DM::kMaxScore - 10, 9, DM::kMaxScore - 1},
        {DM::kMaxScore - 10, 10, DM::kMaxScore},
        {DM::kMaxScore - 10, kInt64Max, DM::kMaxScore},  // the unsigned sum is still past the cap
        {100, -10, 90},
        {5, -10, DM::kMaxScore},  // a negative sum reads as a huge unsigned number
    };
    // The score is set directly so that each case starts from an exact value. An ordinary negative
    // add still works (100 - 10 = 90), but 5 - 10 falls below zero and ends at the cap instead of
    // at zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        dm().score = c.start;
        dm().AddScore(c.add);
        EXPECT_EQ(dm().GetScore(), c.expected);
    }
    // The grade of a capped score does not fit 32 bits; it saturates.
    EXPECT_EQ(dm().GetInfinityGrade(), kInt32Max);
}

// The infinity grade is the best score in whole ten millions, and a best past 32 bits of grade holds at
// the 32-bit limit instead of wrapping negative.
TEST_F(DMCounters, InfinityGradeIsTheBestInTenMillionsClampedToThirtyTwoBits) {
    struct Case {
        int64_t best;
        int32_t grade;
    };
    const std::vector<Case> cases = {
        {9'999'999, 0},
        {10'000'000, 1},
        {123'456'789, 12},
        {21'474'836'479'999'999, kInt32Max},
        {21'474'836'480'000'000, kInt32Max},  // 2,147,483,648 ten millions: one past the limit
        {DM::kMaxScore, kInt32Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        // The best must be cleared along with the running score, otherwise the value left by one
        // case could hide the result of the next.
        data().infinityScore = 0;
        dm().ResetScore();
        // Starting from zero, one add makes the running score and the best equal to the case
        // value. 123,456,789 holds twelve whole ten millions and the remainder is dropped, so its
        // grade is 12.
        dm().AddScore(c.best);
        EXPECT_EQ(dm().GetInfinityScore(), c.best);
        EXPECT_EQ(dm().GetInfinityGrade(), c.grade);
    }
}

TEST_F(DMCounters, GoldTreeChargeStopsAtAThousand) {
    // Starting at 998, the first add gives 999, which is not yet full. The second reaches 1000 and
    // the third must leave it there.
    data().goldTreePoint = 998;
    dm().AddGoldTreePoint();
    EXPECT_FALSE(dm().IsMaxGoldTree());
    dm().AddGoldTreePoint();
    dm().AddGoldTreePoint();
    EXPECT_EQ(dm().GetGoldTreePoint(), 1000);
    EXPECT_TRUE(dm().IsMaxGoldTree());
}

TEST_F(DMCounters, OtterComesOnTheConfiguredSwingAndCountingStartsAgain) {
    // The data manager takes its threshold from GM when it wakes or loads. The test first confirms
    // that, then sets its own number so that the counts below do not depend on the configured one.
    ASSERT_EQ(dm().maxOtterAdventPoint, GM::inst->maxOtterAdventPoint);
    dm().maxOtterAdventPoint = 580;
    // The loop runs 579 times, one short of the threshold. The 580th swing sets the counter back
    // to 0 rather than leaving it at 580, and the swing after that counts as 1.
    for (int swing = 1; swing < 580; ++swing) {
        dm().AddOtterAdventPoint();
    }
    EXPECT_EQ(data().otterAdventPoint, 579);
    dm().AddOtterAdventPoint();
    EXPECT_EQ(data().otterAdventPoint, 0);
    dm().AddOtterAdventPoint();
    EXPECT_EQ(data().otterAdventPoint, 1);
}

TEST_F(DMCounters, StoredDayZeroReadsAs260) {
    data().rewardDay = 0;
    data().premiumRewardDay = 0;
    data().refreshHuntingPassAdsPerDay = 0;
    EXPECT_EQ(dm().GetRewardDateDay(), 260);
    EXPECT_EQ(dm().GetPremiumRewardDateDay(), 260);
    EXPECT_EQ(dm().GetRefreshHuntingpassAdsPerDay(), 260);
    // Only a stored zero is replaced on reading; a day that was really set comes back unchanged.
    dm().SetRewardDateDay(400);
    EXPECT_EQ(dm().GetRewardDateDay(), 400);
}

TEST_F(DMCounters, ForestGradeAboveThreeAsksForTheReviewOnce) {
    // Starting at 3 lets a single add cross the threshold.
    data().forestGrade = 3;
    dm().AddForestGrade();
    EXPECT_EQ(dm().GetForestGrade(), 4);
    rig.Step(1.1);  // the review request opens a second later and marks itself shown
    EXPECT_TRUE(dm().GetDidReview());
}

// Each operation either saves at once (the file is written by the end of the frame) or waits for the
// autosave. The file is deleted first; one frame later it exists exactly when the operation saved.
TEST_F(DMCounters, FrequentChangesWaitForTheAutosaveAndTheRestSaveAtOnce) {
    struct Case {
        std::string name;
        std::function<void(DM&)> change;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"AddTwig", [](DM& d) { d.AddTwig(10); }, false},
        {"SubTwig", [](DM& d) { d.SubTwig(1); }, false},
        {"AddScore", [](DM& d) { d.AddScore(10); }, false},
        {"AddGoldTreePoint", [](DM& d) { d.AddGoldTreePoint(); }, false},
        {"AddOtterAdventPoint", [](DM& d) { d.AddOtterAdventPoint(); }, false},
        {"SubJuiceTime", [](DM& d) { d.SubJuiceTime(); }, false},
        {"SubSpeedTime", [](DM& d) { d.SubSpeedTime(); }, false},
        {"AddEarnedGoldByGoldtree", [](DM& d) { d.AddEarnedGoldByGoldtree(5); }, false},
        {"AddEarnedGemByArchievement", [](DM& d) { d.AddEarnedGemByArchievement(5); }, false},
        {"AddQuestComplateCount for another quest", [](DM& d) { d.AddQuestComplateCount(7, 1); }, false},
        {"AddApple", [](DM& d) { d.AddApple(1); }, true},
        {"SubDiamond", [](DM& d) { d.SubDiamond(1); }, true},
        {"AddCardPass", [](DM& d) { d.AddCardPass(1); }, true},
        {"AddJuiceTime", [](DM& d) { d.AddJuiceTime(5); }, true},
        {"SetIsBGM", [](DM& d) { d.SetIsBGM(false); }, true},
        {"AddPlayerGrade", [](DM& d) { d.AddPlayerGrade(1); }, true},
        {"AddUpgradeLevel", [](DM& d) { d.AddUpgradeLevel(0); }, true},
        {"AddQuestComplateCount for the current quest", [](DM& d) { d.AddQuestComplateCount(6, 1); }, true},
        {"AddArtifact", [](DM& d) { d.AddArtifact(2); }, true},
        {"SetCooponUnlock", [](DM& d) { d.SetCooponUnlock(1); }, true},
    };
    // With quest 6 current, the count for quest 6 must save and the one for quest 7 must not.
    data().questIndex = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delete has to come before the change, or a file left by the previous case would look
        // like a save made by this one. Each case also spends a frame, and an autosave falling
        // into one of those frames would make a case that expects no file fail, so keep the list
        // short of the autosave period.
        rig.DeleteSave();
        c.change(dm());
        rig.Frame();
        EXPECT_EQ(rig.SaveExists(), c.saves);
    }
}

TEST_F(DMCounters, OnlyTheCurrentQuestCounts) {
    data().questIndex = 6;
    int redraws = 0;
    GM::inst->onUpdateQuestDisplay.Subscribe([&redraws] { ++redraws; });

    // This is a copy, not a reference, so it still holds the old counts when the live list is
    // compared with it.
    const std::vector<int32_t> before = data().questComplateCount;
    dm().AddQuestComplateCount(7, 1);
    EXPECT_EQ(data().questComplateCount, before);
    EXPECT_EQ(redraws, 0);

    // The count goes up by the given amount, not by one, and the whole call raises a single
    // redraw.
    dm().AddQuestComplateCount(6, 4);
    EXPECT_EQ(dm().GetCurrentQuestIndexComplateCount(), 4);
    EXPECT_EQ(redraws, 1);
    // Quest row 6 needs 9.
    EXPECT_FALSE(dm().ReadyQuestReward());
    // 4 + 5 = 9 meets the need exactly, so the reward is ready at the required count and not only
    // past it.
    dm().AddQuestComplateCount(6, 5);
    EXPECT_TRUE(dm().ReadyQuestReward());
}

TEST_F(DMCounters, AfterTheLastQuestNothingCountsAndNothingBreaks) {
    // The index equal to the table size is one past the last quest, which is the state of a player
    // who has finished them all.
    data().questIndex = static_cast<int32_t>(rig.tables.questDatas.size());
    EXPECT_FALSE(dm().hasQuest());
    const std::vector<int32_t> before = data().questComplateCount;
    rig.DeleteSave();
    // The index passed in matches the current one, so the test for the current quest alone would
    // let it through. The call must also notice that no such quest exists, or it would write past
    // the end of the counts.
    dm().AddQuestComplateCount(data().questIndex, 1);
    rig.Frame();
    EXPECT_EQ(data().questComplateCount, before);
    EXPECT_FALSE(rig.SaveExists());
    // Reading the current count has to answer 0 here instead of indexing past the list.
    EXPECT_EQ(dm().GetCurrentQuestIndexComplateCount(), 0);
    EXPECT_FALSE(dm().ReadyQuestReward());
}

TEST_F(DMCounters, UpgradeLimitsAtTheirExactLevels) {
    struct Case {
        std::size_t upgrade;
        int32_t level;
        bool critical, powerswing, lightning, multiplier, overRate;
    };
    // Each limit is tested on both sides. Upgrade 1 reaches its limit at level 791 and upgrade 3
    // at 990, and one level further each also turns on the over-rate reward. Upgrades 9 and 2
    // reach theirs at 31 and 99,990, where the over-rate reward stays off.
    const std::vector<Case> cases = {
        {1, 790, false, false, false, false, false},    {1, 791, true, false, false, false, false},
        {1, 792, true, false, false, false, true},      {3, 989, false, false, false, false, false},
        {3, 990, false, true, false, false, false},     {3, 991, false, true, false, false, true},
        {9, 30, false, false, false, false, false},     {9, 31, false, false, true, false, false},
        {2, 99'989, false, false, false, false, false}, {2, 99'990, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "upgrade " << c.upgrade << " level " << c.level);
        // All levels go back to 1 before one is raised, so a flag that turns on can only come from
        // the upgrade named in the case.
        data().upgradeLevels.assign(data().upgradeLevels.size(), 1);
        data().upgradeLevels[c.upgrade] = c.level;
        EXPECT_EQ(dm().IsOverupgradeCritical(), c.critical);
        EXPECT_EQ(dm().IsOverupgradePowerswing(), c.powerswing);
        EXPECT_EQ(dm().IsOverupgradeEnhancedLightning(), c.lightning);
        EXPECT_EQ(dm().IsOverupgradeCriticalMutiplier(), c.multiplier);
        EXPECT_EQ(dm().TargetedOverRateReward(), c.overRate);
    }
}

TEST_F(DMCounters, AchievementCountsRaiseTheNoticeAndReadyRewardsShowInIt) {
    int notices = 0;
    GM::inst->onUpdateArchievementNoticeDisplay.Subscribe([&notices] { ++notices; });
    EXPECT_FALSE(dm().CanUpgradeArchivements());
    // Row 0 pays every 10 counts.
    dm().AddUpgradeArchivement(0, 9);
    EXPECT_FALSE(dm().CanUpgradeArchivements());
    dm().AddUpgradeArchivement(0, 1);
    EXPECT_TRUE(dm().CanUpgradeArchivements());
    // Both adds raised the notice, including the first, which did not make a reward ready.
    EXPECT_EQ(notices, 2);

    // Row 1 (unit 11) weighs its rewards: after two paid (2U), the next needs 4U = 44.
    data().archievementDatas[0].rewardedCount = 10;
    data().archievementDatas[1].rewardedCount = 22;
    data().archievementDatas[1].count = 43;
    // This needs row 0 settled as well: its ten counts were marked as paid above, since one ready
    // reward in any row is enough to turn the answer true.
    EXPECT_FALSE(dm().CanUpgradeArchivements());
    data().archievementDatas[1].count = 44;
    EXPECT_TRUE(dm().CanUpgradeArchivements());
}

TEST_F(DMCounters, ArtifactsCavesAndCoupons) {
    EXPECT_FALSE(dm().IsArtifactMax());
    for (int32_t artifact : {0, 1, 2}) {
        dm().AddArtifact(artifact);
    }
    // Holding 0, 1 and 2 is not enough. Adding 3 completes the set although artifact 11 is still
    // not held, so the maximum is not a matter of filling all twelve slots.
    EXPECT_FALSE(dm().IsArtifactMax());
    dm().AddArtifact(3);
    EXPECT_TRUE(dm().IsArtifactMax());
    EXPECT_TRUE(dm().HasArtifact(3));
    EXPECT_FALSE(dm().HasArtifact(11));
    EXPECT_FALSE(dm().HasArtifact(12));  // past the artifacts: not held, no crash

    // ClearCave takes no argument and counts for the cave named here. 34 is the last of the 35
    // slots, and clearing it twice counts 2 rather than just marking it cleared.
    GM::inst->caveNumTmp = 34;
    dm().ClearCave();
    dm().ClearCave();
    EXPECT_EQ(data().caveClear[34], 2);
    EXPECT_TRUE(dm().HasClear(34));
    EXPECT_FALSE(dm().HasClear(0));

    EXPECT_TRUE(dm().CanCooponUnlock(2));
    dm().SetCooponUnlock(2);
    EXPECT_FALSE(dm().CanCooponUnlock(2));
    EXPECT_FALSE(dm().CanCooponUnlock(3));  // no such coupon
}

TEST_F(DMCounters, TargetPoolRunsOutPastTheNormalTable) {
    // Four normal trees: grade 4 still has its own, grade 4 + 1 needs the endless list.
    data().playerGrade = 4;
    EXPECT_FALSE(dm().hasEmptyTargetPool(0));
    EXPECT_TRUE(dm().hasEmptyTargetPool(1));
    // Added in 32 bits, the two largest values would give -2, which is below the table size and
    // would wrongly report that a normal tree is left.
    data().playerGrade = kInt32Max;
    EXPECT_TRUE(dm().hasEmptyTargetPool(kInt32Max));  // no 32-bit wrap to a negative sum
}

}  // namespace
