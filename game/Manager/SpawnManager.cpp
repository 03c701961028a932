/*
 * Puts the next tree or monster on the stage and works out its hit points and price. A spawn
 * refreshes the cached singletons, takes a pooled target through TakeTarget, fills in a data row,
 * and then hands the numbers to the target and the UI. Mode switches either remove the standing
 * target or start a delayed spawn, which runs as a routine and ends in one of the same spawn
 * methods. The last results stay in scalededHP, currentGradePrice and bridgeTargetData, which the
 * next spawn overwrites.
 */
#include "Manager/SpawnManager.h"

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Otter.h"
#include "Object/Target.h"
#include "UI/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

// The cache has to be filled first, because the scales are read through gm. Without a GM the
// header defaults of 17, 10 and 7 stay in force.
void SpawnManager::Start() {
    SetCache();
    if (gm != nullptr) {
        goldTreeHpScale = gm->baseGoldTreeHPScale;
        ChallengeTreeHpScale = gm->baseChallengeTreeHPScale;
        crystalTreeHpScalse = gm->baseCrystalTreeHPScale;
    }
    SetArtifactStat();
    // The fixed endless index matters only once the normal rows are used up, so it is drawn here
    // only if that is already the case. Otherwise it keeps its value until
    // SetFixedRandomTreeNumber is called.
    if (dm != nullptr && dm->hasEmptyTargetPool(0)) {
        SetFixedRandomTreeNumber();
    }
}

// Runs at the start of every spawn, so a singleton that appeared or changed since the last call is
// picked up. gm and dm may become null again here, while uIManager and o keep their old values
// when there is no GM.
void SpawnManager::SetCache() {
    gm = GM::inst;
    dm = DM::inst;
    if (gm != nullptr) {
        uIManager = gm->uIManager;
        o = gm->o;
    }
}

// Asks DM::inst directly, so it does not depend on SetCache having run. The answer is stored, and
// SpawnApple sees a newly won artifact only after this is called again.
void SpawnManager::SetArtifactStat() {
    hasAppleGem = DM::inst != nullptr && DM::inst->HasArtifact(5);
}

void SpawnManager::SpawnOtter() {
    SetCache();
    if (gm == nullptr) {
        return;
    }
    // The flag is set even when there is no otter object to move.
    gm->stageHasOtter = true;
    if (o != nullptr) {
        o->OtterMoveInStage();
    }
}

void SpawnManager::SetFixedRandomTreeNumber() {
    SetCache();
    const int32_t count = dm != nullptr ? static_cast<int32_t>(dm->endlessTargetDatas.size()) : 0;
    // An empty list skips the draw and leaves index 0, which GradeRow checks against the list size
    // before using it.
    fixedTreeRandomNum = count > 0 ? ctx().random.Range(0, count) : 0;
}

// --- rows ---

TargetData& SpawnManager::GradeRow(int32_t extraCnt, bool freshEndless) {
    // The result is a reference into the data manager's own lists, and the spawn methods write
    // through it, so changed hit points and prices stay in the row afterwards. emptyRow gives them
    // something writable when there is no data at all.
    SetCache();
    if (dm == nullptr) {
        return emptyRow;
    }
    if (!dm->hasEmptyTargetPool(extraCnt)) {
        // Grades count from 1 and rows from 0: grade 12 with extraCnt 5 gives index 16. The sum is
        // taken in 64 bits so that a huge grade cannot overflow before the range check.
        const int64_t index = static_cast<int64_t>(dm->GetPlayerGrade()) + extraCnt - 1;
        if (index >= 0 && index < static_cast<int64_t>(dm->targetDatas.size())) {
            return dm->targetDatas[static_cast<std::size_t>(index)];
        }
        // An index outside the list falls back to the first row, or to emptyRow if the list has
        // none.
        return dm->targetDatas.empty() ? emptyRow : dm->targetDatas.front();
    }
    auto& endless = dm->endlessTargetDatas;
    if (endless.empty()) {
        // insert reports true only the first time, so this error is logged once and not at every
        // spawn.
        if (missingTags.insert("endless rows").second) {
            engine::LogError("no endless target rows; the last normal row stands in");
        }
        return dm->targetDatas.empty() ? emptyRow : dm->targetDatas.back();
    }
    const int32_t count = static_cast<int32_t>(endless.size());
    // The fixed index gives the same endless row at each call until it is redrawn; a fresh pick
    // may differ every time and leaves the fixed index alone.
    int32_t index = freshEndless ? ctx().random.Range(0, count) : fixedTreeRandomNum;
    // Covers a fixed index drawn when the list had another size.
    if (index < 0 || index >= count) {
        index = 0;
    }
    return endless[static_cast<std::size_t>(index)];
}

// --- targets ---

engine::Node* SpawnManager::FromPool(std::string_view tag, engine::Vec2 position) {
    engine::Node* obj = GM::inst != nullptr ? GM::inst->SpawnFromPool(tag, position, 0.0f) : nullptr;
    // The tag is recorded only when the pool fails, because the null check comes first. Later
    // failures with the same tag are silent.
    if (obj == nullptr && missingTags.emplace(tag).second) {
        engine::LogWarn("the pool gave nothing for \"{}\"; skipped", tag);
    }
    return obj;
}

engine::Vec2 SpawnManager::At(engine::Node* anchor) const {
    // A missing anchor yields a default Vec2 instead of a crash, so the object still spawns, just
    // not at its intended place.
    return anchor != nullptr ? anchor->transform.Position() : engine::Vec2{};
}

Target* SpawnManager::TakeTarget(engine::Node* at) {
    // Whatever else was pending (a delayed spawn, a reward shower) is overtaken by this target.
    routines.StopAll();
    // The ids are cleared so that a later Stop does not refer to a routine that has already been
    // ended.
    delaySpawnRoutine = {};
    rewardRoutine = {};
    targetGO = FromPool("Target", At(at));
    Target* target = targetGO != nullptr ? targetGO->GetComponent<Target>() : nullptr;
    if (targetGO != nullptr && target == nullptr && missingTags.insert("Target component").second) {
        engine::LogError("the pool's \"Target\" object has no target on it; skipped");
    }
    // Stored even when null: after a failed spawn TargetStands answers false, and a mode switch
    // then takes the delayed spawn path.
    currentTarget = target;
    return target;
}

void SpawnManager::AfterSpawn(int64_t maxHP) {
    if (uIManager != nullptr) {
        uIManager->InitTargetHealthBar(maxHP);
    }
}

void SpawnManager::SpawnTarget() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    // The target is taken before any row is touched, so if the pool fails the row, the price and
    // bridgeTargetData keep their earlier values.
    Target* target = TakeTarget(gm->targetTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = GradeRow(0, false);
    // Both numbers go into the row before it is copied to bridgeTargetData; copying earlier would
    // leave the old values in the copy.
    row.MaxHp = gm->SetPlayerGradePerHP(0);
    row.TargetPrice = gm->GetTargetPrice(0);
    scalededHP = row.MaxHp;
    currentGradePrice = row.TargetPrice;
    bridgeTargetData = row;
    target->SetStat(row);
    AfterSpawn(scalededHP);
}

void SpawnManager::SpawnGoldTree() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    Target* target = TakeTarget(gm->targetTransform);
    if (target == nullptr) {
        return;
    }
    // Takes a fresh endless row, so gold trees do not follow the fixed index that normal trees
    // use.
    TargetData& row = GradeRow(0, true);
    row.MaxHp = gm->SetPlayerGradePerHP(0);
    // The adder raises the scale, not the hit points: 1000 base hit points, scale 17 and adder 3
    // give 1000 * 20 = 20000. The row itself keeps the unscaled 1000.
    scalededHP =
        engine::SatMul(row.MaxHp, static_cast<int64_t>(goldTreeHpScale) + gm->GetAdderForChallengeScale(0));
    currentGradePrice = gm->GetTargetPrice(0);
    bridgeTargetData = row;
    // The target gets the gold tree's own data; the grade row only served as the base for the hit
    // points.
    target->SetStatForGoldTree(dm->goldTreeData, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    if (uIManager != nullptr) {
        uIManager->StartTimeSlider(gm->baseGoldTreeTime);
    }
}

void SpawnManager::SpawnChallenge() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    Target* target = TakeTarget(gm->targetTransform);
    if (target == nullptr) {
        return;
    }
    // Any challenge type other than the two tested here fights at the player's own grade. The same
    // offset must go to the row, the hit points, the adder and the price, or they would describe
    // different grades.
    int32_t extra = 0;
    if (gm->challengeType == ChallengeType::FIVEUP) {
        extra = 5;
    } else if (gm->challengeType == ChallengeType::TENUP) {
        extra = 10;
    }
    TargetData& row = GradeRow(extra, false);
    row.MaxHp = gm->SetPlayerGradePerHP(extra);
    scalededHP = engine::SatMul(
        row.MaxHp, static_cast<int64_t>(ChallengeTreeHpScale) + gm->GetAdderForChallengeScale(extra));
    currentGradePrice = gm->GetTargetPrice(extra);
    bridgeTargetData = row;
    target->SetStatForChallengeTree(row, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    if (uIManager != nullptr) {
        uIManager->WaitTimeSlider(gm->baseChallengeTreeTime);
    }
}

void SpawnManager::SpawnCrystalTree() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    Target* target = TakeTarget(gm->targetTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = GradeRow(0, true);
    row.MaxHp = gm->SetPlayerGradePerHP(0);
    // Unlike the gold tree, the scale is used alone, with no adder.
    scalededHP = engine::SatMul(row.MaxHp, crystalTreeHpScalse);
    // Pays double the price of the current grade: 300 becomes 600.
    currentGradePrice = engine::SatMul(gm->GetTargetPrice(0), 2);
    bridgeTargetData = row;
    target->SetStatForCrystalTree(dm->crystalTreeData, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
}

void SpawnManager::SpawnForest() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    auto& rows = dm->forestTargetDatas;
    // Checked before TakeTarget, so an empty table leaves the current target and any pending
    // routines as they are.
    if (rows.empty()) {
        engine::LogError("no forest rows; no forest monster");
        return;
    }
    Target* target = TakeTarget(gm->monsterTransform);
    if (target == nullptr) {
        return;
    }
    const int32_t f = dm->GetForestGrade();
    const int64_t count = static_cast<int64_t>(rows.size());
    // Forest grades wrap around the table: with 10 rows, grade 10 uses index 9 and grade 11 starts
    // again at 0. Grades below 1 use the first row, which also avoids a negative remainder.
    const int64_t index = f < 1 ? 0 : (static_cast<int64_t>(f) - 1) % count;
    TargetData& row = rows[static_cast<std::size_t>(index)];
    row.MaxHp = gm->SetForestGradePerHP();
    scalededHP = engine::SatMul(row.MaxHp, ChallengeTreeHpScale);
    currentGradePrice = gm->GetTargetMonsterPrice();
    bridgeTargetData = row;
    target->SetStatForForest(row, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    if (uIManager != nullptr) {
        uIManager->WaitTimeSlider(gm->baseChallengeTreeTime);
    }
}

void SpawnManager::SpawnInfinity() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    Target* target = TakeTarget(gm->monsterTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = dm->infinityTowerData;
    row.MaxHp = gm->SetPlayerGradePerHP(0);
    // The price is a flat 1000 at every grade and is set both in the row and in currentGradePrice;
    // keep the two equal.
    row.TargetPrice = 1000;
    scalededHP = engine::SatMul(row.MaxHp, ChallengeTreeHpScale);
    currentGradePrice = 1000;
    bridgeTargetData = row;
    target->SetStatForInfinity(row, scalededHP, currentGradePrice);
    // The health bar is set up with 0, although the target itself receives the scaled hit points.
    AfterSpawn(0);
    if (uIManager != nullptr) {
        uIManager->WaitTimeSlider(12.0f);
        uIManager->ShowInfinityText();
    }
}

void SpawnManager::SpawnCave() {
    SetCache();
    if (gm == nullptr || dm == nullptr) {
        return;
    }
    auto& rows = dm->caveTargetDatas;
    const int32_t map = gm->caveNumTmp;
    // The map number is used directly as a row index, so it is checked before TakeTarget stops
    // pending work and replaces the current target.
    if (map < 0 || static_cast<std::size_t>(map) >= rows.size()) {
        engine::LogError("cave map {} has no monster row ({} rows); no cave monster", map, rows.size());
        return;
    }
    Target* target = TakeTarget(gm->monsterTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = rows[static_cast<std::size_t>(map)];
    row.TargetPrice = gm->GetTargetPrice(10);
    // The hit points come straight from the table, without a grade formula or a scale; only the
    // price depends on the player, through offset 10.
    scalededHP = row.MaxHp;
    currentGradePrice = row.TargetPrice;
    bridgeTargetData = row;
    target->SetStatForCave(row, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    if (uIManager != nullptr) {
        uIManager->WaitTimeSlider(gm->baseChallengeTreeTime);
    }
}

// --- delayed spawns ---

engine::Routine SpawnManager::DelaySpawn(void (SpawnManager::*spawn)()) {
    // The member pointer is a by-value parameter, so the routine keeps its own copy across the
    // wait.
    co_await engine::Seconds(kSpawnWait);
    (this->*spawn)();
}

engine::Routine SpawnManager::DelayRespawn() {
    co_await engine::Seconds(kSpawnWait);
    // The state is read after the wait, so a mode entered during that half second decides what
    // spawns. With no GM it counts as NORMAL, and SpawnTarget then returns without spawning.
    const StageState state = GM::inst != nullptr ? GM::inst->GetGlobalState() : StageState::NORMAL;
    if (state == StageState::CRYSTALTREE) {
        SpawnCrystalTree();
    } else if (state == StageState::NORMAL) {
        SpawnTarget();
    }
}

void SpawnManager::StartDelaySpawn(void (SpawnManager::*spawn)()) {
    // One pending spawn at a time: the newest wins.
    routines.Stop(delaySpawnRoutine);
    delaySpawnRoutine = routines.Start(DelaySpawn(spawn));
}

// Uses the same id as StartDelaySpawn, so a respawn and a mode's delayed spawn replace each other
// instead of both running.
void SpawnManager::StartDelayRespawn() {
    routines.Stop(delaySpawnRoutine);
    delaySpawnRoutine = routines.Start(DelayRespawn());
}

void SpawnManager::StartDelaySpawnGoldTree() {
    StartDelaySpawn(&SpawnManager::SpawnGoldTree);
}

void SpawnManager::StartDelaySpawnChallenge() {
    StartDelaySpawn(&SpawnManager::SpawnChallenge);
}

void SpawnManager::StartDelaySpawnForest() {
    StartDelaySpawn(&SpawnManager::SpawnForest);
}

void SpawnManager::StartDelaySpawnInfinity() {
    StartDelaySpawn(&SpawnManager::SpawnInfinity);
}

void SpawnManager::StartDelaySpawnCave() {
    StartDelaySpawn(&SpawnManager::SpawnCave);
}

// --- mode switches ---

bool SpawnManager::TargetStands() const {
    // currentTarget may still point at an object that has been switched off or is playing its
    // death, so a non-null pointer alone does not mean that a target stands.
    return currentTarget != nullptr && currentTarget->node().ActiveInHierarchy() && !currentTarget->inDying;
}

// With no standing target (between a felling and the next tree) the mode's entry is already paid and
// its buttons blocked, so its target still follows after the usual wait.
void SpawnManager::SwitchForMode(void (Target::*removal)(), void (SpawnManager::*delayedSpawn)()) {
    if (TargetStands()) {
        (currentTarget->*removal)();
    } else {
        (this->*delayedSpawn)();
    }
}

// The two arguments must belong to the same mode, since which one runs depends only on whether a
// target stands at that moment. The same holds for the switches below.
void SpawnManager::SwitchForGoldTree() {
    SwitchForMode(&Target::DieByGoldTree, &SpawnManager::StartDelaySpawnGoldTree);
}

void SpawnManager::SwitchForChallenge() {
    SwitchForMode(&Target::DieByChallenge, &SpawnManager::StartDelaySpawnChallenge);
}

void SpawnManager::SwitchForForest() {
    SwitchForMode(&Target::DieByForest, &SpawnManager::StartDelaySpawnForest);
}

void SpawnManager::SwitchForInfinity() {
    SwitchForMode(&Target::DieByInfinity, &SpawnManager::StartDelaySpawnInfinity);
}

void SpawnManager::SwitchForCave() {
    SwitchForMode(&Target::DieByCave, &SpawnManager::StartDelaySpawnCave);
}
