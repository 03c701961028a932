/*
 * Ends a target's life in one of three ways: felled, timed out, or cleared away because a mode
 * starts. Each way tests and sets inDying first, so one target gets a single ending, then drops it
 * to the DestroyPart layer and starts a routine that keeps lowering its draw order. Felling grants
 * the rewards of the current stage state, pays gold and then picks the follow-up state; a time-out
 * pays no gold, and a removal only clears the stage before the spawner is asked for the mode's
 * target. Hiding, rewards and the return to normal run as named delayed calls, so animations can
 * play before the node is switched off.
 */
#include "Object/Target.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "Manager/CameraManager.h"
#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "UI/UIManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

// The mode buttons wait this long after an infinity run's stage is back, while the golem leaves.
constexpr float kInfinityUnblockSeconds = 0.6f;

// Which way a destroy animation throws the target's top: -1 to the left, +1 to the right, 0 when it does
// not topple (a squash, a burst). A topple turns a bone standing on the root by at least an eighth of a turn.
int ToppleSide(const engine::SkeletonData& data, std::string_view animation) {
    // A name the skeleton data doesn't have counts as no topple, so the caller leaves the skeleton
    // unmirrored.
    const engine::AnimationData* a = data.FindAnimation(animation);
    if (a == nullptr) {
        return 0;
    }
    const auto bones = static_cast<int>(data.bones.size());
    for (const engine::BoneTimeline& timeline : a->bones) {
        // The bone index is checked against the bone list here because the next lines index with
        // it; a timeline without rotation keys has no last key to read.
        if (timeline.rotate.empty() || timeline.bone < 0 || timeline.bone >= bones) {
            continue;
        }
        const int parent = data.bones[static_cast<std::size_t>(timeline.bone)].parent;
        // Passes the root itself and its direct children. With root 0, trunk 1 on the root and
        // branch 2 on the trunk, bone 2 is skipped because its parent has a parent too, so a
        // swinging branch can't be mistaken for a fall.
        if (parent >= 0 && data.bones[static_cast<std::size_t>(parent)].parent >= 0) {
            continue;
        }
        // The last key is the pose the animation ends in, so a wobble on the way doesn't count. An
        // end of 90 gives -1, an end of -80 gives 1, and 20 moves on to the next timeline; the
        // first bone past the limit decides.
        const float end = timeline.rotate.back().value;
        if (std::abs(end) >= 45.0f) {
            return end > 0.0f ? -1 : 1;  // counter-clockwise throws the top to the left
        }
    }
    return 0;
}

}  // namespace

// --- death ---

void Target::Die() {
    if (inDying || !Linked()) {
        return;
    }
    inDying = true;
    links->p.isWait = true;
    // Kept as a snapshot: the switch below and PayOut work from this field, while the global state
    // is replaced at the end of the felling.
    stageState = links->gm.GetGlobalState();
    StopAttackLoop();

    // Monsters have one fixed death animation and a clip from their own data; trees and the golem
    // draw one of three.
    if (stageState == StageState::FOREST || stageState == StageState::CAVE) {
        PlayDestroyAnimation("destroy1");
        PlayRowClip(currentTargetData.deadClip, 0.5f);
    } else {
        RandomDestroyAnimation();
    }
    ApplySorting("DestroyPart", -10);
    links->cameraManager.ShakeCam();

    switch (stageState) {
        case StageState::GOLDTREE:
            links->p.successFlag = true;
            links->gm.PlaySuccessSound();
            links->dm.AddUpgradeArchivement(1, 1);
            QuestProgress(QuestNumber::kGoldTreeFelled, 1);
            if (ArtifactDropRoll(8.0f)) {
                links->spawnManager.SpawnArtifact();
            }
            break;
        case StageState::CHALLENGE: {
            links->spawnManager.SetFixedRandomTreeNumber();
            links->p.successFlag = true;
            const ChallengeType type = links->gm.challengeType;
            // These two challenge types grant several grades at once, and the grade quest advances
            // by the same 5 or 10.
            if (type == ChallengeType::FIVEUP || type == ChallengeType::TENUP) {
                const int32_t up = type == ChallengeType::FIVEUP ? 5 : 10;
                links->dm.AddPlayerGrade(up);
                if (type == ChallengeType::FIVEUP) {
                    links->spawnManager.SpawnGem();
                } else {
                    links->spawnManager.SpawnGemForTen();
                }
                QuestProgress(QuestNumber::kChallengeGemReward, 1);
                QuestProgress(QuestNumber::kChallengeGrades, up);
            } else {
                links->dm.AddPlayerGrade(1);
                const int32_t grade = links->dm.GetPlayerGrade();
                // The grade is read after the raise, so a gem comes on reaching 6, 11, 16 and so
                // on: going from 5 to 6 drops one, going from 6 to 7 doesn't.
                if (grade % 5 == 1) {
                    links->spawnManager.SpawnGem();
                    QuestProgress(QuestNumber::kChallengeGemReward, 1);
                }
                QuestProgress(QuestNumber::kChallengeGrades, 1);
                if (grade == 30) {
                    links->uIManager.DisplayCardGameButton();
                }
            }
            links->gm.PlaySuccessSound();
            PopNumber(1, NumberType::SUCCESS, links->gm.gradeUptransform);
            links->uIManager.DisplayGrade();
            break;
        }
        case StageState::FOREST:
            links->dm.AddForestGrade();
            PopNumber(1, NumberType::FOREST, links->gm.gradeUptransform);
            links->p.successFlag = true;
            links->gm.PlaySuccessSound();
            QuestProgress(QuestNumber::kForestMonsterFelled, 1);
            if (ArtifactDropRoll(6.0f)) {
                links->spawnManager.SpawnArtifact();
            }
            break;
        case StageState::CRYSTALTREE:
            links->gm.PlayCrystalTreeSound();
            links->spawnManager.SpawnDarkGem();
            QuestProgress(QuestNumber::kCrystalTreesFelled, 1);
            break;
        case StageState::CAVE:
            links->p.successFlag = true;
            links->gm.PlaySuccessSound();
            links->dm.ClearCave();
            links->dm.AddCaveCursor();
            links->spawnManager.SpawnCaveArtifact();
            break;
        case StageState::NORMAL:
        case StageState::INFINITY:
            break;
    }

    // Reached from every case above, so a felled mode target pays its price in gold on top of the
    // mode's own reward.
    PayOut();

    StartSinking();
    links->gm.PlayTreeCutSound();
    // Entry 0 is raised for every felled target, whereas entry 1 is raised for gold trees alone.
    links->dm.AddUpgradeArchivement(0, 1);
    links->gm.onUpdateArchievementDisplay.Invoke();
    // Comes last because it may overwrite the global state, for example turning a gold tree stage
    // into a crystal or normal one.
    AfterProcessByStageState(links->gm.GetGlobalState());
}

// Adds up the price, the upgrade share, the skin share and, with the gold buff, the price once
// more. Both shares are taken from the bare price, so they add up and don't compound: a price of
// 1000 with 50 upgrade points, a skin rate of 0.25 and the buff pays 1000 + 500 + 250 + 1000 =
// 2750. Needs stageState to be set beforehand, since gold tree earnings are also tallied
// separately.
void Target::PayOut() {
    const int64_t t = targetPrice;
    int64_t p4 = 0;
    // Without a fifth upgrade entry the share stays 0; if only the saved level is absent, level 1
    // is used.
    if (links->dm.upgradeDatas.size() > 4) {
        const auto& levels = links->dm.gameData.upgradeLevels;
        const int32_t level = levels.size() > 4 ? levels[4] : 1;
        p4 = links->dm.upgradeDatas[4].GetLevelPerPoint(level);
    }
    // Single-precision shares, each truncated on its own: 10 % of a price of 100 pays 9, not 10.
    const float upgradeShare = static_cast<float>(p4) * 0.01f;
    int64_t gold = engine::SatAdd(t, engine::MulTruncF(t, upgradeShare));
    gold = engine::SatAdd(gold, engine::MulTruncF(t, links->p.stats.skinAddedGoldRate));
    if (links->gm.addBuffGold) {
        gold = engine::SatAdd(gold, t);
    }
    targetGold = gold;
    if (stageState == StageState::GOLDTREE) {
        links->dm.AddEarnedGoldByGoldtree(targetGold);
    }
    PopNumber(targetGold, NumberType::GOLD, links->gm.goldTransform);
    links->gm.PlayGoldSound();
    links->dm.AddTwig(targetGold);
    links->uIManager.DisplayGold();
    QuestProgress(QuestNumber::kTargetFelled, 1);
}

void Target::AfterProcessByStageState(StageState state) {
    switch (state) {
        // A felled crystal tree leads back to a normal tree, so crystal trees don't follow one
        // another from here.
        case StageState::NORMAL:
        case StageState::CRYSTALTREE:
            links->gm.SetGlobalState(StageState::NORMAL);
            HideLater();
            RespawnLater();
            break;
        case StageState::GOLDTREE: {
            links->uIManager.EndTimeSlider();
            Unblock();
            bool crystal = false;
            // While this quest is the current one the crystal tree is certain and no odds are
            // rolled. Otherwise the rate is 100 with artifact 10 and 42 without it.
            if (links->dm.GetQuestIndex() == QuestNumber::kCrystalTreeFelled) {
                crystal = true;
            } else {
                crystaltreeSpawnRate = links->dm.HasArtifact(10) ? 100 : 42;
                crystal = links->dm.OddsCalculator(static_cast<float>(crystaltreeSpawnRate));
            }
            links->gm.SetGlobalState(crystal ? StageState::CRYSTALTREE : StageState::NORMAL);
            HideLater();
            RespawnLater();
            break;
        }
        case StageState::CHALLENGE:
            links->gm.SetChallengeState(0);
            links->uIManager.Modes().EndFight();
            links->uIManager.Modes().BackToNormal();
            HideLater();
            break;
        case StageState::FOREST:
            links->uIManager.Modes().EndFight();
            StopAttackLoop();
            // No HideLater on this path: the reward step hands this very target to the spawner
            // half a second later.
            delayedCalls.Invoke("ForestReward", 0.5f, [this] { ForestReward(); });
            break;
        case StageState::CAVE:
            links->uIManager.Modes().EndFight();
            StopAttackLoop();
            // The cave monster has a shield routine besides its attack loop; both are stopped, and
            // the player's shield state and the skin are reset, before the reward is queued.
            StopShieldCounter();
            links->p.SetShieldOff();
            SetSkin("0");
            delayedCalls.Invoke("CaveReward", 0.5f, [this] { CaveReward(); });
            break;
        case StageState::INFINITY:
            break;
    }
}

// --- time-out ---

void Target::DieByTimeLimit() {
    // A target already falling (felled in the same frame, or timed out before) is not ended twice, and
    // from here on no hit can fell it and win the mode.
    if (inDying || !Linked()) {
        return;
    }
    inDying = true;
    stageState = links->gm.GetGlobalState();
    links->p.isWait = true;
    // For infinity the clock running out is the regular end, not a defeat: it skips this flag and
    // the fail sound, and gets the success animation and sound below.
    if (stageState != StageState::INFINITY) {
        links->p.activateIgnore = true;
    }
    StopAttackLoop();

    // Monsters and the golem leave with their "out" animation, started in the switch below, so no
    // destroy animation is played for them.
    if (stageState != StageState::FOREST && stageState != StageState::INFINITY &&
        stageState != StageState::CAVE) {
        RandomDestroyAnimation();
    }
    ApplySorting("DestroyPart", -10);
    links->cameraManager.ShakeCam();
    links->uIManager.EndTimeSlider();
    if (stageState != StageState::INFINITY) {
        links->gm.PlayFailSound();
    }
    StartSinking();

    switch (stageState) {
        case StageState::GOLDTREE:
        case StageState::NORMAL:
        case StageState::CRYSTALTREE:
            // The mode is lost: no payout and no crystal tree. (A tree of the normal states has no clock;
            // if one is ended anyway the stage still returns to a normal tree.)
            HideLater();
            links->gm.SetGlobalState(StageState::NORMAL);
            Unblock();
            links->p.activateIgnore = false;
            RespawnLater();
            break;
        case StageState::CHALLENGE:
            HideLater();
            links->uIManager.Modes().EndFight();
            links->uIManager.Modes().BackToNormal();
            break;
        case StageState::FOREST:
            PlayAnimation("out", false);
            PlayRowClip(currentTargetData.stageAwayClip, 0.5f);
            // The delayed step switches the node off, so running it at once would cut the "out"
            // animation short.
            delayedCalls.Invoke("ExtraProcessForForest", 2.2f, [this] { ExtraProcessForForest(); });
            links->uIManager.Modes().EndFight();
            break;
        case StageState::CAVE:
            PlayAnimation("out", false);
            StopShieldCounter();
            links->p.SetShieldOff();
            SetSkin("0");
            delayedCalls.Invoke("ExtraProcessForCave", 2.2f, [this] { ExtraProcessForCave(); });
            links->uIManager.Modes().EndFight();
            break;
        case StageState::INFINITY:
            links->p.DoSuccessAnimation();
            links->gm.PlaySuccessSound();
            if (ArtifactDropRoll(5.0f)) {
                links->spawnManager.SpawnArtifact();
            }
            PlayAnimation("out", false);
            break;
    }
}

// --- return to normal ---

void Target::ExtraProcessForForest() {
    if (!Linked()) {
        return;
    }
    // The stage is returned to normal first, then this node is switched off without further delay.
    links->uIManager.Modes().BackToNormal();
    DelayDestroy();
}

void Target::ExtraProcessForCave() {
    ExtraProcessForForest();
}

void Target::ExtraProcessForInfinity() {
    if (!Linked()) {
        return;
    }
    links->uIManager.Modes().BackToNormal(kInfinityUnblockSeconds);
    DelayDestroy();
}

void Target::DoClearAnimation() {
    PlayAnimation("clear", false);
}

void Target::ForestReward() {
    if (!Linked()) {
        return;
    }
    links->spawnManager.ForestRewardAt(*this);
}

void Target::CaveReward() {
    if (!Linked()) {
        return;
    }
    links->spawnManager.CaveRewardAt(*this);
}

void Target::DelayDestroy() {
    // Acts at once despite its name; the waiting is done by whoever schedules it. The node is only
    // deactivated, not destroyed, as the target is pooled.
    node().SetActive(false);
}

void Target::HideLater() {
    // Dropping the pending call first restarts the wait, so at most one hide is outstanding: a
    // second request 1.5 seconds after the first hides the target at 3.5 seconds, not at 2. The
    // name must match the one used in Invoke.
    delayedCalls.Cancel("DelayDestroy");
    delayedCalls.Invoke("DelayDestroy", 2.0f, [this] { DelayDestroy(); });
}

void Target::DelayUnblock() {
    Unblock();
}

// --- removal when a mode starts ---

void Target::Remove() {
    // No reward, payout or sound is triggered here, and stageState keeps its old value.
    if (inDying || !Linked()) {
        return;
    }
    inDying = true;  // removed, not felled: a late swing must not pay for it
    links->p.isWait = true;
    StopAttackLoop();
    RandomDestroyAnimation();
    ApplySorting("DestroyPart", -10);
    links->cameraManager.ShakeCam();
    HideLater();
    StartSinking();
}

// The mode's entry is already paid, so its target follows even when this one was already falling.
void Target::RemoveForMode(void (SpawnManager::*delayedSpawn)()) {
    // Checked here as well as in Remove, because Remove returns silently and the spawner call
    // below would then go through empty links.
    if (!Linked()) {
        return;
    }
    Remove();
    (links->spawnManager.*delayedSpawn)();
}

// This entry and the four after it differ only in the delayed spawn they pass on.
void Target::DieByGoldTree() {
    RemoveForMode(&SpawnManager::StartDelaySpawnGoldTree);
}

void Target::DieByChallenge() {
    RemoveForMode(&SpawnManager::StartDelaySpawnChallenge);
}

void Target::DieByForest() {
    RemoveForMode(&SpawnManager::StartDelaySpawnForest);
}

void Target::DieByInfinity() {
    RemoveForMode(&SpawnManager::StartDelaySpawnInfinity);
}

void Target::DieByCave() {
    RemoveForMode(&SpawnManager::StartDelaySpawnCave);
}

// --- helpers ---

void Target::RandomDestroyAnimation() {
    static constexpr const char* kDestroy[] = {"destroy1", "destroy2", "destroy3"};
    // The drawn index has to stay within 0 to 2, so the bound must change along with the list of
    // names.
    PlayDestroyAnimation(kDestroy[ctx().random.Range(0, 3)]);
}

void Target::PlayDestroyAnimation(std::string_view name) {
    PlayAnimation(name, false);
    // The animation has already been requested at this point; only the mirroring needs skeleton
    // data.
    if (skeletonAnimation == nullptr || !skeletonAnimation->HasData()) {
        return;
    }
    // A toppling target falls away from the hero, so the felled trunk never covers him: the skeleton is
    // mirrored when the animation would throw it toward his side. The hero stands left of the trunk on
    // the stage; standing level with it counts as left.
    const int side = ToppleSide(*skeletonAnimation->Data(), name);
    const int heroSide = links->p.transform().Position().x <= transform().Position().x ? -1 : 1;
    // With the hero at x = -2 and the trunk at 0, heroSide is -1: an animation throwing the top
    // left is mirrored, one throwing it right isn't. The call is also made with false, which
    // clears a mirroring left from an earlier use of the pooled object.
    skeletonAnimation->SetFlipX(side != 0 && side == heroSide);
}

void Target::StartSinking() {
    // Stopping the previous routine keeps two of them from lowering the order at the same time.
    routines.Stop(sinkingRoutine);
    sinkingRoutine = routines.Start(TimeOrderInLayer());
}

engine::Routine Target::TimeOrderInLayer() {
    // Counts from zero for each fall and then steps every half second. The loop has no exit of its
    // own and runs until the routine is stopped from outside.
    sortingOderAddCount = 0;
    for (;;) {
        co_await engine::Seconds(one);
        ++sortingOderAddCount;
        ApplySorting(sortingLayer, sortingOrder - sortingOderAddCount);
    }
}

bool Target::ArtifactDropRoll(float chance) {
    // Below grade 300 the odds aren't rolled at all, whatever chance the caller passes.
    return links->dm.GetPlayerGrade() >= 300 && links->dm.OddsCalculator(chance);
}

void Target::RespawnLater() {
    links->spawnManager.StartDelayRespawn();
}

void Target::Unblock() {
    links->uIManager.UnblockModeByGlovalState();
}
