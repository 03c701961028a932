// The swing cadence and touches, what one swing charges and drops, automatic swinging and the wait flags.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/SpawnManager.h"
#include "Object/Target.h"
#include "PlayerTestRig.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"

namespace {

const engine::Vec2 kStage{270.0f, 576.0f};     // (0.5, 0.6) of a 540 x 960 screen: on the touch layer
const engine::Vec2 kOffStage{270.0f, 900.0f};  // below the touch area, over a pickup on layer 9

class PlayerSwing : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Load();
        rig.PlainStats(1000);
        p().isWait = false;
    }
    Player& p() { return rig.player(); }
    DM& dm() { return rig.dm(); }

    // Runs `seconds` of frames at the current frame rate, tapping (a touch that begins, then lifts) every
    // `tapEvery` frames (never for 0), or holding one finger down from the first frame when `hold`; returns
    // the game times of the swings (seen as gold-tree points).
    std::vector<double> Run(double seconds, int tapEvery, bool hold = false, engine::Vec2 at = kStage) {
        std::vector<double> swings;
        const int frames = static_cast<int>(std::lround(seconds * rig.rig.clock.TargetFrameRate()));
        for (int f = 0; f < frames; ++f) {
            const int32_t before = rig.GoldTreePoint();
            if (hold) {
                rig.TouchFrame(at, f == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Stationary);
            } else if (tapEvery > 0 && f % tapEvery == 0) {
                rig.TouchFrame(at, engine::TouchPhase::Began);
            } else if (tapEvery > 1 && f % tapEvery == 1) {
                rig.TouchFrame(at, engine::TouchPhase::Ended);
            } else {
                rig.QuietFrame();
            }
            if (rig.GoldTreePoint() != before) {
                swings.push_back(rig.rig.clock.Time());
            }
        }
        return swings;
    }

    PlayerRig rig{true};
};

TEST_F(PlayerSwing, CadenceAtSixtyAndThirtyFramesPerSecond) {
    // With swingRate 1 the cadence is 0.12 s: a swing is allowed again in the first frame past it, eight
    // frames at 60 fps and four at 30 (0.133 s either way).
    for (int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        rig.rig.clock.SetTargetFrameRate(fps);
        const double period = (fps == 60 ? 8.0 : 4.0) / fps;
        Run(0.5, 0);
        // Holding a finger down swings once: only the first frame of a touch counts.
        EXPECT_EQ(Run(2.0, 0, true).size(), 1u);
        rig.TouchFrame(kStage, engine::TouchPhase::Ended);
        Run(0.5, 0);
        // Tapping every frame swings once per period, never more often. (The first swing uses a period
        // that was already running, so the first gap may be shorter.)
        std::vector<double> swings = Run(3.0, 1);
        ASSERT_GT(swings.size(), 20u);
        for (std::size_t i = 2; i < swings.size(); ++i) {
            EXPECT_NEAR(swings[i] - swings[i - 1], period, 1e-6);
        }
        // Tapping 20 times a second: taps while no swing is allowed are lost, at most one swing per period.
        swings = Run(3.0, fps / 20);
        EXPECT_GE(swings.size(), 15u);
        EXPECT_LE(static_cast<double>(swings.size()), 3.0 / period + 1.0);
    }
}

TEST_F(PlayerSwing, TouchesOverTheUiOrOffTheTouchLayerNeverSwing) {
    rig.input.isOverUi = [](engine::Vec2 screen) { return screen.y > 500.0f; };
    EXPECT_TRUE(Run(1.0, 6).empty());
    rig.input.isOverUi = nullptr;
    EXPECT_TRUE(Run(1.0, 6, false, kOffStage).empty());
    EXPECT_FALSE(Run(1.0, 6).empty());
}

TEST_F(PlayerSwing, NoSwingWhileTheHeroWaits) {
    struct Case {
        bool isWait;
        bool successFlag;
    };
    for (const Case& c : std::vector<Case>{{true, false}, {false, true}}) {
        p().isWait = c.isWait;
        p().successFlag = c.successFlag;
        EXPECT_TRUE(Run(1.0, 6).empty());
    }
}

TEST_F(PlayerSwing, GoldTreeAndOtterCharging) {
    struct Case {
        StageState state;
        bool otterVisits;
        int32_t goldTreePoints;
        int32_t otterPoints;
    };
    const std::vector<Case> cases = {
        {StageState::NORMAL, false, 1, 1},
        {StageState::GOLDTREE, false, 0, 1},
        {StageState::CHALLENGE, true, 1, 0},
        {StageState::GOLDTREE, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        rig.gm().stageState = c.state;
        rig.gm().stageHasOtter = c.otterVisits;
        dm().gameData.goldTreePoint = 0;
        dm().gameData.otterAdventPoint = 0;
        p().swingReady = true;
        p().Swing();
        EXPECT_EQ(dm().gameData.goldTreePoint, c.goldTreePoints);
        EXPECT_EQ(dm().gameData.otterAdventPoint, c.otterPoints);
        EXPECT_EQ(p().stageState, c.state);
    }
}

TEST_F(PlayerSwing, DropsByStageState) {
    struct Case {
        StageState state;
        float dropRate;
        float appleBuff;
        bool goldenStone;
        int apples;  // over ten swings
        int gold;
    };
    const std::vector<Case> cases = {
        {StageState::NORMAL, 100.0f, 0.0f, false, 10, 0},
        {StageState::NORMAL, 0.0f, 0.0f, false, 0, 0},
        {StageState::NORMAL, 0.0f, 100.0f, false, 10, 0},  // the otter's apple buff alone
        {StageState::FOREST, 100.0f, 100.0f, false, 0, 0},
        {StageState::INFINITY, 0.0f, 0.0f, false, 0, 10},
        {StageState::INFINITY, 100.0f, 0.0f, false, 10, 10},
        {StageState::GOLDTREE, 34.0f, 0.0f, false, 10, 0},  // three times the rate: over 100
        {StageState::CAVE, 0.0f, 0.0f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        rig.HideAll();
        rig.gm().stageState = c.state;
        p().stats.appleDropRate = c.dropRate;
        p().stats.addBuffApple = c.appleBuff;
        p().stats.hasGoldenSton = c.goldenStone;
        for (int i = 0; i < 10; ++i) {
            p().swingReady = true;
            p().Swing();
        }
        EXPECT_EQ(rig.Shown("Apple"), c.apples);
        EXPECT_EQ(rig.Shown("Gold"), c.gold);
    }
    // The gold-tree chance is three times the drop rate: 10 % gives 30 %, far from every swing.
    rig.HideAll();
    rig.gm().stageState = StageState::GOLDTREE;
    p().stats.appleDropRate = 10.0f;
    p().stats.addBuffApple = 0.0f;
    int apples = 0;
    for (int batch = 0; batch < 10; ++batch) {
        for (int i = 0; i < 30; ++i) {  // the pool holds 40 apples
            p().swingReady = true;
            p().Swing();
        }
        apples += rig.Shown("Apple");
        rig.HideAll();
    }
    EXPECT_GT(apples, 60);
    EXPECT_LT(apples, 120);
}

TEST_F(PlayerSwing, EachSwingPopsItsDamageAndItsEffect) {
    p().stats.kickRate = 100.0f;
    p().stats.powerSwingAmplifyRate = 1.5f;
    p().swingReady = true;
    p().Swing();
    EXPECT_EQ(rig.Shown("Slash"), 1);
    EXPECT_EQ(rig.Shown("DoubleSlash"), 0);
    ASSERT_EQ(rig.Shown("NumberUI"), 1);
    const PopNumberUI* number = nullptr;
    for (engine::Node* node : rig.pooler->poolDictionary.find("NumberUI")->second.objects) {
        if (node->ActiveSelf()) {
            number = node->GetComponent<PopNumberUI>();
        }
    }
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->value, 2577);
    EXPECT_EQ(number->kind, NumberType::KICK);
    p().stats.doublePowerSwingRate = 100.0f;
    p().swingReady = true;
    p().Swing();
    EXPECT_EQ(rig.Shown("DoubleSlash"), 1);
}

TEST_F(PlayerSwing, ASwingIsOnlyAllowedOncePerCadencePeriod) {
    p().swingReady = true;
    p().Swing();
    p().Swing();  // the automatic routine in the same frame
    EXPECT_EQ(dm().gameData.goldTreePoint, 1);
}

TEST_F(PlayerSwing, ShieldHalvesTheDamageButNeverBelowOne) {
    struct Case {
        int64_t power;
        int64_t damage;
    };
    // power 1000 -> 1031 unshielded; power 0 with no axe held -> 0, which counts as 1.
    for (const Case& c : std::vector<Case>{{1000, 515}, {0, 1}}) {
        SCOPED_TRACE(c.power);
        rig.PlainStats(c.power);
        if (c.power == 0) {
            dm().gameData.axeCounts[0] = 0;
        }
        p().SetShieldOn();
        p().swingReady = true;
        p().Swing();
        EXPECT_EQ(p().GetDamage(), c.damage);
        p().SetShieldOff();
    }
}

TEST_F(PlayerSwing, AutomaticSwingingAtItsFourSpeeds) {
    p().cadence.swingRate = 100.0f;  // the cadence never holds the automatic swings back here
    struct Case {
        bool speedItem;
        bool otterBuff;
        float interval;
    };
    const std::vector<Case> cases = {
        {false, false, 0.25f}, {true, false, 0.15f}, {false, true, 0.2f}, {true, true, 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        dm().gameData.speedRemainingTime = c.speedItem ? 600 : 0;
        if (c.otterBuff) {
            p().StartBuffSpeed();
        } else {
            p().StopBuffSpeed();
        }
        p().StartSpeedBuff();
        if (!c.speedItem) {
            p().StopSpeedBuff();
        }
        EXPECT_FLOAT_EQ(p().cadence.autoDeltaTime, c.interval);
        p().AutoTrigger();
        EXPECT_TRUE(p().IsAutoRunning());
        EXPECT_TRUE(rig.rig.context.scene->FindComponent<UIManager>()->autoCircleRotating);
        const std::vector<double> swings = Run(3.0, 0);
        p().AutoTrigger();
        EXPECT_FALSE(p().IsAutoRunning());
        ASSERT_GE(swings.size(), 2u);
        const double mean = (swings.back() - swings.front()) / static_cast<double>(swings.size() - 1);
        EXPECT_NEAR(mean, c.interval, 1.0 / 60.0);
        // Stopped: no more swings.
        EXPECT_TRUE(Run(1.0, 0).empty());
    }
}

TEST_F(PlayerSwing, ASpeedChangeAppliesFromTheNextWait) {
    p().cadence.swingRate = 100.0f;
    p().EnableAuto();
    const std::size_t slow = Run(3.0, 0).size();
    dm().gameData.speedRemainingTime = 600;
    p().StartSpeedBuff();
    const std::size_t fast = Run(3.0, 0).size();
    EXPECT_GT(fast, slow + 5);
    p().ReloadStatusForCloudLoad();  // the state was replaced: automatic swinging stops
    EXPECT_FALSE(p().IsAutoRunning());
    EXPECT_TRUE(Run(1.0, 0).empty());
}

TEST_F(PlayerSwing, TargetReleaseByStageState) {
    struct Case {
        StageState state;
        bool released;
    };
    const std::vector<Case> cases = {
        {StageState::NORMAL, true},     {StageState::GOLDTREE, true}, {StageState::CRYSTALTREE, true},
        {StageState::CHALLENGE, false}, {StageState::FOREST, false},  {StageState::INFINITY, false},
        {StageState::CAVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        rig.gm().stageState = c.state;
        p().isWait = true;
        p().SetTarget(nullptr);
        EXPECT_EQ(!p().isWait, c.released);
    }
}

TEST_F(PlayerSwing, HurtAnimationEndReleasesTheHeroUnlessAModeTimedOut) {
    for (bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut);
        p().isWait = false;
        p().activateIgnore = timedOut;
        p().TakeDamage();
        EXPECT_TRUE(p().isWait);
        EXPECT_EQ(p().animation.currentAnimation, "Hit");
        p().OnAnimationEvent("hit_end");
        EXPECT_EQ(p().animation.currentAnimation, "idle2");
        EXPECT_EQ(p().isWait, timedOut);
    }
    // The next normal tree frees the hero.
    p().activateIgnore = false;
    rig.gm().stageState = StageState::NORMAL;
    p().SetTarget(nullptr);
    EXPECT_FALSE(p().isWait);
}

TEST_F(PlayerSwing, SuccessAnimationHoldsTheHeroUntilItEnds) {
    p().DoSuccessAnimation();
    EXPECT_TRUE(p().successFlag);
    EXPECT_EQ(p().animation.currentAnimation, "Success");
    p().OnAnimationEvent("swing_end");  // a swing ending meanwhile goes back to the success animation
    EXPECT_EQ(p().animation.currentAnimation, "Success");
    p().swingReady = true;
    p().Swing();
    EXPECT_EQ(dm().gameData.goldTreePoint, 0);
    p().OnAnimationEvent("success_end");
    EXPECT_FALSE(p().successFlag);
    EXPECT_EQ(p().animation.currentAnimation, "idle2");
}

TEST_F(PlayerSwing, AnimationAndBodyPartOrderByHitKind) {
    struct Case {
        float kick;
        std::string animation;
    };
    for (const Case& c : std::vector<Case>{{0.0f, "swing1"}, {100.0f, "PowerSwing"}}) {
        p().stats.kickRate = c.kick;
        p().swingReady = true;
        p().Swing();
        EXPECT_EQ(p().animation.currentAnimation, c.animation);
        EXPECT_EQ(p().animation.bodyPartOrders, Player::swingOrderNumbers);
        EXPECT_EQ(p().animation.weaponSlotOrder, 40);
    }
    p().DoIdleAnimation1();
    EXPECT_EQ(p().animation.bodyPartOrders, Player::idleOrderNumbers);
    EXPECT_EQ(p().animation.weaponSlotOrder, -1);
}

class PlayerSounds : public ::testing::Test {
protected:
    void SetUp() override {
        audio = engine::Audio::Create(true);
        rig.rig.context.audio = audio.get();
        rig.Load();
        rig.PlainStats(1000);
        Player& p = rig.player();
        p.isWait = false;
        p.sounds.swingSound = &audio->MakeSilentClip("swing", 1.0);
        p.sounds.cSwingSound = &audio->MakeSilentClip("cSwing", 1.0);
        p.sounds.swingHitSound = {&audio->MakeSilentClip("hit", 1.0)};
        p.sounds.criticalHitSound = &audio->MakeSilentClip("criticalHit", 1.0);
        p.sounds.crySound = &audio->MakeSilentClip("cry", 1.0);
        p.sounds.doubleSwing = &audio->MakeSilentClip("double", 1.0);
        p.stats.powerSwingAmplifyRate = 1.0f;
        p.stats.criticalEfficiency = 1.0f;
    }
    std::vector<std::string> SwingSounds(float kick, float doubleKick, float critical) {
        Player& p = rig.player();
        p.stats.kickRate = kick;
        p.stats.doublePowerSwingRate = doubleKick;
        p.stats.criticalRate = critical;
        audio->ClearPlayLog();
        p.swingReady = true;
        p.Swing();
        std::vector<std::string> out;
        for (const auto& record : audio->PlayLog()) {
            out.push_back(record.clip);
        }
        return out;
    }

    std::unique_ptr<engine::Audio> audio;
    PlayerRig rig;
};

TEST_F(PlayerSounds, ClipsByHitKind) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SwingSounds(0, 0, 0), (V{"swing", "hit"}));
    EXPECT_EQ(SwingSounds(0, 0, 100), (V{"swing", "criticalHit"}));
    EXPECT_EQ(SwingSounds(100, 0, 0), (V{"cry", "cSwing", "hit"}));
    // A power swing that is also critical plays the critical hit.
    EXPECT_EQ(SwingSounds(100, 0, 100), (V{"cry", "cSwing", "criticalHit"}));
    // A double power swing that is also critical plays the double swing, not the critical hit.
    EXPECT_EQ(SwingSounds(100, 100, 100), (V{"cry", "cSwing", "hit", "double"}));
    EXPECT_EQ(SwingSounds(100, 100, 0), (V{"cry", "cSwing", "hit", "double"}));
}

}  // namespace

namespace {

TEST_F(PlayerSwing, TheHeroSkeletonDrivesTheAnimationEvents) {
    engine::SkeletonAnimation* skeleton = p().animation.skeletonAnimation;
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->SortingLayerName(), "Body");
    // A landed attack: the hurt animation's own end frees the hero.
    p().TakeDamage();
    EXPECT_EQ(skeleton->state().CurrentName(0), "Hit");
    skeleton->Tick(0.6f);
    EXPECT_FALSE(p().isWait);
    EXPECT_EQ(skeleton->state().CurrentName(0), "idle2");
    // A swing puts the axe over the body, and its end returns to idle.
    p().swingReady = true;
    p().Swing();
    EXPECT_EQ(skeleton->state().CurrentName(0), "swing1");
    EXPECT_EQ(skeleton->SlotOrder("axe"), 40);
    EXPECT_EQ(skeleton->SlotOrder("hand_front"), 43);
    skeleton->Tick(0.3f);
    EXPECT_EQ(skeleton->state().CurrentName(0), "idle2");
    p().DoIdleAnimation1();
    EXPECT_EQ(skeleton->SlotOrder("axe"), -1);
    EXPECT_EQ(skeleton->SlotOrder("arm_front"), 40);
    p().SetSkin(3);
    EXPECT_EQ(skeleton->SkinName(), "3");
}

class PlayerLightning : public ::testing::Test {
protected:
    void SetUp() override {
        rig.tables.upgradeDatas[8].basePointFlot = 5.0f;  // lightning takes 5 % of the hit points left
        rig.Load();
        rig.PlainStats(0);  // one grade-0 axe: every swing deals 1
        engine::Node& node = rig.rig.scene.Root().AddChild("Tree");
        target = &node.AddComponent<Target>();
        target->maxHpBackup = 1000;
        target->SetHp(1000);
        rig.rig.scene.FindComponent<SpawnManager>()->currentTarget = target;
        rig.gm().stageState = StageState::NORMAL;
        rig.player().SetTarget(target);
    }

    PlayerRig rig;
    Target* target = nullptr;
};

TEST_F(PlayerLightning, LightningLandsBeforeTheSwing) {
    struct Case {
        std::string name;
        float shock;
        bool superShock;
        int64_t hpAfter;
    };
    const std::vector<Case> cases = {
        {"no lightning", 0.0f, false, 999},         // 1000 - 1
        {"lightning", 100.0f, false, 949},          // 1000 - 50 - 1
        {"enhanced every swing", 0.0f, true, 899},  // 1000 - 100 - 1
        {"both", 100.0f, true, 854},                // 1000 - 100 - 45 - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target->SetHp(1000);
        rig.player().stats.shockRate = c.shock;
        rig.player().stats.superShock = c.superShock;
        rig.player().swingReady = true;
        rig.player().Swing();
        EXPECT_EQ(target->GetCurrentTargetHp(), c.hpAfter);
        EXPECT_EQ(rig.player().targetTransform, &target->node());
    }
}

}  // namespace
