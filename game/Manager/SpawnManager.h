#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Manager/InfinityCores.h"
#include "SaveSystem/Scriptable/CaveMapData.h"
#include "SaveSystem/Scriptable/TargetData.h"
#include "Types/CoinType.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

class GM;
class DM;
class UIManager;
class Otter;
class Target;
class Gem;
class DarkGem;
class Artifact;
class CoinLink;

// Decides which target stands next and prepares it, and hands out every transient object of the play
// loop from the pool: pickups, hit effects and the flying reward links. Also runs the short waits between
// targets, the switch to a mode's target and the reward showers after a forest or cave fight.
class SpawnManager : public engine::Component {
public:
    static constexpr float kSpawnWait = 0.5f;     // spawnWaitTime
    static constexpr float kGemDeltaTime = 0.1f;  // spawnGemDeltaTime

    void Start() override;

    // --- targets ---
    void SpawnTarget();
    void SpawnGoldTree();
    void SpawnChallenge();
    void SpawnCrystalTree();
    void SpawnForest();
    void SpawnInfinity();
    void SpawnCave();
    // After 0.5 s: the crystal tree in CRYSTALTREE, a normal tree in NORMAL, nothing otherwise.
    void StartDelayRespawn();
    void StartDelaySpawnGoldTree();
    void StartDelaySpawnChallenge();
    void StartDelaySpawnForest();
    void StartDelaySpawnInfinity();
    void StartDelaySpawnCave();
    // A mode starts: the standing target is removed and the mode's target follows 0.5 s later (also when
    // no target stands at that moment).
    void SwitchForGoldTree();
    void SwitchForChallenge();
    void SwitchForForest();
    void SwitchForInfinity();
    void SwitchForCave();
    void SetFixedRandomTreeNumber();
    void SetArtifactStat();
    void SpawnOtter();

    // The grade row of the normal list for grade + extraCnt, or an endless row beyond it: the fixed
    // endless index, or a fresh pick with freshEndless.
    TargetData& GradeRow(int32_t extraCnt, bool freshEndless);

    // --- drops ---
    void SpawnApple();
    void SpawnGemForArtifact();
    void SpawnGold();
    void SpawnGoldForArtifact();
    void SpawnGem();
    void SpawnGemForTen();
    void SpawnGemForCaveReward();
    void SpawnGemForCaveReward2();
    void SpawnDarkGem();
    void SpawnDarkGemForInfinity();
    void SpawnDarkGemForCave(int32_t count);
    void SpawnDarkGemForCavePlus(int32_t count);
    void SpawnDarkGemForCavePlus2(int32_t count);
    void SpawnArtifact();
    void SpawnCaveArtifact();

    // --- effects and links ---
    void SpawnSlash();
    void SpawnDoubleSlash();
    void SpawnLightning();
    void SpawnELightning();
    void SpawnCoinLink(CoinType ct, engine::Node* startTr, int64_t count);
    void SpawnArtifactLink(engine::Node* startTr, int32_t type);

    // --- reward showers (started 0.5 s after a forest or cave monster falls) ---
    void ForestRewardAt(Target& t);
    void CaveRewardAt(Target& t);

    // An object of the pool at a world position with identity rotation; null (logged once per tag) when
    // there is no pool or no such tag.
    engine::Node* FromPool(std::string_view tag, engine::Vec2 position);

    // The target standing now; null between a felling and the next target, and before the first.
    Target* currentTarget = nullptr;
    TargetData bridgeTargetData;
    int32_t goldTreeHpScale = 17;
    int32_t ChallengeTreeHpScale = 10;
    int32_t crystalTreeHpScalse = 7;
    int32_t fixedTreeRandomNum = 0;
    int64_t scalededHP = 0;
    int64_t currentGradePrice = 0;
    int32_t ranNum = 0;
    int32_t artifactNum2 = 0;
    std::array<float, 3> monsterRewardOffset{0.0f, 2.0f, 0.0f};
    // The infinity run's length and the golem's core thresholds and moments (designers' tuning).
    InfinityCores infinityCores;
    bool hasAppleGem = false;
    engine::Node* gem = nullptr;
    engine::Node* darkGem = nullptr;
    engine::Node* artifact = nullptr;
    engine::Node* coinLink = nullptr;
    engine::Node* targetGO = nullptr;

    engine::RoutineId delaySpawnRoutine;
    engine::RoutineId rewardRoutine;

private:
    // The managers the spawner works with, taken once from the game manager.
    struct Links {
        GM& gm;
        DM& dm;
        UIManager& uIManager;
    };
    // Takes the managers the first time a step needs them; when one is missing it says so once and the
    // spawner hands out nothing.
    bool Linked();
    Target* TakeTarget(engine::Node* at);
    void AfterSpawn(int64_t maxHP);
    void StartDelaySpawn(void (SpawnManager::*spawn)());
    bool TargetStands() const;
    // A mode starts: the standing target is removed (which brings the mode's target), or, with none
    // standing, the mode's target is spawned after the usual wait.
    void SwitchForMode(void (Target::*removal)(), void (SpawnManager::*delayedSpawn)());
    engine::Vec2 At(engine::Node* anchor) const;
    void SpawnGems(int32_t count, engine::Node* at, int32_t worth);
    void SpawnDarkGems(int32_t count, engine::Node* at, int32_t worth);
    void PlayGemSound();

    engine::Routine DelaySpawn(void (SpawnManager::*spawn)());
    engine::Routine DelayRespawn();
    engine::Routine SpawnRewardForForest(Target* t);
    engine::Routine SpawnRewardCave(Target* t);
    // The row of the cave map being played; null (no prize) when the map number is off the table.
    const CaveMapData* CaveMapPlayed() const;

    std::optional<Links> links;
    bool linkMissingLogged = false;
    Otter* o = nullptr;
    std::set<std::string, std::less<>> missingTags;
    TargetData emptyRow;
};
