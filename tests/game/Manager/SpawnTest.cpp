/*
 * Drives SpawnManager and checks which table row a target plays, when delayed targets arrive, how
 * a mode switch replaces the standing target and what the drops are worth. Apart from the last
 * test, which needs a scene without managers, each test works on a fresh ChopRig. The grade or
 * cave number is written first, then SpawnIn brings the target for a stage state, and the outcome
 * is read from the current target, the HUD or the active pooled nodes. Time moves only through
 * Step, so delays are checked by stepping to just before and just after they are due.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/Log.h"
#include "tests/game/Object/ChopRig.h"
#include "tests/support/SceneTestRig.h"

namespace {

// Identifies the row by its skeleton asset name. The reference points into the current target, so
// copy the string before spawning again if the old name is still needed.
const std::string& RowName(ChopRig& r) {
    return r.target().currentTargetData.targetSkeletonDataAsset;
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "endless7" passes and "tree99" does not.
bool IsEndless(const std::string& name) {
    return name.rfind("endless", 0) == 0;
}

}  // namespace

// --- which row a grade target plays ---

struct RowCase {
    // Becomes part of the generated test name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    int32_t grade;
    int32_t challengeType;  // 0 normal, 1 five up, 2 ten up
    StageState state;
    const char* row;  // expected normal row, or "endless"
};

// Lets GoogleTest print the case by name; without it a failure would show the struct as raw bytes.
inline std::ostream& operator<<(std::ostream& os, const RowCase& c) {
    return os << c.name;
}

class GradeRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(GradeRowTest, NormalListThenEndless) {
    const RowCase& c = GetParam();
    // A hundred normal rows, tree0 to tree99, so the list runs out right after grade 100.
    ChopRig r({.targets = 100});
    r.dm().gameData.playerGrade = c.grade;
    r.gm().SetChallengeState(c.challengeType);
    r.SpawnIn(c.state);
    // The endless row is drawn at random, so only its prefix can be checked; rows from the normal
    // list are compared in full.
    if (std::string(c.row) == "endless") {
        EXPECT_TRUE(IsEndless(RowName(r))) << RowName(r);
    } else {
        EXPECT_EQ(RowName(r), c.row);
    }
}

// The row index is the grade plus the challenge's bonus, less one. Grade 95 with five up gives 95
// + 5 - 1 = 99, the last row; grade 96 gives 100 and falls through to the endless list, as does 91
// with ten up (91 + 10 - 1 = 100).
INSTANTIATE_TEST_SUITE_P(
    Grades, GradeRowTest,
    testing::Values(RowCase{"grade100_last_row", 100, 0, StageState::NORMAL, "tree99"},
                    RowCase{"grade101_endless", 101, 0, StageState::NORMAL, "endless"},
                    RowCase{"five_up_at_95_last_row", 95, 1, StageState::CHALLENGE, "tree99"},
                    RowCase{"five_up_at_96_endless", 96, 1, StageState::CHALLENGE, "endless"},
                    RowCase{"ten_up_at_91_endless", 91, 2, StageState::CHALLENGE, "endless"},
                    RowCase{"grade1_first_row", 1, 0, StageState::NORMAL, "tree0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradeRow, SameEndlessRowUntilAChallengeIsWon) {
    // Grade 40 lies far past the ten normal rows, so each normal spawn in this test comes from the
    // endless list.
    ChopRig r({.targets = 10, .endless = 50});
    r.dm().gameData.playerGrade = 40;
    r.sm->SetFixedRandomTreeNumber();
    r.SpawnIn(StageState::NORMAL);
    // A copy, because the reference from RowName would follow the next spawn and the comparison
    // below would mean nothing.
    const std::string first = RowName(r);
    for (int i = 0; i < 6; ++i) {
        r.sm->SpawnTarget();
        EXPECT_EQ(RowName(r), first);
    }
    // Gold and crystal trees take fresh picks and leave the normal trees' row alone.
    const int32_t fixed = r.sm->fixedTreeRandomNum;
    for (int i = 0; i < 6; ++i) {
        r.SpawnIn(StageState::GOLDTREE);
        r.SpawnIn(StageState::CRYSTALTREE);
    }
    EXPECT_EQ(r.sm->fixedTreeRandomNum, fixed);
    r.SpawnIn(StageState::NORMAL);
    EXPECT_EQ(RowName(r), first);

    // Won challenges draw a new index; over a few wins it moves.
    std::set<std::string> seen{first};
    for (int i = 0; i < 6; ++i) {
        Target& t = r.SpawnIn(StageState::CHALLENGE);
        // Damage equal to the remaining hit points wins the challenge. The index is read straight
        // afterwards, before the next normal spawn, so the name check shows that the spawn uses
        // the number drawn by the win: index 7 must give "endless7".
        t.TakeDamage(t.GetCurrentTargetHp());
        const int32_t index = r.sm->fixedTreeRandomNum;
        r.SpawnIn(StageState::NORMAL);
        EXPECT_EQ(RowName(r), "endless" + std::to_string(index));
        seen.insert(RowName(r));
    }
    // One draw may repeat the previous index, so the test asks only that six wins show more than
    // one row.
    EXPECT_GT(seen.size(), 1u);
}

// The index is (grade - 1) modulo the list size. With ten rows, grade 12 gives 11 % 10 = 1, hence
// forest1, and grade 10 gives 9, the last row, without wrapping.
TEST(GradeRow, ForestGradeWrapsAroundTheForestList) {
    ChopRig r({.forest = 10});
    r.dm().gameData.forestGrade = 12;
    r.SpawnIn(StageState::FOREST);
    EXPECT_EQ(RowName(r), "forest1");
    r.dm().gameData.forestGrade = 10;
    r.SpawnIn(StageState::FOREST);
    EXPECT_EQ(RowName(r), "forest9");
}

TEST(Spawning, CaveMonsterUsesItsOwnHitPointsAndPrice) {
    ChopRig r;
    // The row is changed before the spawn, so finding 4242 both on the target and in the HUD shows
    // that the hit points come from row 3 of the cave table.
    r.dm().caveTargetDatas[3].MaxHp = 4242;
    r.gm().SetCaveNum(3);
    Target& t = r.SpawnIn(StageState::CAVE);
    EXPECT_EQ(t.maxHpBackup, 4242);
    EXPECT_EQ(r.ui->targetMaxHp, 4242);
    EXPECT_EQ(t.targetPrice, 10 * r.gm().GetTargetPrice(10));
    EXPECT_EQ(t.skin, "0");
}

TEST(Spawning, InfinityGolemShowsScoreAndEmptyBar) {
    ChopRig r;
    Target& t = r.SpawnIn(StageState::INFINITY);
    EXPECT_EQ(t.targetPrice, 50'000);
    EXPECT_EQ(r.ui->targetMaxHp, 0);
    EXPECT_TRUE(r.ui->infinityTextShown);
    EXPECT_FLOAT_EQ(r.ui->TimeBar().secondsLeft, 12.0f);
}

// --- delayed spawns and mode switches ---

TEST(Spawning, NextTreeHalfASecondAfterAFelling) {
    ChopRig r;
    Target& t = r.SpawnIn(StageState::NORMAL);
    t.TakeDamage(t.GetCurrentTargetHp());
    r.Step(0.4);
    // The felled tree stays the current target until its successor arrives. At 0.4 s the half
    // second is not over; at 0.6 s it is, and a different address shows that another target object
    // took its place.
    EXPECT_EQ(&r.target(), &t);
    r.Step(0.2);
    EXPECT_NE(&r.target(), &t);
    EXPECT_FALSE(r.target().inDying);
}

struct SwitchCase {
    const char* name;
    // A pointer to member lets one test body run for each of the five switches; it is called
    // through ->* on the spawner.
    void (SpawnManager::*switchFor)();
    StageState state;
};

inline std::ostream& operator<<(std::ostream& os, const SwitchCase& c) {
    return os << c.name;
}

class ModeSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(ModeSwitchTest, StandingTreeMakesWayForTheModesTarget) {
    const SwitchCase& c = GetParam();
    ChopRig r;
    Target& tree = r.SpawnIn(StageState::NORMAL);
    // Taken before the switch, so any payment for the removed tree would show as a difference.
    const int64_t twig = r.dm().GetTwig();
    // The global state is set before the switch is called, and the target that arrives must carry
    // this same state.
    r.gm().SetGlobalState(c.state);
    (r.sm->*c.switchFor)();
    EXPECT_TRUE(tree.inDying);
    EXPECT_TRUE(r.hero->isWait);
    tree.TakeDamage(tree.GetCurrentTargetHp());  // a removed tree pays nothing
    EXPECT_EQ(r.dm().GetTwig(), twig);
    r.Step(0.6);
    // Stops if no new target came, since the state of the old tree would say nothing about the
    // switch.
    ASSERT_NE(&r.target(), &tree);
    EXPECT_EQ(r.target().stageState, c.state);
}

TEST_P(ModeSwitchTest, NoStandingTargetStillBringsTheModesTarget) {
    const SwitchCase& c = GetParam();
    ChopRig r;
    Target& tree = r.SpawnIn(StageState::NORMAL);
    // Unlike the test above, there is no living target to remove when the switch comes, only a
    // respawn already counting down.
    tree.TakeDamage(tree.GetCurrentTargetHp());  // felled: the next tree is 0.5 s away
    r.Step(0.2);
    r.gm().SetGlobalState(c.state);
    (r.sm->*c.switchFor)();
    // This brings the clock to 0.6 s after the felling. The normal tree was due at 0.5 s, while
    // the switch made at 0.2 s starts its own half second and is due at about 0.7 s. The last step
    // reaches 0.8 s, when the mode's target must be there.
    r.Step(0.4);
    EXPECT_EQ(&r.target(), &tree);  // the pending normal tree did not come
    r.Step(0.2);
    ASSERT_NE(&r.target(), &tree);
    EXPECT_EQ(r.target().stageState, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSwitchTest,
    testing::Values(SwitchCase{"gold_tree", &SpawnManager::SwitchForGoldTree, StageState::GOLDTREE},
                    SwitchCase{"challenge", &SpawnManager::SwitchForChallenge, StageState::CHALLENGE},
                    SwitchCase{"forest", &SpawnManager::SwitchForForest, StageState::FOREST},
                    SwitchCase{"infinity", &SpawnManager::SwitchForInfinity, StageState::INFINITY},
                    SwitchCase{"cave", &SpawnManager::SwitchForCave, StageState::CAVE}),
    [](const auto& info) { return std::string(info.param.name); });

// --- drops ---

TEST(Drops, CaveMap16PaysDarkGemsAndGemsMap15OnlyDarkGems) {
    for (int32_t map : {15, 16}) {
        ChopRig r;
        r.gm().SetCaveNum(map);
        Target& t = r.SpawnIn(StageState::CAVE);
        // The reward is called directly on a living target, so the prize is tested apart from the
        // kill and the end of the fight.
        r.sm->CaveRewardAt(t);
        // Drops are counted by worth, so a node with another value would not be mistaken for part
        // of this prize.
        int dark200k = 0;
        for (DarkGem* d : r.ActiveOf<DarkGem>("DarkGem")) {
            dark200k += d->darkgem == 200'000 ? 1 : 0;
        }
        int gems1000 = 0;
        for (Gem* g : r.ActiveOf<Gem>("Gem")) {
            gems1000 += g->gemCnt == 1000 ? 1 : 0;
        }
        EXPECT_EQ(dark200k, 10) << "map " << map;
        // The two maps sit on either side of the boundary: both pay ten dark gems of 200,000, but
        // the ten gems of 1,000 start at map 16.
        EXPECT_EQ(gems1000, map == 16 ? 10 : 0) << "map " << map;
    }
}

struct CavePrizeCase {
    int32_t map;
    int darkGems;
    // Worth of a single dark gem. It is not looked at when darkGems is 0, as for map 0, because
    // the loop over active dark gems then has nothing to visit.
    int32_t darkWorth;
    int gems;
};

class CavePrizeTest : public testing::TestWithParam<CavePrizeCase> {};

TEST_P(CavePrizeTest, PrizeByMap) {
    const CavePrizeCase& c = GetParam();
    ChopRig r;
    r.gm().SetCaveNum(c.map);
    Target& t = r.SpawnIn(StageState::CAVE);
    r.sm->CaveRewardAt(t);
    EXPECT_EQ(r.Active("DarkGem"), c.darkGems);
    for (DarkGem* d : r.ActiveOf<DarkGem>("DarkGem")) {
        EXPECT_EQ(d->darkgem, c.darkWorth);
    }
    EXPECT_EQ(r.Active("Gem"), c.gems);
}

// One map from each prize step, with two from the last. Map 7 pays 10 x 50,000 = 500,000 in dark
// gems, map 13 pays 15 x 100,000 = 1,500,000, and maps 25 and 34 both pay 10 x 200,000 = 2,000,000
// with ten gems on top.
INSTANTIATE_TEST_SUITE_P(Maps, CavePrizeTest,
                         testing::Values(CavePrizeCase{0, 0, 0, 5}, CavePrizeCase{7, 10, 50'000, 0},
                                         CavePrizeCase{13, 15, 100'000, 0},
                                         CavePrizeCase{25, 10, 200'000, 10},
                                         CavePrizeCase{34, 10, 200'000, 10}),
                         [](const auto& info) { return "map" + std::to_string(info.param.map); });

TEST(Drops, CaveRewardEndsTheFight) {
    ChopRig r;
    r.gm().SetCaveNum(2);
    Target& t = r.SpawnIn(StageState::CAVE);
    t.TakeDamage(t.GetCurrentTargetHp());
    // The cave cursor and the artifact are checked before any time passes, so both must be settled
    // by the killing blow itself.
    EXPECT_EQ(r.dm().GetCaveCursor(), 1);
    ASSERT_EQ(r.ActiveOf<Artifact>("Artifact").size(), 1u);
    EXPECT_EQ(r.ActiveOf<Artifact>("Artifact")[0]->artifactNum, 5);
    // Three half-second waits and a small margin: by 1.6 s the stage must be back to normal and
    // the dead monster's node switched off.
    r.Step(0.5 + 0.5 + 0.5 + 0.1);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(t.node().ActiveSelf());
    // The next normal tree comes only after the stage has returned, so it needs a further half
    // second.
    r.Step(0.6);
    EXPECT_EQ(r.target().stageState, StageState::NORMAL);
}

// Goes from none held to all four. With zero to three held a call drops exactly one artifact; with
// the fourth held it drops nothing.
TEST(Drops, ArtifactsStopWhenTheFirstFourAreHeld) {
    for (int held = 0; held <= 4; ++held) {
        ChopRig r;
        for (int i = 0; i < held; ++i) {
            r.dm().gameData.artifactCount[static_cast<std::size_t>(i)] = 1;
        }
        r.sm->SpawnArtifact();
        EXPECT_EQ(r.Active("Artifact"), held == 4 ? 0 : 1) << held << " held";
    }
}

TEST(Drops, CaveArtifactsStillDropWithTheFirstFourHeld) {
    ChopRig r;
    for (int i = 0; i < 4; ++i) {
        r.dm().gameData.artifactCount[static_cast<std::size_t>(i)] = 1;
    }
    r.gm().SetGlobalState(StageState::CAVE);
    r.gm().SetCaveNum(14);
    r.sm->SpawnCaveArtifact();
    ASSERT_EQ(r.ActiveOf<Artifact>("Artifact").size(), 1u);
    EXPECT_EQ(r.ActiveOf<Artifact>("Artifact")[0]->artifactNum, 11);
    // Cave 3 has no artifact to give, so the count stays at the one dropped for cave 14, which is
    // still active.
    r.gm().SetCaveNum(3);
    r.sm->SpawnCaveArtifact();
    EXPECT_EQ(r.Active("Artifact"), 1);
}

TEST(Drops, BatchSizes) {
    ChopRig r;
    // The batch size is random, so the calls are repeated and both ends of each range are allowed.
    // Both spawn methods write the same ranNum, which is why it is read right after each call.
    for (int i = 0; i < 30; ++i) {
        r.sm->SpawnGem();
        EXPECT_GE(r.sm->ranNum, 3);
        EXPECT_LE(r.sm->ranNum, 8);
        r.sm->SpawnDarkGemForInfinity();
        EXPECT_GE(r.sm->ranNum, 2);
        EXPECT_LE(r.sm->ranNum, 3);
    }
}

TEST(Drops, AppleGemArtifactAddsOneGemGem) {
    ChopRig r;
    r.dm().gameData.artifactCount[5] = 1;
    // Setting the count in the save data is not enough; the spawner takes up the artifact's effect
    // through this call, so it has to follow the change.
    r.sm->SetArtifactStat();
    for (int i = 0; i < 20; ++i) {
        r.sm->SpawnApple();
    }
    const auto gems = r.ActiveOf<Gem>("Gem");
    // The extra gem comes by chance, so twenty apples must bring some gems but fewer than twenty.
    EXPECT_GT(gems.size(), 0u);
    EXPECT_LT(gems.size(), 20u);
    for (Gem* g : gems) {
        EXPECT_EQ(g->gemCnt, 1);
    }
}

TEST(Drops, ForestShowerThenTheStageReturns) {
    ChopRig r;
    r.dm().gameData.forestGrade = 3;
    Target& t = r.SpawnIn(StageState::FOREST);
    t.TakeDamage(t.GetCurrentTargetHp());
    // The forest grade rises with the kill, before the shower begins.
    EXPECT_EQ(r.dm().GetForestGrade(), 4);
    r.Step(0.55);  // the shower starts
    r.Step(2.5);
    // The three kinds are added together, so the check does not depend on how the shower is split
    // among them.
    EXPECT_GE(r.Active("Gem") + r.Active("Apple") + r.Active("DarkGem"), 9);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(t.node().ActiveSelf());
}

// --- a missing pool ---

TEST(Spawning, NoPoolSpawnsNothingAndGoesOn) {
    ChopRig r({.withPool = false});
    r.gm().SetGlobalState(StageState::NORMAL);
    r.sm->SpawnTarget();
    r.sm->SpawnGem();
    r.sm->SpawnCoinLink(CoinType::GEM, nullptr, 5);
    r.sm->SwitchForGoldTree();
    // Runs past the half-second respawn delay, so a spawn left pending by the switch would also
    // have to cope without a pool.
    r.Step(1.0);
    EXPECT_EQ(r.sm->currentTarget, nullptr);
}

// --- missing managers ---

// A spawner in a scene without the game, data or HUD manager says so once and hands out nothing, whatever
// it is asked for.
TEST(Spawning, WithoutItsManagersTheSpawnerSaysSoOnceAndSpawnsNothing) {
    std::ostringstream lines;
    const auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(lines);
    // The logger is shared by the whole process, so this sink also hears messages from the scene's
    // loading and teardown until it is removed below.
    engine::Logger().sinks().push_back(sink);
    {
        // The scene holds the spawner alone, with no game, data or HUD manager beside it.
        engine::SceneTestRig rig(
            [](engine::Scene& scene) { scene.Root().AddChild("Spawner").AddComponent<SpawnManager>(); });
        rig.Load();
        SpawnManager* sm = rig.scene.FindComponent<SpawnManager>();
        ASSERT_NE(sm, nullptr);
        // A second round of the same calls would reveal a message that is repeated per call
        // instead of being given once.
        for (int twice = 0; twice < 2; ++twice) {
            sm->SpawnTarget();
            sm->SpawnGoldTree();
            sm->SpawnChallenge();
            sm->SpawnCrystalTree();
            sm->SpawnForest();
            sm->SpawnInfinity();
            sm->SpawnCave();
            sm->SpawnApple();
            sm->SpawnGold();
            sm->SpawnGem();
            sm->SpawnDarkGemForCave(3);
            sm->SpawnArtifact();
            sm->SpawnCaveArtifact();
            sm->SpawnSlash();
            sm->SpawnLightning();
            sm->SpawnOtter();
            sm->SpawnCoinLink(CoinType::GEM, nullptr, 5);
            sm->SwitchForCave();
            sm->StartDelayRespawn();
            // Gives the delayed respawns started above frames in which to fire, so they are
            // covered as well as the direct calls.
            rig.StepFrames(60);
            EXPECT_EQ(sm->currentTarget, nullptr);
            EXPECT_EQ(sm->gem, nullptr);
            EXPECT_EQ(sm->artifact, nullptr);
        }
    }
    auto& sinks = engine::Logger().sinks();
    // The sink writes into a stream local to this test, so it must leave the shared logger before
    // that stream is destroyed.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    const std::string text = lines.str();
    std::size_t said = 0;
    // Counts the occurrences of the message, resuming one character past each match until the text
    // has no more.
    for (std::size_t at = text.find("spawner: the game"); at != std::string::npos;
         at = text.find("spawner: the game", at + 1)) {
        ++said;
    }
    EXPECT_EQ(said, 1u);
}
