#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Manager/IPooledObject.h"
#include "SaveSystem/Scriptable/TargetData.h"
#include "Types/NumberType.h"
#include "Types/QuestNumber.h"
#include "Types/StageState.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class GM;
class DM;
class Player;
class UIManager;
class CameraManager;
class SpawnManager;
class PlaceManager;

// Whatever the hero chops: the normal tree, the gold, crystal and challenge trees, the forest and cave
// monsters and the infinity golem. One pooled object ("Target") plays all of them; the spawner prepares
// it with one of the SetStat... steps.
class Target : public engine::Component, public IPooledObject {
public:
    // The eight animation events a target listens to.
    static constexpr std::array<std::string_view, 8> kEventNames = {
        "destroy_end", "damage1_end",  "damage2_end", "damage3_end",
        "attack_end",  "attack_hited", "core_drop",   "in_end"};
    // Red-core thresholds stop here.
    static constexpr int64_t kMaxRewardScore = 10'000'000'000'000'000;

    void Awake() override;
    void OnObjectSpawn() override;

    // --- preparation ---
    void SetStat(TargetData& td);
    void SetStatForGoldTree(TargetData& td, int64_t maxHP, int64_t price);
    void SetStatForChallengeTree(TargetData& td, int64_t maxHP, int64_t price);
    void SetStatForCrystalTree(TargetData& td, int64_t maxHP, int64_t price);
    void SetStatForForest(TargetData& td, int64_t maxHP, int64_t price);
    void SetStatForInfinity(TargetData& td, int64_t maxHP, int64_t price);
    void SetStatForCave(TargetData& td, int64_t maxHP, int64_t price);

    // --- combat ---
    int64_t hp() const { return m_hp; }
    // Sets the hit points; 0 or less fells the target (once).
    void SetHp(int64_t value);
    int64_t GetCurrentTargetHp() const { return m_hp; }
    void TakeDamage(int64_t newDamage);
    // Lightning: 0 normal (a share of the hit points left), 1 enhanced (a share of the full hit points).
    void TakeShock(int32_t type);
    // The mode's countdown is over: a monster starts fighting back now, not while it was prepared.
    void BeginFight();
    void StartAttackLoop(float nWaitTime, float nLoopTime);
    void StartShieldCounter(float nWaitTime);
    void InfinityBlueReward(int32_t nType);
    void SetSkin(const std::string& skinName);

    // --- endings ---
    void Die();
    void DieByTimeLimit();
    void DieByGoldTree();
    void DieByChallenge();
    void DieByForest();
    void DieByInfinity();
    void DieByCave();
    void DoClearAnimation();
    void ExtraProcessForForest();
    void ExtraProcessForCave();
    void ExtraProcessForInfinity();
    void ForestReward();
    void CaveReward();
    void DelayDestroy();
    void DelayUnblock();

    // An event of the target's skeletal animation.
    void OnAnimationEvent(std::string_view eventName);

    // --- state ---
    TargetData currentTargetData;
    StageState stageState = StageState::NORMAL;
    int64_t maxHpBackup = 0;
    int64_t targetPrice = 0;
    int64_t targetGold = 0;
    bool inDying = false;
    bool isAttacking = false;
    bool isBlueGiving = false;
    bool isRedGiving = false;
    int64_t rewardInfinityScore = 0;
    int64_t currentScore = 0;
    float shockDamageFactor = 0.0f;
    int64_t calculatedShockDamage = 0;
    float eShockDamageFactor = 0.1f;
    int32_t gtcs = 100;
    int32_t ctcs = 10;
    std::array<float, 3> challengeScale{1.2f, 1.2f, 1.2f};
    int32_t crystaltreeSpawnRate = 0;
    int32_t sortingOderAddCount = 0;
    static constexpr float one = 0.5f;

    // What is drawn, kept here as well so it survives a skeleton swap and can be read without one.
    std::string skeletonPath;
    std::string skin;
    std::string animationName;
    bool animationLoop = false;
    std::string sortingLayer = "Default";
    int32_t sortingOrder = 0;

    engine::RoutineId attackRoutine;
    engine::RoutineId shieldRoutine;
    engine::RoutineId sinkingRoutine;

private:
    enum class Kind { NORMAL, GOLDTREE, CHALLENGE, CRYSTALTREE, FOREST, INFINITY, CAVE };

    // The managers a target works with, taken once from the game manager.
    struct Links {
        GM& gm;
        DM& dm;
        Player& p;
        UIManager& uIManager;
        CameraManager& cameraManager;
        SpawnManager& spawnManager;
        PlaceManager& placeManager;
    };

    // Takes the managers the first time a step needs them; when one is missing it says so once and the
    // target stays idle.
    bool Linked();
    void Prepare(Kind kind, TargetData& td, int64_t maxHP, int64_t price);
    void AfterProcessByStageState(StageState state);
    void Remove();
    // Removes this target because a mode starts and asks the spawner for the mode's target.
    void RemoveForMode(void (SpawnManager::*delayedSpawn)());
    void HideLater();
    void PayOut();
    void CheckRewardScore();
    void InfinityRedReward();
    void Attack();
    void StopAttackLoop();
    void StopShieldCounter();
    void StartSinking();
    void RandomDestroyAnimation();
    void PlayDestroyAnimation(std::string_view name);
    void PopNumber(int64_t value, NumberType kind, engine::Node* at);
    void QuestProgress(int32_t questTypeNum, int32_t count);
    template <std::size_t N>
    void QuestProgress(const std::array<int32_t, N>& quests, int32_t count) {
        for (int32_t quest : quests) {
            QuestProgress(quest, count);
        }
    }
    bool ArtifactDropRoll(float chance);
    void RespawnLater();
    void Unblock();

    // Drawing and sound through the skeleton; the fields above are updated whether or not one exists.
    void LoadSkeleton(const std::string& path);
    void PlayAnimation(std::string_view name, bool loop);
    void ApplySorting(std::string_view layer, int32_t order);
    void PlayRowClip(const std::string& clipName, float volume);

    engine::Routine AttackLoop(float nWaitTime, float nLoopTime);
    engine::Routine ShieldCounter(float nWaitTime);
    engine::Routine TimeOrderInLayer();

    int64_t m_hp = 0;
    // Taken, or made, when the target first wakes; null only before that.
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::optional<Links> links;
    bool linkMissingLogged = false;
};
