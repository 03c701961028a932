/*
 * Runs targets on skeletons loaded from data files and checks that the animations themselves carry
 * hits, attacks and exits to their end. A table row gets its skeleton path before a target is
 * spawned from it; StepAnimated then moves time on while the test reads the animation name, the
 * clock or a bone's position. HasData is asserted early, so a skeleton that did not load stops the
 * test instead of failing later checks for the wrong reason.
 */
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ChopRig.h"
#include "engine/anim/SkeletonAnimation.h"

// The game's own skeletons drive the target through their events.

namespace {

engine::SkeletonAnimation& SkeletonOf(Target& t) {
    auto* skeleton = t.node().GetComponent<engine::SkeletonAnimation>();
    EXPECT_NE(skeleton, nullptr);
    return *skeleton;
}

}  // namespace

TEST(TargetAnimation, HitReturnsToIdleAndFellingSinksBehind) {
    ChopRig r;
    r.dm().targetDatas[0].targetSkeletonDataAsset = "skeletons/trees/sapling_1.json";
    Target& t = r.SpawnIn(StageState::NORMAL);
    engine::SkeletonAnimation& skeleton = SkeletonOf(t);
    ASSERT_TRUE(skeleton.HasData());
    EXPECT_EQ(skeleton.state().CurrentName(), "idle1");
    t.TakeDamage(1);
    EXPECT_EQ(skeleton.state().CurrentName(), "damage1");
    r.StepAnimated(2.0);
    EXPECT_EQ(skeleton.state().CurrentName(), "idle1");
    t.TakeDamage(t.GetCurrentTargetHp());
    // rfind from position 0 matches only at the start of the name, so any of the destroy
    // animations will do; which one plays varies between fellings.
    EXPECT_EQ(skeleton.state().CurrentName().rfind("destroy", 0), 0u);
    EXPECT_EQ(skeleton.SortingLayerName(), "DestroyPart");
    EXPECT_EQ(skeleton.sortingOrder, -10);
}

TEST(TargetAnimation, CaveGolemComesInAttacksAndTakesTime) {
    ChopRig r;
    r.gm().SetCaveNum(0);
    TargetData& row = r.dm().caveTargetDatas[0];
    row.targetSkeletonDataAsset = "skeletons/cave/golem_pebble.json";
    row.waitTime = 1.5f;
    row.attackPowerTime = 1.5f;
    Target& t = r.SpawnIn(StageState::CAVE);
    t.BeginFight();  // the countdown is over
    engine::SkeletonAnimation& skeleton = SkeletonOf(t);
    ASSERT_TRUE(skeleton.HasData());
    EXPECT_EQ(skeleton.state().CurrentName(), "in");
    EXPECT_EQ(skeleton.SkinName(), "0");
    // After 1.4 s the entrance is over but the 1.5 s wait is not, so the clock is read before the
    // blow. The next 3 s take in one whole attack, whose hit and end come from the skeleton's
    // events.
    r.StepAnimated(1.4);
    EXPECT_EQ(skeleton.state().CurrentName(), "idle1");
    const float clock = r.ui->TimeBar().secondsLeft;
    r.StepAnimated(3.0);
    EXPECT_FLOAT_EQ(r.ui->TimeBar().secondsLeft, clock - 1.5f);  // the blow landed once
    EXPECT_FALSE(t.isAttacking);
    EXPECT_EQ(skeleton.state().CurrentName(), "idle1");
}

TEST(TargetAnimation, GolemLeavesWithItsCoreAndTheStageReturns) {
    ChopRig r;
    r.dm().infinityTowerData.targetSkeletonDataAsset = "skeletons/infinity/tower_golem.json";
    Target& t = r.SpawnIn(StageState::INFINITY);
    ASSERT_TRUE(SkeletonOf(t).HasData());
    r.StepAnimated(1.0);
    t.DieByTimeLimit();
    EXPECT_EQ(SkeletonOf(t).state().CurrentName(), "out");
    // No event is sent by hand: the "out" animation has to play and end the run within these 4 s.
    r.StepAnimated(4.0);
    EXPECT_EQ(r.gm().GetGlobalState(), StageState::NORMAL);
    EXPECT_FALSE(r.ui->infinityTextShown);
    EXPECT_FALSE(t.node().ActiveSelf());
    EXPECT_EQ(r.target().stageState, StageState::NORMAL);
}

// Wherever the hero stands, a toppling tree throws its crown to the other side of the trunk, so the hero
// is never hidden under it; the squash (destroy3) stays where it is.
TEST(TargetAnimation, FelledTreesFallAwayFromTheHero) {
    for (const float heroX : {-2.0f, 2.0f}) {
        SCOPED_TRACE(heroX);
        ChopRig r;
        for (TargetData& row : r.dm().targetDatas) {
            row.targetSkeletonDataAsset = "skeletons/trees/oak_1.json";
        }
        r.hero->transform().localPosition = {heroX, 0.0f};
        std::set<std::string> toppled;
        // Trees are felled until both toppling animations have been seen. 40 tries bound the loop,
        // and the check after it fails if one never came.
        for (int i = 0; i < 40 && toppled.size() < 2; ++i) {
            Target& t = r.SpawnIn(StageState::NORMAL);
            engine::SkeletonAnimation& skeleton = SkeletonOf(t);
            ASSERT_TRUE(skeleton.HasData());
            const float trunkX = t.transform().Position().x;
            t.TakeDamage(t.GetCurrentTargetHp());
            const std::string name(skeleton.state().CurrentName());
            r.StepAnimated(1.0);  // the trunk lies on the ground from 0.7 s
            const float crownX = skeleton.BonePosition("crown").x;
            if (name == "destroy3") {
                EXPECT_NEAR(crownX, trunkX, 0.5f);
                continue;
            }
            SCOPED_TRACE(name);
            toppled.insert(name);
            EXPECT_GT(std::abs(crownX - trunkX), 1.0f);
            // A negative product means opposite sides: with the trunk at 0 and the hero at 2, a
            // crown at -1.5 gives -3, while one at 1.5 gives 3 and fails.
            EXPECT_LT((crownX - trunkX) * (heroX - trunkX), 0.0f) << "the crown lands on the hero's side";
        }
        EXPECT_EQ(toppled, (std::set<std::string>{"destroy1", "destroy2"}));
    }
}
