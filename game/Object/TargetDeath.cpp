/*
 * Ends a target in one of three ways: felled with a payout (Die), ended by the clock
 * (DieByTimeLimit), or cleared away because a mode starts (Remove). Each tests and sets inDying
 * first, so while that flag is up a second ending does nothing and no target is paid twice. Die
 * copies the global stage state, gives that state's rewards, pays the gold and lets
 * AfterProcessByStageState move the stage on. Hiding and the forest and cave rewards are delayed
 * calls on the target itself, while respawns are asked of the spawner and so do not depend on this
 * node staying active.
 */
#include "Object/Target.h"

#include "Manager/CameraManager.h"
#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "UI/UIManager.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

// amount * percent / 100 exactly, truncated toward zero and saturated. Split at the hundreds so the
// product cannot overflow before the division: both parts carry the same sign.
int64_t PercentOf(int64_t amount, int64_t percent) {
    const int64_t hundreds = amount / 100;
    const int64_t rest = amount % 100;
    // For 250 at 30 percent, 2 * 30 gives 60 and 50 * 30 / 100 gives 15, so the sum is 75. The
    // hundreds part needs no division, so truncation happens once, in the rest.
    return engine::SatAdd(engine::SatMul(hundreds, percent), engine::SatMul(rest, percent) / 100);
}

}  // namespace

// --- death ---

void Target::Die() {
    if (inDying) {
        return;
    }
    SetCache();
    inDying = true;
    if (p != nullptr) {
        p->isWait = true;
    }
    // The target keeps its own copy of the state, and PayOut reads this copy. Without gm the death
    // is handled as that of a normal tree.
    stageState = gm != nullptr ? gm->GetGlobalState() : StageState::NORMAL;
    StopAttackLoop();

    if (stageState == StageState::FOREST || stageState == StageState::CAVE) {
        PlayAnimation("destroy1", false);
        PlayRowClip(currentTargetData.deadClip, 0.5f);
    } else {
        RandomDestroyAnimation();
    }
    ApplySorting("DestroyPart", -10);
    if (cameraManager != nullptr) {
        cameraManager->ShakeCam();
    }

    const int32_t gradeBefore = dm != nullptr ? dm->GetPlayerGrade() : 0;
    // Just the extras that depend on the mode are given here. Gold, the felled count and quest
    // type 0 follow after the switch for every state, so NORMAL and INFINITY need no work of their
    // own.
    switch (stageState) {
        case StageState::GOLDTREE:
            if (p != nullptr) {
                p->successFlag = true;
            }
            if (gm != nullptr) {
                gm->PlaySuccessSound();
            }
            if (dm != nullptr) {
                dm->AddUpgradeArchivement(1, 1);
            }
            QuestProgress(14, 1);
            QuestProgress(45, 1);
            if (ArtifactDropRoll(8.0f) && spawnManager != nullptr) {
                spawnManager->SpawnArtifact();
            }
            break;
        case StageState::CHALLENGE: {
            if (spawnManager != nullptr) {
                spawnManager->SetFixedRandomTreeNumber();
            }
            if (p != nullptr) {
                p->successFlag = true;
            }
            const ChallengeType type = gm != nullptr ? gm->challengeType : ChallengeType::NORMAL;
            if (type == ChallengeType::FIVEUP || type == ChallengeType::TENUP) {
                const int32_t up = type == ChallengeType::FIVEUP ? 5 : 10;
                if (dm != nullptr) {
                    dm->AddPlayerGrade(up);
                }
                if (spawnManager != nullptr) {
                    if (type == ChallengeType::FIVEUP) {
                        spawnManager->SpawnGem();
                    } else {
                        spawnManager->SpawnGemForTen();
                    }
                }
                // Types 13 and 46 advance by one per gem, both here and in the single-step branch,
                // while the five types in the loop advance by the number of grades gained.
                QuestProgress(13, 1);
                QuestProgress(46, 1);
                for (int32_t quest : {3, 17, 23, 44, 59}) {
                    QuestProgress(quest, up);
                }
            } else {
                if (dm != nullptr) {
                    dm->AddPlayerGrade(1);
                }
                const int32_t grade = dm != nullptr ? dm->GetPlayerGrade() : gradeBefore + 1;
                // The grade is read after the increase, so a rise from 30 to 31 gives 31 % 5 == 1
                // and a gem, while 29 to 30 gives 0 and none.
                if (grade % 5 == 1) {
                    if (spawnManager != nullptr) {
                        spawnManager->SpawnGem();
                    }
                    QuestProgress(13, 1);
                    QuestProgress(46, 1);
                }
                for (int32_t quest : {3, 17, 23, 44, 59}) {
                    QuestProgress(quest, 1);
                }
                if (grade == 30 && uIManager != nullptr) {
                    uIManager->DisplayCardGameButton();
                }
            }
            if (gm != nullptr) {
                gm->PlaySuccessSound();
                PopNumber(1, NumberType::SUCCESS, gm->gradeUptransform);
            }
            if (uIManager != nullptr) {
                uIManager->DisplayGrade();
            }
            break;
        }
        case StageState::FOREST:
            if (dm != nullptr) {
                dm->AddForestGrade();
            }
            if (gm != nullptr) {
                PopNumber(1, NumberType::FOREST, gm->gradeUptransform);
            }
            if (p != nullptr) {
                p->successFlag = true;
            }
            if (gm != nullptr) {
                gm->PlaySuccessSound();
            }
            QuestProgress(24, 1);
            QuestProgress(47, 1);
            QuestProgress(62, 1);
            if (ArtifactDropRoll(6.0f) && spawnManager != nullptr) {
                spawnManager->SpawnArtifact();
            }
            break;
        case StageState::CRYSTALTREE:
            if (gm != nullptr) {
                gm->PlayCrystalTreeSound();
            }
            if (spawnManager != nullptr) {
                spawnManager->SpawnDarkGem();
            }
            QuestProgress(35, 1);
            QuestProgress(48, 1);
            break;
        case StageState::CAVE:
            if (p != nullptr) {
                p->successFlag = true;
            }
            if (gm != nullptr) {
                gm->PlaySuccessSound();
            }
            if (dm != nullptr) {
                dm->ClearCave();
                dm->AddCaveCursor();
            }
            if (spawnManager != nullptr) {
                spawnManager->SpawnCaveArtifact();
            }
            break;
        case StageState::NORMAL:
        case StageState::INFINITY:
            break;
    }

    PayOut();

    StartSinking();
    if (gm != nullptr) {
        gm->PlayTreeCutSound();
    }
    if (dm != nullptr) {
        dm->AddUpgradeArchivement(0, 1);
    }
    if (gm != nullptr) {
        gm->onUpdateArchievementDisplay.Invoke();
    }
    AfterProcessByStageState(gm != nullptr ? gm->GetGlobalState() : StageState::NORMAL);
}

// Each bonus is taken from the base price, so they add up and do not compound. With a price of
// 1000, an upgrade worth 25 percent, a skin rate of 0.5 and the gold buff, the sum is 1000 + 250 +
// 500 + 1000 = 2750. The additions saturate, so a huge price stops at the 64-bit limit and cannot
// wrap to a negative payout.
void Target::PayOut() {
    const int64_t t = targetPrice;
    int64_t p4 = 0;
    // Both lists are checked before index 4 is read: with no such upgrade the bonus stays 0, and a
    // record with too few levels counts as level 1.
    if (dm != nullptr && dm->upgradeDatas.size() > 4) {
        const auto& levels = dm->gameData.upgradeLevels;
        const int32_t level = levels.size() > 4 ? levels[4] : 1;
        p4 = dm->upgradeDatas[4].GetLevelPerPoint(level);
    }
    int64_t gold = engine::SatAdd(t, PercentOf(t, p4));
    if (p != nullptr) {
        gold = engine::SatAdd(gold, engine::MulTruncD(t, static_cast<double>(p->skinAddedGoldRate)));
    }
    if (gm != nullptr && gm->addBuffGold) {
        gold = engine::SatAdd(gold, t);
    }
    targetGold = gold;
    if (stageState == StageState::GOLDTREE && dm != nullptr) {
        dm->AddEarnedGoldByGoldtree(targetGold);
    }
    if (gm != nullptr) {
        PopNumber(targetGold, NumberType::GOLD, gm->goldTransform);
        gm->PlayGoldSound();
    }
    if (dm != nullptr) {
        dm->AddTwig(targetGold);
    }
    if (uIManager != nullptr) {
        uIManager->DisplayGold();
    }
    QuestProgress(0, 1);
}

// Winds the stage down after a felling. NORMAL, CRYSTALTREE, GOLDTREE and CHALLENGE finish here
// with a hide in 2 seconds and a respawn. FOREST and CAVE leave the global state alone and pass
// the target to the spawner half a second later. INFINITY needs nothing from this step.
void Target::AfterProcessByStageState(StageState state) {
    switch (state) {
        case StageState::NORMAL:
        case StageState::CRYSTALTREE:
            if (gm != nullptr) {
                gm->SetGlobalState(StageState::NORMAL);
            }
            HideLater();
            RespawnLater();
            break;
        case StageState::GOLDTREE: {
            if (uIManager != nullptr) {
                uIManager->EndTimeSlider();
            }
            Unblock();
            // A gold tree may lead to a crystal tree. At quest index 35 this is certain; 35 is
            // also the number Die passes to QuestProgress when a crystal tree falls. Otherwise the
            // rate is 42, or 100 with artifact 10.
            bool crystal = false;
            if (dm != nullptr && dm->GetQuestIndex() == 35) {
                crystal = true;
            } else if (dm != nullptr) {
                crystaltreeSpawnRate = dm->HasArtifact(10) ? 100 : 42;
                crystal = dm->OddsCalculator(static_cast<float>(crystaltreeSpawnRate));
            }
            if (gm != nullptr) {
                gm->SetGlobalState(crystal ? StageState::CRYSTALTREE : StageState::NORMAL);
            }
            HideLater();
            RespawnLater();
            break;
        }
        case StageState::CHALLENGE:
            if (gm != nullptr) {
                gm->SetChallengeState(0);
            }
            if (uIManager != nullptr) {
                uIManager->EndTimeSlider();
            }
            if (placeManager != nullptr) {
                placeManager->RestoreBackupPlace();
            }
            if (gm != nullptr) {
                gm->SetGlobalState(StageState::NORMAL);
            }
            Unblock();
            HideLater();
            RespawnLater();
            if (gm != nullptr) {
                gm->SwitchNormalMusic();
            }
            break;
        case StageState::FOREST:
            if (uIManager != nullptr) {
                uIManager->EndTimeSlider();
            }
            StopAttackLoop();
            delayedCalls.Invoke("ForestReward", 0.5f, [this] { ForestReward(); });
            if (gm != nullptr) {
                gm->SwitchNormalMusic();
            }
            break;
        case StageState::CAVE:
            if (uIManager != nullptr) {
                uIManager->EndTimeSlider();
            }
            StopAttackLoop();
            // Die stops the attack loop but not the shield counter, so the cave ends it here and
            // takes the player's shield down with it.
            StopShieldCounter();
            if (p != nullptr) {
                p->SetShieldOff();
            }
            SetSkin("0");
            delayedCalls.Invoke("CaveReward", 0.5f, [this] { CaveReward(); });
            if (gm != nullptr) {
                gm->SwitchNormalMusic();
            }
            break;
        case StageState::INFINITY:
            break;
    }
}

// --- time-out ---

void Target::DieByTimeLimit() {
    // A target already falling (felled in the same frame, or timed out before) is not ended twice, and
    // from here on no hit can fell it and win the mode.
    if (inDying) {
        return;
    }
    SetCache();
    inDying = true;
    stageState = gm != nullptr ? gm->GetGlobalState() : StageState::NORMAL;
    if (p != nullptr) {
        p->isWait = true;
        // activateIgnore goes up for each state but INFINITY and must come down again on the way
        // out: the tree cases below clear it at once, forest and cave in ExtraProcessForForest 2.2
        // seconds later. A new case has to clear it too.
        if (stageState != StageState::INFINITY) {
            p->activateIgnore = true;
        }
    }
    StopAttackLoop();

    // Forest, cave and infinity targets leave with "out" in their cases below, so a destroy
    // animation started here would be replaced at once.
    if (stageState != StageState::FOREST && stageState != StageState::INFINITY &&
        stageState != StageState::CAVE) {
        RandomDestroyAnimation();
    }
    ApplySorting("DestroyPart", -10);
    if (cameraManager != nullptr) {
        cameraManager->ShakeCam();
    }
    if (uIManager != nullptr) {
        uIManager->EndTimeSlider();
    }
    if (stageState != StageState::INFINITY && gm != nullptr) {
        gm->PlayFailSound();
    }
    StartSinking();

    switch (stageState) {
        case StageState::GOLDTREE:
        case StageState::NORMAL:
        case StageState::CRYSTALTREE:
            // The mode is lost: no payout and no crystal tree. (A tree of the normal states has no clock;
            // if one is ended anyway the stage still returns to a normal tree.)
            HideLater();
            if (gm != nullptr) {
                gm->SetGlobalState(StageState::NORMAL);
            }
            Unblock();
            if (p != nullptr) {
                p->activateIgnore = false;
            }
            RespawnLater();
            break;
        case StageState::CHALLENGE:
            HideLater();
            if (placeManager != nullptr) {
                placeManager->RestoreBackupPlace();
            }
            if (gm != nullptr) {
                gm->SetGlobalState(StageState::NORMAL);
            }
            Unblock();
            if (p != nullptr) {
                p->activateIgnore = false;
            }
            RespawnLater();
            if (gm != nullptr) {
                gm->SwitchNormalMusic();
            }
            break;
        case StageState::FOREST:
            PlayAnimation("out", false);
            PlayRowClip(currentTargetData.stageAwayClip, 0.5f);
            // This call lives on the target, so the node must stay active for the whole 2.2
            // seconds. For that reason no HideLater is queued here, and ExtraProcessForForest does
            // the hiding.
            delayedCalls.Invoke("ExtraProcessForForest", 2.2f, [this] { ExtraProcessForForest(); });
            if (gm != nullptr) {
                gm->SwitchNormalMusic();
            }
            break;
        case StageState::CAVE:
            PlayAnimation("out", false);
            StopShieldCounter();
            if (p != nullptr) {
                p->SetShieldOff();
            }
            SetSkin("0");
            delayedCalls.Invoke("ExtraProcessForCave", 2.2f, [this] { ExtraProcessForCave(); });
            if (gm != nullptr) {
                gm->SwitchNormalMusic();
            }
            break;
        // For infinity the clock running out counts as a success, with its animation, its sound
        // and an artifact roll. State, place and respawn are left as they are;
        // ExtraProcessForInfinity holds those steps.
        case StageState::INFINITY:
            if (p != nullptr) {
                p->DoSuccessAnimation();
            }
            if (gm != nullptr) {
                gm->PlaySuccessSound();
            }
            if (ArtifactDropRoll(5.0f) && spawnManager != nullptr) {
                spawnManager->SpawnArtifact();
            }
            PlayAnimation("out", false);
            break;
    }
}

// --- return to normal ---

void Target::ExtraProcessForForest() {
    SetCache();
    RespawnLater();
    if (placeManager != nullptr) {
        placeManager->RestoreBackupPlace();
    }
    if (gm != nullptr) {
        gm->SetGlobalState(StageState::NORMAL);
    }
    Unblock();
    if (p != nullptr) {
        p->activateIgnore = false;
    }
    // Hides the node at once, with no wait of its own, so it comes last, after the state, the
    // place and the player's flag are restored.
    DelayDestroy();
}

void Target::ExtraProcessForCave() {
    ExtraProcessForForest();
}

void Target::ExtraProcessForInfinity() {
    SetCache();
    if (placeManager != nullptr) {
        placeManager->RestoreBackupPlace();
    }
    if (gm != nullptr) {
        gm->SetGlobalState(StageState::NORMAL);
    }
    // The target hides now and its own delayed calls with it, so the spawner holds the unblock.
    if (spawnManager != nullptr) {
        // The callback captures nothing from this target, which may be hidden or in use again 0.6
        // seconds later. It looks GM up when it runs and tests both pointers then.
        spawnManager->delayedCalls.Invoke("DelayUnblock", 0.6f, [] {
            if (GM::inst != nullptr && GM::inst->uIManager != nullptr) {
                GM::inst->uIManager->UnblockModeByGlovalState();
            }
        });
    } else {
        Unblock();
    }
    RespawnLater();
    DelayDestroy();
}

void Target::DoClearAnimation() {
    PlayAnimation("clear", false);
}

void Target::ForestReward() {
    SetCache();
    if (spawnManager != nullptr) {
        spawnManager->ForestRewardAt(*this);
    }
}

void Target::CaveReward() {
    SetCache();
    if (spawnManager != nullptr) {
        spawnManager->CaveRewardAt(*this);
    }
}

void Target::DelayDestroy() {
    node().SetActive(false);
}

void Target::HideLater() {
    // A hide still waiting is dropped first, so the 2 seconds count from the latest call: calls at
    // 0 and 1.5 seconds hide the node at 3.5, not at 2.
    delayedCalls.Cancel("DelayDestroy");
    delayedCalls.Invoke("DelayDestroy", 2.0f, [this] { DelayDestroy(); });
}

void Target::DelayUnblock() {
    Unblock();
}

// --- removal when a mode starts ---

void Target::Remove() {
    // Unlike the other two endings, this one gives no reward, leaves the global state alone and
    // asks for no respawn; RemoveForMode arranges what comes next.
    if (inDying) {
        return;
    }
    SetCache();
    inDying = true;  // removed, not felled: a late swing must not pay for it
    if (p != nullptr) {
        p->isWait = true;
    }
    StopAttackLoop();
    RandomDestroyAnimation();
    ApplySorting("DestroyPart", -10);
    if (cameraManager != nullptr) {
        cameraManager->ShakeCam();
    }
    HideLater();
    StartSinking();
}

// The mode's entry is already paid, so its target follows even when this one was already falling.
void Target::RemoveForMode(void (SpawnManager::*delayedSpawn)()) {
    Remove();
    if (spawnManager != nullptr) {
        (spawnManager->*delayedSpawn)();
    }
}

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
    // The index must stay within 0 to 2, one for each name in the array; a fourth animation means
    // raising the bound 3 as well.
    PlayAnimation(kDestroy[ctx().random.Range(0, 3)], false);
}

void Target::StartSinking() {
    // A sink routine left from before is stopped first; two at once would share
    // sortingOderAddCount and lower the order too fast.
    routines.Stop(sinkingRoutine);
    sinkingRoutine = routines.Start(TimeOrderInLayer());
}

// Has no end of its own: it lowers the drawing order every half second until the routine is
// stopped. The wait comes first, so the order set at the death holds for the first half second.
engine::Routine Target::TimeOrderInLayer() {
    sortingOderAddCount = 0;
    for (;;) {
        co_await engine::Seconds(one);
        ++sortingOderAddCount;
        ApplySorting(sortingLayer, sortingOrder - sortingOderAddCount);
    }
}

// Below grade 300 the roll fails before OddsCalculator is asked, as it does when dm is missing.
bool Target::ArtifactDropRoll(float chance) {
    return dm != nullptr && dm->GetPlayerGrade() >= 300 && dm->OddsCalculator(chance);
}

void Target::RespawnLater() {
    if (spawnManager != nullptr) {
        spawnManager->StartDelayRespawn();
    }
}

void Target::Unblock() {
    if (uIManager != nullptr) {
        uIManager->UnblockModeByGlovalState();
    }
}
