/*
 * Checks the rules of a target's life: what it pays, that it dies once, how time-outs, lightning,
 * infinity runs and monster attacks change the game, and how a pooled target is reused. Tests
 * spawn a target for a stage state, strike it or let its time run out, step the rig's clock and
 * read the results from the data manager, the game manager, the hero and the UI. Where an
 * animation would report a moment such as the landing of a blow, the test sends that event by name
 * through OnAnimationEvent. A new target appears only some time after the old one has ended, so
 * tests step about 0.6 s before they look at the next one.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "ChopRig.h"
#include "engine/core/Log.h"
#include "tests/support/SceneTestRig.h"

namespace {

// A normal tree of a known price and hit points, standing.
Target& TreeOf(ChopRig& r, int64_t price, int64_t hp) {
    // The spawn puts the tree on the stage, and SetStat then replaces its price and hit points, so
    // expected sums do not depend on the tables or the player's grade.
    Target& t = r.SpawnIn(StageState::NORMAL);
    TargetData row;
    row.TargetPrice = price;
    row.MaxHp = hp;
    t.SetStat(row);
    return t;
}

// Entry 0 counts felled normal trees; gold trees are counted in entry 1.
int32_t FelledCount(ChopRig& r) {
    return r.dm().gameData.archievementDatas[0].count;
}

}  // namespace

// --- payout ---

struct PayoutCase {
    const char* name;
    int64_t price;
    // Share of the price added by upgrade 4, in percent. It is worked out in floats and truncated
    // before it is added: 1792 at 10 gives 179, so 1971 is paid.
    int64_t percent;
    // Adds the whole price once more, without the upgrade's share on top of it: 1792 + 179 + 1792
    // = 3763.
    bool otterGold;
    int64_t paid;
    // A fraction, not a percentage: 1.0 adds the full price as a float. It stands last with a
    // default so that cases without a skin can leave it out.
    float skinRate = 0.0f;
};

// GoogleTest uses this to print the parameter when a case fails; otherwise it would show the
// struct's raw bytes.
inline std::ostream& operator<<(std::ostream& os, const PayoutCase& c) {
    return os << c.name;
}

class PayoutTest : public testing::TestWithParam<PayoutCase> {};

TEST_P(PayoutTest, FelledTreePaysPriceWithBonuses) {
    const PayoutCase& c = GetParam();
    // The percentage is given to the rig here; tests that build a plain ChopRig get 10 percent,
    // which is where their 549 for a price of 500 comes from.
    ChopRig r({.upgrade4Percent = c.percent});
    Target& t = TreeOf(r, c.price, 10);
    r.gm().addBuffGold = c.otterGold;
    r.hero->stats.skinAddedGoldRate = c.skinRate;
    const int64_t before = r.dm().GetTwig();
    t.TakeDamage(10);
    // The sum the target keeps and the change in the player's twigs must agree, so a payout that
    // is shown but not credited, or credited twice, fails.
    EXPECT_EQ(t.targetGold, c.paid);
    EXPECT_EQ(r.dm().GetTwig() - before, c.paid);
}

// The last argument turns the case name into the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Figures, PayoutTest,
    testing::Values(PayoutCase{"upgrade4_10pct", 1792, 10, false, 1971},
                    PayoutCase{"with_otter_gold", 1792, 10, true, 3763},
                    PayoutCase{"no_bonus", 1792, 0, false, 1792},
                    // Figures by hand in single precision: 10 x 0.01f is the float
                    // 0.099999994 (the product is a tie, rounded to even); times 100 it
                    // is 9.999999, truncated 9.
                    PayoutCase{"tenth_of_100_in_floats", 100, 10, false, 109},
                    // 7 x 0.01f = 0.07f; times 1000 it rounds to 70.0 exactly.
                    PayoutCase{"seven_pct_of_1000", 1000, 7, false, 1070},
                    // a huge price neither wraps nor saturates; the share is the float
                    // product 7e18 x 0.099999994 = 699999954654986240.
                    PayoutCase{"huge_price", 7'000'000'000'000'000'000, 10, false, 7'699'999'954'654'986'240},
                    // the skin share: 2^24 + 1 is 2^24 as a float, so a rate of 1
                    // adds 16,777,216.
                    PayoutCase{"skin_share_in_floats", 16'777'217, 0, false, 33'554'433, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetNumbers, FellingAndLightningPopTheirNumbers) {
    ChopRig r;
    // A known height for the gold counter, so the check below can tell that the gold number
    // appears there and not at the tree.
    r.gm().goldTransform->transform.localPosition = {1.0f, 3.0f};
    Target& t = TreeOf(r, 1792, 1000);
    // Type 0 takes 5 percent of the hit points left, 50 of 1000, and leaves the tree standing for
    // the blow that fells it.
    t.TakeShock(0);
    t.TakeDamage(t.GetCurrentTargetHp());
    int shocks = 0;
    int golds = 0;
    for (PopNumberUI* n : r.ActiveOf<PopNumberUI>("NumberUI")) {
        if (n->kind == NumberType::SHOCK) {
            ++shocks;
            EXPECT_EQ(n->value, 50);
        } else if (n->kind == NumberType::GOLD) {
            ++golds;
            EXPECT_EQ(n->value, 1971);
            EXPECT_FLOAT_EQ(n->node().transform.Position().y, 3.0f);
        }
    }
    // The checks inside the loop run only for numbers that were found, so the counts prove that
    // one of each kind did appear.
    EXPECT_EQ(shocks, 1);
    EXPECT_EQ(golds, 1);
}

TEST(TargetPrice, GoldTreeAtGrade250) {
    ChopRig r;
    r.dm().gameData.playerGrade = 250;
    // Checked first so that a changed base price is told apart from a changed gold tree factor:
    // 1,754,620 x 204 = 357,942,480.
    ASSERT_EQ(r.gm().GetTargetPrice(0), 1'754'620);
    Target& t = r.SpawnIn(StageState::GOLDTREE);
    EXPECT_EQ(t.targetPrice, 357'942'480);
}

// --- a death is processed once ---

TEST(TargetDeath, TwoLethalHitsInOneFramePayOnce) {
    ChopRig r;
    Target& t = TreeOf(r, 500, 100);
    const int64_t before = r.dm().GetTwig();
    const int32_t felled = FelledCount(r);
    t.TakeDamage(100);
    // This hit finds a target that is already dying, so it must neither pay, count nor push the
    // hit points below 0.
    t.TakeDamage(100);
    // One payout: 500 + trunc(0.099999994f x 500 = 49.999996) = 549.
    EXPECT_EQ(r.dm().GetTwig() - before, 549);
    EXPECT_EQ(FelledCount(r), felled + 1);
    EXPECT_EQ(t.GetCurrentTargetHp(), 0);
}

TEST(TargetDeath, LightningAndSwingInOneSwingPayOnce) {
    ChopRig r;
    Target& t = TreeOf(r, 500, 100);
    t.TakeDamage(95);
    const int64_t before = r.dm().GetTwig();
    t.TakeShock(1);  // a tenth of 100 fells the 5 left
    // The blow and the second strike reach a tree the first strike has already felled. Both must
    // leave the twigs alone, or one swing would pay more than once.
    t.TakeDamage(50);
    t.TakeShock(0);
    EXPECT_TRUE(t.inDying);
    EXPECT_EQ(r.dm().GetTwig() - before, 549);  // one payout, as above
}

TEST(TargetDeath, FallsIntoDestroyLayerAndSinks) {
    ChopRig r;
    Target& t = TreeOf(r, 500, 100);
    EXPECT_EQ(t.sortingLayer, "Default");
    t.TakeDamage(100);
    EXPECT_EQ(t.sortingLayer, "DestroyPart");
    EXPECT_EQ(t.sortingOrder, -10);
    // The quarter second sets the readings apart from the half-second marks. They fall at 0.25,
    // 0.75, 1.25 and 1.75 s after death, and between them the order drops by 0, 1, 2 and 3.
    r.Step(0.25);
    EXPECT_EQ(t.sortingOrder, -10);
    const int32_t expected[] = {-11, -13, -16};
    for (int32_t order : expected) {
        r.Step(0.5);
        EXPECT_EQ(t.sortingOrder, order);
    }
    r.Step(0.3);  // hidden 2 s after death; the next tree is already standing
    EXPECT_FALSE(t.node().ActiveSelf());
    EXPECT_NE(r.sm->currentTarget, &t);
    // The new tree stands at order 0 while the old one sank from -10 downwards, so the falling
    // tree is drawn behind its successor.
    EXPECT_EQ(r.target().sortingOrder, 0);
}

TEST(TargetDeath, PreparedWithoutHitPointsFallsAtOnce) {
    ChopRig r;
    Target& t = TreeOf(r, 500, 0);
    // No hit is needed: preparing a target with 0 hit points fells it, since no later damage could
    // bring it from above 0 down to 0.
    EXPECT_TRUE(t.inDying);
}

// --- time-out ---

TEST(TargetTimeOut, DuringADeathChangesNothing) {
    ChopRig r;
    r.dm().gameData.questIndex = 35;  // the crystal tree follows the felled gold tree
    Target& t = r.SpawnIn(StageState::GOLDTREE);
    t.TakeDamage(t.GetCurrentTargetHp());
    // The state changes in the felling hit itself, before the crystal tree is spawned. A time-out
    // in this gap must not put the stage back to normal.
    ASSERT_EQ(r.gm().GetGlobalState(), StageState::CRYSTALTREE);
    const int64_t twig = r.dm().GetTwig();
    t.DieByTimeLimit();
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::CRYSTALTREE);
    EXPECT_FALSE(r.hero->activateIgnore);
    EXPECT_EQ(r.dm().GetTwig(), twig);
    // Long enough for the next target to appear, which shows that the late time-out did not cancel
    // its spawn either.
    r.Step(0.6);
    EXPECT_EQ(r.target().stageState, StageState::CRYSTALTREE);
}

TEST(TargetTimeOut, LateHitCannotWinTheLostChallenge) {
    ChopRig r;
    r.dm().gameData.playerGrade = 10;
    Target& t = r.SpawnIn(StageState::CHALLENGE);
    const int64_t twig = r.dm().GetTwig();
    t.DieByTimeLimit();
    // Damage for all the hit points left would win a running challenge and raise the grade. After
    // the time-out it must change neither the grade nor the twigs.
    t.TakeDamage(t.GetCurrentTargetHp());
    t.TakeShock(1);
    EXPECT_EQ(r.dm().GetPlayerGrade(), 10);
    EXPECT_EQ(r.dm().GetTwig(), twig);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(r.hero->activateIgnore);
    r.Step(0.6);
    EXPECT_EQ(r.target().stageState, StageState::NORMAL);
}

TEST(TargetTimeOut, GoldTreePaysNothingAndNeverBringsCrystalTree) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        ChopRig r({}, seed);
        // Quest 35 makes the crystal tree certain when a gold tree is felled. If none comes here,
        // the time-out is the reason and not a lucky draw, and several seeds confirm it.
        r.dm().gameData.questIndex = 35;
        Target& t = r.SpawnIn(StageState::GOLDTREE);
        const int64_t twig = r.dm().GetTwig();
        t.DieByTimeLimit();
        EXPECT_EQ(r.dm().GetTwig(), twig);
        EXPECT_EQ(t.targetGold, 0);
        EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
        r.Step(0.6);
        EXPECT_EQ(r.target().stageState, StageState::NORMAL);
        EXPECT_NE(&r.target(), &t);
    }
}

TEST(TargetTimeOut, ForestMonsterLeavesAndTheStageReturns) {
    ChopRig r;
    r.dm().gameData.forestGrade = 1;
    Target& t = r.SpawnIn(StageState::FOREST);
    t.DieByTimeLimit();
    // The hero stays in this state while the monster walks off, and the stage must not return to
    // normal until the exit is over, within the 2.3 s stepped below.
    EXPECT_TRUE(r.hero->activateIgnore);
    EXPECT_EQ(t.animationName, "out");
    r.Step(2.3);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(r.hero->activateIgnore);
    // Only a win may raise the forest grade, so a time-out leaves it at 1.
    EXPECT_EQ(r.dm().GetForestGrade(), 1);
    r.Step(0.6);
    EXPECT_EQ(r.target().stageState, StageState::NORMAL);
}

// --- crystal tree after a gold tree ---

TEST(TargetGoldTree, CrystalTreeAlwaysFollowsDuringQuest35) {
    // At the usual 42 percent, eight crystal trees in a row would come about once in a thousand
    // runs, so passing with all seeds points to the quest's rule and not to luck.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        ChopRig r({}, seed);
        r.dm().gameData.questIndex = 35;
        Target& t = r.SpawnIn(StageState::GOLDTREE);
        t.TakeDamage(t.GetCurrentTargetHp());
        EXPECT_EQ(r.gm().GetGlobalState(), StageState::CRYSTALTREE) << "seed " << seed;
        r.Step(0.6);
        EXPECT_EQ(r.target().stageState, StageState::CRYSTALTREE) << "seed " << seed;
        EXPECT_EQ(r.target().targetPrice, 7 * r.sm->currentGradePrice);
    }
}

TEST(TargetGoldTree, CrystalTreeChanceIs42OrAlwaysWithArtifact10) {
    for (bool artifact10 : {false, true}) {
        ChopRig r;
        r.dm().gameData.artifactCount[10] = artifact10 ? 1 : 0;
        int crystals = 0;
        constexpr int kTrials = 400;
        // Each round spawns a fresh gold tree without stepping the clock, so the state read after
        // the felling is the result of that one draw.
        for (int i = 0; i < kTrials; ++i) {
            Target& t = r.SpawnIn(StageState::GOLDTREE);
            t.TakeDamage(t.GetCurrentTargetHp());
            crystals += r.gm().GetGlobalState() == StageState::CRYSTALTREE ? 1 : 0;
            EXPECT_EQ(t.crystaltreeSpawnRate, artifact10 ? 100 : 42);
        }
        if (artifact10) {
            EXPECT_EQ(crystals, kTrials);
        } else {
            // 42 percent of 400 is 168. The limits are 140 and 196, nearly three standard
            // deviations (about 10 each) to either side, narrow enough to notice a clearly
            // different chance.
            EXPECT_GT(crystals, kTrials * 35 / 100);
            EXPECT_LT(crystals, kTrials * 49 / 100);
        }
    }
}

TEST(TargetGoldTree, FelledGoldTreeCountsAndAddsToItsStatistic) {
    ChopRig r;
    Target& t = r.SpawnIn(StageState::GOLDTREE);
    t.TakeDamage(t.GetCurrentTargetHp());
    EXPECT_EQ(r.dm().gameData.archievementDatas[1].count, 1);
    // The statistic takes the full sum paid, bonuses included, not the bare price.
    EXPECT_EQ(r.dm().GetEarnedGoldByGoldtree(), t.targetGold);
    EXPECT_TRUE(r.hero->successFlag);
}

// --- challenge ---

struct ChallengeCase {
    // Grade before the win. The rewards depend on it: winning from 5 or 30 drops gems, from 4
    // nothing, and from 29, which reaches 30, shows the card game button instead.
    int32_t gradeBefore;
    bool gems;
    bool cardButton;
};

class ChallengeWinTest : public testing::TestWithParam<ChallengeCase> {};

TEST_P(ChallengeWinTest, GradeUpRewards) {
    const ChallengeCase& c = GetParam();
    ChopRig r;
    r.dm().gameData.playerGrade = c.gradeBefore;
    Target& t = r.SpawnIn(StageState::CHALLENGE);
    t.TakeDamage(t.GetCurrentTargetHp());
    EXPECT_EQ(r.dm().GetPlayerGrade(), c.gradeBefore + 1);
    // Together the two checks allow either no gems or at least three; a count of 1 or 2 fails
    // whichever is expected.
    EXPECT_EQ(r.Active("Gem") >= 3, c.gems);
    EXPECT_EQ(r.Active("Gem") == 0, !c.gems);
    EXPECT_EQ(r.ui->cardGameButtonShown, c.cardButton);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Grades, ChallengeWinTest,
                         testing::Values(ChallengeCase{29, false, true}, ChallengeCase{5, true, false},
                                         ChallengeCase{4, false, false}, ChallengeCase{30, true, false}),
                         [](const auto& info) { return "from" + std::to_string(info.param.gradeBefore); });

TEST(ChallengeWin, FiveUpRaisesFiveAndDropsGems) {
    ChopRig r;
    r.dm().gameData.playerGrade = 7;
    // State 1 makes the win worth five grades, 7 to 12. It is used up by the win and back at 0
    // afterwards, so the next challenge is an ordinary one.
    r.gm().SetChallengeState(1);
    Target& t = r.SpawnIn(StageState::CHALLENGE);
    t.TakeDamage(t.GetCurrentTargetHp());
    EXPECT_EQ(r.dm().GetPlayerGrade(), 12);
    EXPECT_GE(r.Active("Gem"), 3);
    EXPECT_EQ(r.gm().GetChallengeState(), 0);
}

// --- lightning ---

struct ShockCase {
    const char* name;
    // 0 takes 5 percent of the hit points left; 1, the enhanced strike, takes a tenth of the full
    // hit points, however few are left.
    int32_t type;
    int64_t maxHp;
    int64_t left;
    int64_t dealt;
};

inline std::ostream& operator<<(std::ostream& os, const ShockCase& c) {
    return os << c.name;
}

class ShockTest : public testing::TestWithParam<ShockCase> {};

TEST_P(ShockTest, ShareOfHitPoints) {
    const ShockCase& c = GetParam();
    ChopRig r;
    Target& t = TreeOf(r, 500, c.maxHp);
    // Brings the target down to the wanted rest first, as the two types reckon from different
    // amounts. When both are equal this is a hit of 0 and changes nothing.
    t.TakeDamage(c.maxHp - c.left);
    const int32_t effectsBefore = r.Active(c.type == 0 ? "Lightning" : "ELightning");
    t.TakeShock(c.type);
    EXPECT_EQ(t.calculatedShockDamage, c.dealt);
    EXPECT_EQ(t.GetCurrentTargetHp(), c.left - c.dealt);
    // A strike whose share truncates to 0 shows no effect, so the number of effects grows only
    // when damage is dealt.
    EXPECT_EQ(r.Active(c.type == 0 ? "Lightning" : "ELightning"), effectsBefore + (c.dealt > 0 ? 1 : 0));
}

// The two float cases differ by one from whole-number arithmetic: 16,777,219 x 5 / 100 would give
// 838,860 and 16,777,219 / 10 would give 1,677,721. They fail if the sum is moved to integers.
INSTANTIATE_TEST_SUITE_P(Figures, ShockTest,
                         testing::Values(ShockCase{"five_pct_of_100", 0, 1000, 100, 5},
                                         ShockCase{"five_pct_of_10", 0, 1000, 10, 0},
                                         // 2^24 + 3 is 16,777,220 as a float; 5 / 100 is the float 0.05
                                         // (0.050000001); the product rounds to 838,861.0.
                                         ShockCase{"five_pct_in_floats", 0, 20'000'000, 16'777'219, 838'861},
                                         // 0.1f x 16,777,220 rounds to 1,677,722.0.
                                         ShockCase{"enhanced_in_floats", 1, 16'777'219, 16'777'219,
                                                   1'677'722},
                                         ShockCase{"enhanced_tenth_of_full", 1, 1'000'000, 300'000, 100'000},
                                         ShockCase{"enhanced_on_tiny_tree", 1, 9, 9, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shock, WorthlessStrikeCountsNoQuest) {
    ChopRig r;
    r.dm().gameData.questIndex = 15;
    Target& t = TreeOf(r, 500, 10);
    // 5 percent of 10 is 0.5, truncated to 0, so the strike does not count. The same strike on
    // 1000 deals 50 and does.
    t.TakeShock(0);
    EXPECT_EQ(r.dm().GetCurrentQuestIndexComplateCount(), 0);
    Target& big = TreeOf(r, 500, 1000);
    big.TakeShock(0);
    EXPECT_EQ(r.dm().GetCurrentQuestIndexComplateCount(), 1);
}

// A strike that lands on a falling target (the first strike of a swing felled it) still shows its number
// and effect, counts the lightning quest and flashes the scenery, but deals nothing and pays nothing.
TEST(Shock, StrikeOnAFallingTargetShowsAndCountsButDealsNothing) {
    ChopRig r;
    r.dm().gameData.questIndex = QuestNumber::kLightningStrike;
    Target& t = TreeOf(r, 500, 100);
    t.TakeDamage(95);
    t.TakeShock(1);  // a tenth of 100 fells the 5 left
    ASSERT_TRUE(t.inDying);
    const int64_t twig = r.dm().GetTwig();
    const int32_t counted = r.dm().GetCurrentQuestIndexComplateCount();
    const int32_t effects = r.Active("ELightning");
    t.TakeShock(1);
    // The enhanced share comes from the full 100 hit points, so it is still 10 on a target with
    // none left.
    EXPECT_EQ(t.calculatedShockDamage, 10);
    EXPECT_EQ(r.Active("ELightning"), effects + 1);
    EXPECT_EQ(r.dm().GetCurrentQuestIndexComplateCount(), counted + 1);
    EXPECT_EQ(t.GetCurrentTargetHp(), 0);
    EXPECT_EQ(r.dm().GetTwig(), twig);
    int eshocks = 0;
    for (PopNumberUI* n : r.ActiveOf<PopNumberUI>("NumberUI")) {
        eshocks += n->kind == NumberType::ESHOCK ? 1 : 0;
    }
    // One number from the strike that felled the tree and one from the strike on the falling tree.
    EXPECT_EQ(eshocks, 2);
}

// --- infinity ---

TEST(Infinity, RedCoresOneThresholdPerHit) {
    ChopRig r;
    r.dm().ResetScore();
    Target& t = r.SpawnIn(StageState::INFINITY);
    const int64_t hp = t.GetCurrentTargetHp();
    // Passes both 1,000,000 and 10,000,000 at once, yet only the first threshold is paid. The next
    // hit, of a single point, collects the second.
    t.TakeDamage(25'000'000);
    EXPECT_EQ(t.rewardInfinityScore, 1'000'000);
    EXPECT_TRUE(t.isRedGiving);
    const int gems = r.Active("DarkGem");
    EXPECT_GE(gems, 2);
    EXPECT_LE(gems, 3);
    // Ends the core animation by hand, as its last event would; until then the target counts as
    // still giving its core.
    t.OnAnimationEvent("damage2_end");
    EXPECT_FALSE(t.isRedGiving);
    t.TakeDamage(1);
    EXPECT_EQ(t.rewardInfinityScore, 10'000'000);
    t.TakeDamage(1);
    EXPECT_EQ(t.rewardInfinityScore, 10'000'000);  // 25,000,002 is short of 100,000,000
    // Damage in an infinity run goes into the score and never wears the target down.
    EXPECT_EQ(t.GetCurrentTargetHp(), hp);
    EXPECT_EQ(r.dm().GetScore(), 25'000'002);
}

// The thresholds are the designers': a first of 500 climbing fourfold to 8,000 pays there, one a hit, and
// the run's clock is as long as they set it.
TEST(Infinity, RedCoresFollowTheDesignersThresholdsAndTheClockTheirLength) {
    ChopRig r;
    InfinityCores& cores = r.sm->infinityCores;
    cores.firstRedCore = 500;
    cores.redStep = 4;
    cores.lastRedCore = 8'000;
    // Set before the spawn, because the clock already shows this length once the target stands.
    cores.runSeconds = 7;
    r.dm().ResetScore();
    Target& t = r.SpawnIn(StageState::INFINITY);
    EXPECT_FLOAT_EQ(r.ui->TimeBar().secondsLeft, 7.0f);
    struct Hit {
        int64_t damage;
        int64_t paid;
    };
    // The scores after the hits are 499, 500, 2,000, 102,000 and 102,001. The last hit shows the
    // cap: a further step to 32,000 has long been passed, but nothing beyond lastRedCore is paid.
    const Hit hits[] = {{499, 0}, {1, 500}, {1'500, 2'000}, {100'000, 8'000}, {1, 8'000}};
    for (const Hit& h : hits) {
        t.TakeDamage(h.damage);
        EXPECT_EQ(t.rewardInfinityScore, h.paid) << "at score " << r.dm().GetScore();
    }
}

TEST(Infinity, SmallScoresGiveNoCore) {
    ChopRig r;
    r.dm().ResetScore();
    Target& t = r.SpawnIn(StageState::INFINITY);
    // One point short of the first threshold of 1,000,000.
    t.TakeDamage(999'999);
    EXPECT_EQ(t.rewardInfinityScore, 0);
    EXPECT_EQ(r.Active("DarkGem"), 0);
}

TEST(Infinity, TimeOutEndsTheRunAfterTheCoreDrop) {
    ChopRig r;
    r.dm().ResetScore();
    r.gm().SetGlobalState(StageState::INFINITY);
    r.place->BackupPlace();
    Target& t = r.SpawnIn(StageState::INFINITY);
    t.DieByTimeLimit();
    // Unlike a forest monster's exit, the end of an infinity run does not put the hero into this
    // state.
    EXPECT_FALSE(r.hero->activateIgnore);
    t.TakeDamage(5'000'000);  // too late: the run is over
    EXPECT_EQ(r.dm().GetScore(), 0);
    // The core drop hides the infinity text at once, while the return to the normal stage takes
    // about another second, so the state is checked only after the step.
    t.OnAnimationEvent("core_drop");
    EXPECT_FALSE(r.ui->infinityTextShown);
    r.Step(1.05);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(t.node().ActiveSelf());
    r.Step(0.6);
    EXPECT_EQ(r.target().stageState, StageState::NORMAL);
}

// --- reuse ---

TEST(TargetPool, ReusedTargetStartsClean) {
    ChopRig r;
    Target& first = TreeOf(r, 500, 100);
    first.TakeDamage(100);
    // Three targets in the pool: the fourth spawn hands the first object out again.
    for (int i = 0; i < 3; ++i) {
        r.sm->SpawnTarget();
    }
    // The checks below mean something only if the pool really returned the same object, so the
    // test stops here otherwise.
    ASSERT_EQ(&r.target(), &first);
    EXPECT_FALSE(first.inDying);
    EXPECT_EQ(first.sortingLayer, "Default");
    EXPECT_EQ(first.sortingOrder, 0);
    // A felled target is hidden 2 s after its death. No time has passed since then, so a hide left
    // over from the old life would strike within these 3 s.
    r.Step(3.0);  // the old life's hide and sinking steps are gone with it
    EXPECT_TRUE(first.node().ActiveSelf());
    EXPECT_EQ(first.sortingOrder, 0);
}

// --- monsters fight back ---

TEST(Monsters, ForestMonsterAttacksOnItsCadenceUntilItFalls) {
    ChopRig r;
    r.dm().gameData.forestGrade = 1;
    r.dm().forestTargetDatas[0].waitTime = 1.0f;
    r.dm().forestTargetDatas[0].attackLoopTimeTime = 2.0f;
    r.dm().forestTargetDatas[0].attackPowerTime = 0.5f;
    Target& t = r.SpawnIn(StageState::FOREST);
    t.BeginFight();  // the countdown is over
    // Cleared so that the landing blow, which sets it, can be seen below.
    r.hero->isWait = false;
    // The readings at 0.9 s and 1.1 s enclose the first wait of 1 s.
    r.Step(0.9);
    EXPECT_FALSE(t.isAttacking);
    r.Step(0.2);
    EXPECT_TRUE(t.isAttacking);
    EXPECT_EQ(t.animationName, "attack1");
    t.TakeDamage(1);  // a hit during the attack does not interrupt it
    EXPECT_EQ(t.animationName, "attack1");
    const float clock = r.ui->TimeBar().secondsLeft;
    // The blow lands on this event, not when the attack begins. It makes the hero wait and takes
    // attackPowerTime off the clock.
    t.OnAnimationEvent("attack_hited");
    EXPECT_TRUE(r.hero->isWait);
    EXPECT_FLOAT_EQ(r.ui->TimeBar().secondsLeft, clock - 0.5f);
    t.OnAnimationEvent("attack_end");
    EXPECT_FALSE(t.isAttacking);
    EXPECT_EQ(t.animationName, "idle1");
    // Now 3.1 s into the fight, just past the 1 s wait plus the 2 s loop.
    r.Step(2.0);
    EXPECT_TRUE(t.isAttacking);  // the next attack, two seconds on
    t.OnAnimationEvent("attack_end");
    t.TakeDamage(t.GetCurrentTargetHp());
    // A felled monster must not go on attacking, and the destroy animation must not be replaced by
    // another.
    r.Step(0.3);
    EXPECT_FALSE(t.isAttacking);
    EXPECT_EQ(t.animationName.rfind("destroy", 0), 0u);
}

// The countdown before a forest fight is longer than a monster's first wait: it strikes only once the
// fight has begun, so no blow takes time off a clock that is not running.
TEST(Monsters, ForestMonsterStandsStillUntilTheFightBegins) {
    ChopRig r;
    r.dm().gameData.forestGrade = 1;
    r.dm().forestTargetDatas[0].waitTime = 1.0f;
    r.dm().forestTargetDatas[0].attackLoopTimeTime = 2.0f;
    Target& t = r.SpawnIn(StageState::FOREST);
    r.Step(2.5);
    EXPECT_FALSE(t.isAttacking);
    // The attack routine has not even been started, so the first wait counts in full from
    // BeginFight and not from the spawn.
    EXPECT_FALSE(t.routines.IsRunning(t.attackRoutine));
    t.BeginFight();
    r.Step(0.9);
    EXPECT_FALSE(t.isAttacking);
    r.Step(0.2);
    EXPECT_TRUE(t.isAttacking);
}

TEST(Monsters, CaveShieldRisesOnceAndFallsWithTheMonster) {
    ChopRig r;
    r.gm().SetCaveNum(1);
    r.dm().caveTargetDatas[1].shieldTime = 3.0f;
    Target& t = r.SpawnIn(StageState::CAVE);
    t.BeginFight();  // the countdown is over
    EXPECT_EQ(t.skin, "0");
    r.Step(2.9);
    EXPECT_FALSE(r.hero->targetHasShield);
    r.Step(0.2);
    EXPECT_TRUE(r.hero->targetHasShield);
    EXPECT_EQ(t.skin, "1");
    // Damage given straight to the target fells it although the shield is up. The shield flag is
    // kept on the hero and would outlast the monster if the death did not clear it.
    t.TakeDamage(t.GetCurrentTargetHp());
    EXPECT_FALSE(r.hero->targetHasShield);
    EXPECT_EQ(t.skin, "0");
    EXPECT_EQ(r.dm().gameData.caveClear[1], 1);
}

// The countdown stands between the golem's arrival and the fight: it neither strikes (which would take
// time off a clock that is not running) nor raises its shield before the fight starts.
TEST(Monsters, CaveGolemWaitsForTheFightBeforeAttackingOrShielding) {
    ChopRig r;
    r.gm().SetCaveNum(2);
    TargetData& row = r.dm().caveTargetDatas[2];
    row.waitTime = 0.5f;
    row.attackLoopTimeTime = 1.0f;
    row.shieldTime = 1.0f;
    Target& t = r.SpawnIn(StageState::CAVE);
    // Longer than the 0.5 s attack wait and the 1 s shield time, so either would show here if it
    // ran from the spawn.
    r.Step(2.5);  // most of the countdown
    EXPECT_FALSE(t.isAttacking);
    EXPECT_FALSE(r.hero->targetHasShield);
    EXPECT_EQ(t.skin, "0");
    t.BeginFight();
    r.Step(0.6);
    EXPECT_TRUE(t.isAttacking);
    EXPECT_FALSE(r.hero->targetHasShield);
    // 1.1 s into the fight. No attack_end has been sent, so the shield keeps its own time and
    // rises although the attack is still going on.
    r.Step(0.5);
    EXPECT_TRUE(r.hero->targetHasShield);
    EXPECT_EQ(t.skin, "1");
}

TEST(Infinity, BlueCoresAtTheClockCheckpoints) {
    ChopRig r;
    Target& t = r.SpawnIn(StageState::INFINITY);
    // Checkpoint 1 drops ordinary gems; 0, 2 and 3 drop dark ones, at least two each.
    t.InfinityBlueReward(1);
    EXPECT_TRUE(t.isBlueGiving);
    EXPECT_EQ(t.animationName, "damage3");
    EXPECT_GE(r.Active("Gem"), 3);
    EXPECT_EQ(r.Active("DarkGem"), 0);
    t.TakeDamage(10);  // the core animation is not cut short by a hit
    EXPECT_EQ(t.animationName, "damage3");
    t.OnAnimationEvent("damage3_end");
    EXPECT_FALSE(t.isBlueGiving);
    EXPECT_EQ(t.animationName, "idle1");
    for (int32_t type : {0, 2, 3}) {
        // Dark gems from earlier rounds are still out, so only the increase is compared.
        const int before = r.Active("DarkGem");
        t.InfinityBlueReward(type);
        EXPECT_GE(r.Active("DarkGem") - before, 2) << "checkpoint " << type;
    }
}

// --- without its managers ---

// A target in a scene without the game's managers says so once and then stays idle: no step of it
// reaches for a manager that is not there.
TEST(TargetLinks, WithoutItsManagersATargetSaysSoOnceAndStaysIdle) {
    std::ostringstream lines;
    // Collects the log in a string, so the test can count how often the message was written.
    const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    engine::Logger().sinks().push_back(sink);
    {
        // The inner block destroys the scene before the sink is taken off, so anything logged
        // while it is torn down is caught as well.
        engine::SceneTestRig rig(
            [](engine::Scene& scene) { scene.Root().AddChild("Tree").AddComponent<Target>(); });
        rig.Load();
        Target* t = rig.scene.FindComponent<Target>();
        ASSERT_NE(t, nullptr);
        TargetData row;
        row.MaxHp = 10;
        row.TargetPrice = 5;
        t->SetStat(row);
        // This would fell a working target of 10 hit points. Here the row was not even taken over,
        // as the price of 0 below shows.
        t->TakeDamage(10);
        t->TakeShock(1);
        t->DieByTimeLimit();
        t->DieByGoldTree();
        t->OnAnimationEvent("attack_hited");
        EXPECT_FALSE(t->inDying);
        EXPECT_EQ(t->targetPrice, 0);
        EXPECT_EQ(t->targetGold, 0);
    }
    auto& sinks = engine::Logger().sinks();
    // The logger outlives this test, while the sink writes to a local stream. Left in place, it
    // would write to a destroyed object in later tests.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    const std::string text = lines.str();
    std::size_t said = 0;
    for (std::size_t at = text.find("target: the game"); at != std::string::npos;
         at = text.find("target: the game", at + 1)) {
        ++said;
    }
    // Exactly one: silence would fail as well as a message repeated by each of the calls above.
    EXPECT_EQ(said, 1u);
}
