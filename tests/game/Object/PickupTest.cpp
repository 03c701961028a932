/*
 * Checks how pickups get their worth, land and pay. Each test builds a fresh rig, sets grades,
 * artifacts and stage state before the spawn they should affect, and takes the pickup from the
 * pool. A ground contact starts a half-second shrink, after which the object is hidden and a link
 * carries the reward to its counter. Spawning from a used-up pool takes an object still in play
 * and pays its reward at once. The tests read the data manager around these moments, so a lost or
 * doubled payment shows.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Object/Apple.h"
#include "Object/Artifact.h"
#include "Object/ArtifactLink.h"
#include "Object/CoinLink.h"
#include "Object/DarkGem.h"
#include "Object/Gem.h"
#include "Object/Gold.h"
#include "PickupRig.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace {

struct WorthCase {
    const char* name;
    const char* tag;
    StageState state;
    int32_t playerGrade;
    int32_t forestGrade;
    bool artifact9;
    int64_t worth;
};

// Returns the worth from the first pickup component found, as 64 bits so that one table column
// serves every kind. A node with none of the four gives -1, which no row expects, so the
// comparison fails.
int64_t WorthOf(engine::Node& node) {
    if (auto* p = node.GetComponent<Apple>()) {
        return p->apple;
    }
    if (auto* p = node.GetComponent<Gem>()) {
        return p->gemCnt;
    }
    if (auto* p = node.GetComponent<DarkGem>()) {
        return p->darkgem;
    }
    if (auto* p = node.GetComponent<Gold>()) {
        return p->goldCnt;
    }
    return -1;
}

class WorthTest : public ::testing::TestWithParam<WorthCase> {};

}  // namespace

TEST_P(WorthTest, PickupTakesItsWorthAtLaunch) {
    const WorthCase& c = GetParam();
    PickupRig rig;
    rig.dm().gameData.playerGrade = c.playerGrade;
    rig.dm().gameData.forestGrade = c.forestGrade;
    if (c.artifact9) {
        rig.dm().gameData.artifactCount[9] = 1;
    }
    rig.gm().SetGlobalState(c.state);
    engine::Node* node = rig.Spawn(c.tag);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(WorthOf(*node), c.worth);
}

// The gem rows show a ceiling: grade 100 gives 13, while 659, 660 and 5000 all give 40. Artifact 9
// doubles dark gems in the INFINITY state, from 72 to 144, but the NORMAL row holds it too and
// stays at 21. With two billion as forest grade the worth has to stop at INT32_MAX, where 32-bit
// arithmetic would overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, WorthTest,
    ::testing::Values(WorthCase{"GemGrade659", "Gem", StageState::NORMAL, 659, 0, false, 40},
                      WorthCase{"GemGrade660", "Gem", StageState::NORMAL, 660, 0, false, 40},
                      WorthCase{"GemGrade100", "Gem", StageState::NORMAL, 100, 0, false, 13},
                      WorthCase{"GemGrade5000", "Gem", StageState::NORMAL, 5000, 0, false, 40},
                      WorthCase{"GemForest25", "Gem", StageState::FOREST, 659, 25, false, 10},
                      WorthCase{"DarkGemInfinity3", "DarkGem", StageState::INFINITY, 1, 3, false, 72},
                      WorthCase{"DarkGemInfinity3Artifact9", "DarkGem", StageState::INFINITY, 1, 3, true,
                                144},
                      WorthCase{"DarkGemNormal3", "DarkGem", StageState::NORMAL, 1, 3, true, 21},
                      WorthCase{"DarkGemForest3", "DarkGem", StageState::FOREST, 1, 3, false, 24},
                      WorthCase{"DarkGemHugeForestGradeSaturates", "DarkGem", StageState::INFINITY, 1,
                                2'000'000'000, true, INT32_MAX},
                      WorthCase{"AppleForest12", "Apple", StageState::FOREST, 1, 12, false, 17},
                      WorthCase{"AppleNormal", "Apple", StageState::NORMAL, 1, 12, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The price comes from the game manager, so this checks that both agree, not a fixed number. The
// check above zero keeps two zeros from counting as a match.
TEST(Pickup, GoldIsWorthATreeOfThePlayersGrade) {
    PickupRig rig;
    rig.dm().gameData.playerGrade = 37;
    engine::Node* node = rig.Spawn("Gold");
    EXPECT_EQ(node->GetComponent<Gold>()->goldCnt, rig.gm().GetTargetPrice(0));
    EXPECT_GT(node->GetComponent<Gold>()->goldCnt, 0);
}

// The rig's own ground is left out so that the gem just keeps falling and the test alone decides
// what it touches and when.
TEST(Pickup, OnlyTheGroundLandsIt) {
    PickupRig::Options options = PickupRig::DefaultOptions();
    options.ground = false;
    PickupRig rig(options);
    rig.dm().gameData.playerGrade = 100;
    engine::Node* node = rig.Spawn("Gem", {0.0f, 2.0f});
    auto* gem = node->GetComponent<Gem>();
    // Far from the gem's fall: only the contacts the test hands it count.
    engine::Node& other = rig.rig.scene.Root().AddChild("OtherGem");
    other.tag = "Gem";
    other.transform.localPosition = {100.0f, 100.0f};
    auto& otherCollider = other.AddComponent<engine::BoxCollider2D>();
    engine::Node& ground = rig.rig.scene.Root().AddChild("Ground");
    ground.tag = "Ground";
    ground.transform.localPosition = {200.0f, 200.0f};
    auto& groundCollider = ground.AddComponent<engine::BoxCollider2D>();

    // First contact: another pickup. Not a landing, and the landing is not used up.
    gem->OnContact(engine::Collision2D{*gem->col, otherCollider, other, {}, {}});
    EXPECT_FALSE(gem->clashed);
    EXPECT_EQ(node->tag, "Gem");
    // A full second is twice the shrink time, so a shrink started by the wrong contact would have
    // hidden the gem by now.
    rig.Step(1.0);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(rig.dm().GetDiamond(), 0);

    gem->OnContact(engine::Collision2D{*gem->col, groundCollider, ground, {}, {}});
    EXPECT_TRUE(gem->clashed);
    EXPECT_EQ(node->tag, "Untagged");
    // A second ground contact changes nothing.
    gem->OnContact(engine::Collision2D{*gem->col, groundCollider, ground, {}, {}});
    rig.Step(0.25);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_LT(node->transform.localScale.x, 1.0f);
    // 0.25 + 0.3 = 0.55 seconds: just past the end of the shrink, but too soon for the link to
    // have reached the counter.
    rig.Step(0.3);
    // Shrunk to 0.9 over half a second, then hidden with its gems on the way to the counter.
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FLOAT_EQ(node->transform.localScale.x, Pickup::kLandScale);
    EXPECT_EQ(rig.dm().GetDiamond(), 0);
    rig.Step(1.0);
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
    rig.Step(2.0);
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
}

TEST(Pickup, FallsOntoTheGroundThroughThePhysicsWorldAndPaysOnce) {
    PickupRig rig;
    rig.dm().gameData.playerGrade = 100;
    engine::Node* node = rig.Spawn("Gem", {0.0f, 0.0f});
    auto* gem = node->GetComponent<Gem>();
    rig.Step(0.1);
    EXPECT_GT(node->transform.Position().y, 0.0f);  // launched upwards first
    // The frame limit makes a gem that never lands fail the test instead of looping forever.
    for (int i = 0; i < 300 && !gem->clashed; ++i) {
        rig.Frame();
    }
    ASSERT_TRUE(gem->clashed);
    rig.Step(2.0);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
}

TEST(Pickup, SlidingOffAnotherPickupItStillLandsOnTheGround) {
    PickupRig rig;
    rig.dm().gameData.playerGrade = 100;
    // A slanted plank tagged as a pickup over the ground: the falling gem touches it first, slides off
    // its lower end and drops onto the ground.
    engine::Node& plank = rig.rig.scene.Root().AddChild("RestingGem");
    plank.tag = "Gem";
    plank.layer = 9;
    plank.transform.localRotation = 35.0f;
    plank.AddComponent<engine::BoxCollider2D>(engine::Vec2{6.0f, 0.2f});
    engine::Node* node = rig.Spawn("Gem", {0.5f, 1.5f});
    auto* gem = node->GetComponent<Gem>();
    std::vector<std::string> touched;
    // Subscribing before the first step records contacts from the start, so the front and back of
    // the list show whether the gem met the plank before the ground.
    gem->col->onCollisionEnter.Subscribe(
        [&touched](const engine::Collision2D& c) { touched.push_back(c.otherNode.tag); });
    rig.Step(0.03);
    gem->rb->SetVelocity({0.0f, 0.0f});  // a plain drop instead of the launch
    for (int i = 0; i < 600 && !gem->clashed; ++i) {
        rig.Frame();
    }
    ASSERT_FALSE(touched.empty());
    EXPECT_EQ(touched.front(), "Gem");
    ASSERT_TRUE(gem->clashed);
    EXPECT_EQ(touched.back(), "Ground");
    rig.Step(2.0);
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
}

TEST(Pickup, AppleLandingCountsTheAchievementAndFliesTheApples) {
    PickupRig rig;
    rig.dm().gameData.forestGrade = 12;
    rig.gm().SetGlobalState(StageState::FOREST);
    // Both counters are read first, so the test does not depend on what the player starts with.
    // One landing adds 17 apples at forest grade 12 but only 1 to the achievement, which counts
    // landings.
    const int64_t apples = rig.dm().GetApple();
    const int32_t collected = rig.dm().gameData.archievementDatas[2].count;
    engine::Node* node = rig.Spawn("Apple", {0.0f, 0.0f});
    rig.Step(4.0);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(rig.dm().GetApple(), apples + 17);
    EXPECT_EQ(rig.dm().gameData.archievementDatas[2].count, collected + 1);
}

TEST(Pickup, RecycledBeforeLandingPaysAtOnceExactlyOnce) {
    PickupRig rig;
    rig.dm().gameData.playerGrade = 100;  // gems of 13
    rig.dm().gameData.forestGrade = 3;    // dark gems of 21
    // Uses up the pools: DefaultPools has three of each kind, and no time passes here, so all six
    // are in the air and unpaid.
    for (int i = 0; i < 3; ++i) {
        rig.Spawn("Gem", {0.0f, 0.0f});
        rig.Spawn("DarkGem", {0.0f, 0.0f});
    }
    EXPECT_EQ(rig.dm().GetDiamond(), 0);
    // A fourth of each reuses the first while it is still in the air: its reward is paid now.
    rig.Spawn("Gem", {0.0f, 0.0f});
    rig.Spawn("DarkGem", {0.0f, 0.0f});
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
    EXPECT_EQ(rig.dm().GetDarkGem(), 21);
    // The rest land and fly in: every pickup paid once, none twice.
    rig.Step(6.0);
    // Four spawns of each kind make 4 * 13 = 52 gems and 4 * 21 = 84 dark gems: one of each paid
    // on reuse, the three still in play paid by landing.
    EXPECT_EQ(rig.dm().GetDiamond(), 4 * 13);
    EXPECT_EQ(rig.dm().GetDarkGem(), 4 * 21);
}

TEST(Pickup, RecycledWhileShrinkingPaysOnceAndTheOldShrinkDoesNotLandTheNewLife) {
    PickupRig::Options options;
    // A pool of one gem forces the second spawn to reuse the very object that is shrinking.
    options.pools = {{"Gem", 1, true}, {"CoinLink", 3, true}};
    options.ground = false;
    PickupRig rig(options);
    rig.dm().gameData.playerGrade = 100;
    engine::Node* node = rig.Spawn("Gem", {0.0f, 2.0f});
    auto* gem = node->GetComponent<Gem>();
    engine::Node& ground = rig.rig.scene.Root().AddChild("Ground");
    ground.tag = "Ground";
    ground.transform.localPosition = {200.0f, 200.0f};
    auto& groundCollider = ground.AddComponent<engine::BoxCollider2D>();
    gem->OnContact(engine::Collision2D{*gem->col, groundCollider, ground, {}, {}});
    rig.Step(0.2);
    ASSERT_EQ(rig.Spawn("Gem", {0.0f, 2.0f}), node);
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
    // The old shrink had 0.3 seconds left. If reuse did not stop it, it would end during this
    // step, hide the new gem and pay for it without a landing.
    rig.Step(2.0);
    // The new gem has not touched the ground: still in play, nothing more paid.
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_TRUE(gem->CarriesReward());
    EXPECT_EQ(rig.dm().GetDiamond(), 13);
}

// In this state the artifact is chosen from numbers 0 to 3. With all four held nothing is left to
// pick, so the object is already hidden when the spawn returns, and number 4 stays at zero.
TEST(Artifact, WithTheFirstFourHeldATreeArtifactVanishesAtOnce) {
    PickupRig rig;
    for (int i = 0; i < 4; ++i) {
        rig.dm().gameData.artifactCount[static_cast<size_t>(i)] = 1;
    }
    engine::Node* node = rig.Spawn("Artifact", {0.0f, 0.0f});
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(node->GetComponent<Artifact>()->artifactNum, Artifact::kNoMissingArtifact);
    rig.Step(3.0);
    EXPECT_EQ(rig.dm().gameData.artifactCount[4], 0);
}

// The same four are held as in the test above, so it is the CAVE state that keeps the object
// active. Its number is then set from outside, and 12 is refused, leaving the earlier 7 to be
// added on landing.
TEST(Artifact, InTheCaveItStaysForTheMapsArtifact) {
    PickupRig rig;
    for (int i = 0; i < 4; ++i) {
        rig.dm().gameData.artifactCount[static_cast<size_t>(i)] = 1;
    }
    rig.gm().SetGlobalState(StageState::CAVE);
    engine::Node* node = rig.Spawn("Artifact", {0.0f, 0.0f});
    ASSERT_TRUE(node->ActiveSelf());
    auto* artifact = node->GetComponent<Artifact>();
    artifact->SetCaveArtifact(7);
    EXPECT_EQ(artifact->artifactNum, 7);
    EXPECT_EQ(artifact->sr->sprite, artifact->artifactSprites[7]);
    artifact->SetCaveArtifact(12);  // no such artifact
    EXPECT_EQ(artifact->artifactNum, 7);
    rig.Step(4.0);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(rig.dm().gameData.artifactCount[7], 1);
}

TEST(Artifact, PicksAMissingOneAndAddsItOnLanding) {
    PickupRig rig;
    rig.dm().gameData.artifactCount[0] = 1;
    rig.dm().gameData.artifactCount[2] = 1;
    engine::Node* node = rig.Spawn("Artifact", {0.0f, 0.0f});
    auto* artifact = node->GetComponent<Artifact>();
    EXPECT_TRUE(artifact->artifactNum == 1 || artifact->artifactNum == 3) << artifact->artifactNum;
    EXPECT_EQ(artifact->missingArtifactNum, (std::vector<int32_t>{1, 3}));
    // With 0 and 2 held, either 1 or 3 may be picked, so the number is kept here for the checks
    // after the landing.
    const int32_t picked = artifact->artifactNum;
    rig.Step(4.0);
    EXPECT_EQ(rig.dm().gameData.artifactCount[static_cast<size_t>(picked)], 1);
    // Its link flew to the artifact button and asked for the notice.
    int32_t notices = 0;
    // Adds up the requests of every link under the HUD instead of stopping at the first, so a
    // second link asking for the notice would break the total of 1.
    for (const auto& child : rig.gm().hudTransform->Children()) {
        if (auto* link = child->GetComponent<ArtifactLink>()) {
            notices += link->noticeRequests;
            EXPECT_EQ(link->artifactNum, picked);
            EXPECT_EQ(link->skin, std::to_string(picked));
            ASSERT_NE(link->graphic, nullptr);
            EXPECT_EQ(link->graphic->SkinName(), std::to_string(picked));
        }
    }
    EXPECT_EQ(notices, 1);
}

// Holding 0, 1 and 2 leaves 3 as the one candidate, so the result is known in advance. The pool of
// one makes the second spawn reuse the first object, and as no time is stepped, the count can only
// come from that reuse.
TEST(Artifact, RecycledBeforeLandingAddsItAtOnce) {
    PickupRig::Options options;
    options.pools = {{"Artifact", 1, true}, {"ArtifactLink", 1, true}};
    PickupRig rig(options);
    rig.dm().gameData.artifactCount[0] = 1;
    rig.dm().gameData.artifactCount[1] = 1;
    rig.dm().gameData.artifactCount[2] = 1;
    rig.Spawn("Artifact", {0.0f, 0.0f});
    rig.Spawn("Artifact", {0.0f, 0.0f});
    EXPECT_EQ(rig.dm().gameData.artifactCount[3], 1);
}
