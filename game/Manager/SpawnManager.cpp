/*
 * Turns a request for a target into a pooled object with health, price and a filled health bar.
 * Each spawn method first asks Linked for the managers, lets TakeTarget clear pending routines and
 * fetch the object, then writes the computed numbers into a row, copies that row to
 * bridgeTargetData and passes the stats to the target. Delayed variants run the same methods from
 * a routine after kSpawnWait, sharing one routine slot. The mode switches either fell the standing
 * target or go straight to the delayed spawn. Scales and the infinity tuning are read in Start, so
 * they have to be in place before the first spawn.
 */
#include "Manager/SpawnManager.h"

#include <filesystem>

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

// Without the managers this returns early and the scales keep their header defaults of 17, 10 and
// 7. The fixed endless index is picked here only when the normal list has no row for the current
// grade.
void SpawnManager::Start() {
    if (!Linked()) {
        return;
    }
    goldTreeHpScale = links->gm.baseGoldTreeHPScale;
    ChallengeTreeHpScale = links->gm.baseChallengeTreeHPScale;
    crystalTreeHpScalse = links->gm.baseCrystalTreeHPScale;
    const std::filesystem::path infinityFile = InfinityCores::FilePath(links->gm.contentDir);
    const InfinityCoresLoad infinity = InfinityCores::Load(infinityFile, "tuning/infinity.json");
    ContentProblem::Report(infinity.problems, "the default is used");
    infinityCores = infinity.cores;
    SetArtifactStat();
    if (links->dm.hasEmptyTargetPool(0)) {
        SetFixedRandomTreeNumber();
    }
}

// Caches the managers as references on first success, so later calls cost one check and the
// managers must outlive the spawner. A failed lookup is retried on the next call, while
// linkMissingLogged keeps the error to one line.
bool SpawnManager::Linked() {
    if (links) {
        return true;
    }
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    if (gm == nullptr || dm == nullptr || gm->uIManager == nullptr) {
        if (!linkMissingLogged) {
            engine::LogError("spawner: the game, data or HUD manager is missing; nothing is spawned");
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(Links{*gm, *dm, *gm->uIManager});
    // The otter is found by the game manager as well; a stage without one simply has no visits.
    o = gm->o;
    return true;
}

void SpawnManager::SetArtifactStat() {
    // Linked has to come first: links is an empty optional until it succeeds, and the short
    // circuit keeps it from being dereferenced. Without managers the flag becomes false.
    hasAppleGem = Linked() && links->dm.HasArtifact(5);
}

void SpawnManager::SpawnOtter() {
    if (!Linked()) {
        return;
    }
    links->gm.stageHasOtter = true;
    if (o != nullptr) {
        o->OtterMoveInStage();
    }
}

void SpawnManager::SetFixedRandomTreeNumber() {
    if (!Linked()) {
        return;
    }
    const int32_t count = static_cast<int32_t>(links->dm.endlessTargetDatas.size());
    // An empty endless list gives 0 without a roll. The number then stays put until this method
    // runs again, so repeated GradeRow calls with freshEndless false return the same endless row.
    fixedTreeRandomNum = count > 0 ? ctx().random.Range(0, count) : 0;
}

// --- rows ---

TargetData& SpawnManager::GradeRow(int32_t extraCnt, bool freshEndless) {
    // Returns a reference into the data manager's own lists, or to the member emptyRow, so what
    // callers write to MaxHp or TargetPrice stays in that row after the spawn.
    if (!Linked()) {
        return emptyRow;
    }
    if (!links->dm.hasEmptyTargetPool(extraCnt)) {
        // Grades count from 1 and rows from 0: grade 3 with extraCnt 5 gives index 7. The sum is
        // made in 64 bits, and an index off the list falls back to the first row.
        const int64_t index = static_cast<int64_t>(links->dm.GetPlayerGrade()) + extraCnt - 1;
        if (index >= 0 && index < static_cast<int64_t>(links->dm.targetDatas.size())) {
            return links->dm.targetDatas[static_cast<std::size_t>(index)];
        }
        return links->dm.targetDatas.empty() ? emptyRow : links->dm.targetDatas.front();
    }
    auto& endless = links->dm.endlessTargetDatas;
    if (endless.empty()) {
        // missingTags doubles as a log-once memory here: insert reports true only the first time,
        // so a missing endless list does not fill the log at every spawn.
        if (missingTags.insert("endless rows").second) {
            engine::LogError("no endless target rows; the last normal row stands in");
        }
        return links->dm.targetDatas.empty() ? emptyRow : links->dm.targetDatas.back();
    }
    const int32_t count = static_cast<int32_t>(endless.size());
    int32_t index = freshEndless ? ctx().random.Range(0, count) : fixedTreeRandomNum;
    // Guards the stored fixedTreeRandomNum, which may not fit the list as it is now; row 0 is used
    // then.
    if (index < 0 || index >= count) {
        index = 0;
    }
    return endless[static_cast<std::size_t>(index)];
}

// --- targets ---

engine::Node* SpawnManager::FromPool(std::string_view tag, engine::Vec2 position) {
    engine::Node* obj = Linked() ? links->gm.SpawnFromPool(tag, position, 0.0f) : nullptr;
    // Runs for a missing manager as well as for an empty pool answer, and the caller gets null in
    // both cases, so results must be checked before use.
    if (obj == nullptr && missingTags.emplace(tag).second) {
        engine::LogWarn("the pool gave nothing for \"{}\"; skipped", tag);
    }
    return obj;
}

engine::Vec2 SpawnManager::At(engine::Node* anchor) const {
    return anchor != nullptr ? anchor->transform.Position() : engine::Vec2{};
}

Target* SpawnManager::TakeTarget(engine::Node* at) {
    // Whatever else was pending (a delayed spawn, a reward shower) is overtaken by this target.
    routines.StopAll();
    // The ids are cleared because StopAll has just ended what they referred to. DelaySpawn and
    // DelayRespawn reach this point from within their own routine, so StopAll is called while that
    // routine is still running.
    delaySpawnRoutine = {};
    rewardRoutine = {};
    targetGO = FromPool("Target", At(at));
    Target* target = targetGO != nullptr ? targetGO->GetComponent<Target>() : nullptr;
    if (targetGO != nullptr && target == nullptr && missingTags.insert("Target component").second) {
        engine::LogError("the pool's \"Target\" object has no target on it; skipped");
    }
    // Assigned even when null, so a failed fetch does not leave the previous target counted as
    // standing. By then the pending routines are already stopped.
    currentTarget = target;
    return target;
}

// Uses links unchecked; callers must have passed Linked first.
void SpawnManager::AfterSpawn(int64_t maxHP) {
    links->uIManager.InitTargetHealthBar(maxHP);
}

void SpawnManager::SpawnTarget() {
    if (!Linked()) {
        return;
    }
    Target* target = TakeTarget(links->gm.targetTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = GradeRow(0, false);
    // Health and price go into the row before it is copied to bridgeTargetData and handed to
    // SetStat; with the copy made earlier, bridgeTargetData would hold the old numbers.
    row.MaxHp = links->gm.SetPlayerGradePerHP(0);
    row.TargetPrice = links->gm.GetTargetPrice(0);
    scalededHP = row.MaxHp;
    currentGradePrice = row.TargetPrice;
    bridgeTargetData = row;
    target->SetStat(row);
    AfterSpawn(scalededHP);
}

void SpawnManager::SpawnGoldTree() {
    if (!Linked()) {
        return;
    }
    Target* target = TakeTarget(links->gm.targetTransform);
    if (target == nullptr) {
        return;
    }
    // The row supplies only the base health and the bridge copy; the target's own stats come from
    // goldTreeData. With freshEndless true, each gold tree beyond the normal list picks its
    // endless row anew.
    TargetData& row = GradeRow(0, true);
    row.MaxHp = links->gm.SetPlayerGradePerHP(0);
    // The adder raises the factor, not the health: MaxHp 100, scale 17 and adder 3 give 100 * 20 =
    // 2000. Widening the scale first makes the sum 64-bit.
    scalededHP = engine::SatMul(
        row.MaxHp, static_cast<int64_t>(goldTreeHpScale) + links->gm.GetAdderForChallengeScale(0));
    currentGradePrice = links->gm.GetTargetPrice(0);
    bridgeTargetData = row;
    target->SetStatForGoldTree(links->dm.goldTreeData, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    links->uIManager.StartTimeSlider(links->gm.baseGoldTreeTime);
}

void SpawnManager::SpawnChallenge() {
    if (!Linked()) {
        return;
    }
    Target* target = TakeTarget(links->gm.targetTransform);
    if (target == nullptr) {
        return;
    }
    // The same extra selects the row, the health, the scale adder and the price, so all four refer
    // to one grade. Challenge types other than FIVEUP and TENUP stay at the player's own grade.
    int32_t extra = 0;
    if (links->gm.challengeType == ChallengeType::FIVEUP) {
        extra = 5;
    } else if (links->gm.challengeType == ChallengeType::TENUP) {
        extra = 10;
    }
    TargetData& row = GradeRow(extra, false);
    row.MaxHp = links->gm.SetPlayerGradePerHP(extra);
    scalededHP = engine::SatMul(
        row.MaxHp, static_cast<int64_t>(ChallengeTreeHpScale) + links->gm.GetAdderForChallengeScale(extra));
    currentGradePrice = links->gm.GetTargetPrice(extra);
    bridgeTargetData = row;
    target->SetStatForChallengeTree(row, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    links->uIManager.WaitTimeSlider(links->gm.baseChallengeTreeTime);
}

void SpawnManager::SpawnCrystalTree() {
    if (!Linked()) {
        return;
    }
    Target* target = TakeTarget(links->gm.targetTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = GradeRow(0, true);
    row.MaxHp = links->gm.SetPlayerGradePerHP(0);
    scalededHP = engine::SatMul(row.MaxHp, crystalTreeHpScalse);
    // A crystal tree pays double: a grade price of 500 becomes 1000. Its health uses the plain
    // scale with no adder.
    currentGradePrice = engine::SatMul(links->gm.GetTargetPrice(0), 2);
    bridgeTargetData = row;
    target->SetStatForCrystalTree(links->dm.crystalTreeData, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
}

void SpawnManager::SpawnForest() {
    if (!Linked()) {
        return;
    }
    auto& rows = links->dm.forestTargetDatas;
    // Checked before TakeTarget, so an empty list leaves the current target and the pending
    // routines as they are.
    if (rows.empty()) {
        engine::LogError("no forest rows; no forest monster");
        return;
    }
    Target* target = TakeTarget(links->gm.monsterTransform);
    if (target == nullptr) {
        return;
    }
    const int32_t f = links->dm.GetForestGrade();
    const int64_t count = static_cast<int64_t>(rows.size());
    // Forest grades wrap around the list: with 10 rows, grade 10 reads index 9 and grade 11 starts
    // again at index 0. Grades below 1 read index 0, which also keeps the remainder from going
    // negative.
    const int64_t index = f < 1 ? 0 : (static_cast<int64_t>(f) - 1) % count;
    TargetData& row = rows[static_cast<std::size_t>(index)];
    row.MaxHp = links->gm.SetForestGradePerHP();
    scalededHP = engine::SatMul(row.MaxHp, ChallengeTreeHpScale);
    currentGradePrice = links->gm.GetTargetMonsterPrice();
    bridgeTargetData = row;
    target->SetStatForForest(row, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    links->uIManager.WaitTimeSlider(links->gm.baseChallengeTreeTime);
}

void SpawnManager::SpawnInfinity() {
    if (!Linked()) {
        return;
    }
    Target* target = TakeTarget(links->gm.monsterTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = links->dm.infinityTowerData;
    row.MaxHp = links->gm.SetPlayerGradePerHP(0);
    row.TargetPrice = 1000;
    scalededHP = engine::SatMul(row.MaxHp, ChallengeTreeHpScale);
    currentGradePrice = 1000;
    bridgeTargetData = row;
    target->SetStatForInfinity(row, scalededHP, currentGradePrice);
    // The bar is set up with 0 while the target itself receives scalededHP, unlike the other
    // spawns, where both get the same number.
    AfterSpawn(0);
    links->uIManager.WaitTimeSlider(static_cast<float>(infinityCores.runSeconds));
    links->uIManager.ShowInfinityText();
}

void SpawnManager::SpawnCave() {
    if (!Linked()) {
        return;
    }
    auto& rows = links->dm.caveTargetDatas;
    const int32_t map = links->gm.caveNumTmp;
    // The negative test must precede the cast, which would turn -1 into a huge unsigned value.
    // Returning here also happens before TakeTarget touches anything.
    if (map < 0 || static_cast<std::size_t>(map) >= rows.size()) {
        engine::LogError("cave map {} has no monster row ({} rows); no cave monster", map, rows.size());
        return;
    }
    Target* target = TakeTarget(links->gm.monsterTransform);
    if (target == nullptr) {
        return;
    }
    TargetData& row = rows[static_cast<std::size_t>(map)];
    // Only the price follows the player, at ten grades up; the health is the row's MaxHp as
    // stored, with no scale applied.
    row.TargetPrice = links->gm.GetTargetPrice(10);
    scalededHP = row.MaxHp;
    currentGradePrice = row.TargetPrice;
    bridgeTargetData = row;
    target->SetStatForCave(row, scalededHP, currentGradePrice);
    AfterSpawn(scalededHP);
    links->uIManager.WaitTimeSlider(links->gm.baseChallengeTreeTime);
}

// --- delayed spawns ---

engine::Routine SpawnManager::DelaySpawn(void (SpawnManager::*spawn)()) {
    // Stopping the routine during this wait cancels the spawn entirely.
    co_await engine::Seconds(kSpawnWait);
    (this->*spawn)();
}

engine::Routine SpawnManager::DelayRespawn() {
    co_await engine::Seconds(kSpawnWait);
    // The state is read after the wait, so a mode that began during the half second decides what
    // appears. Without managers NORMAL is assumed, and SpawnTarget then returns by itself.
    const StageState state = Linked() ? links->gm.GetGlobalState() : StageState::NORMAL;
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

void SpawnManager::StartDelayRespawn() {
    // Shares the slot with the mode spawns, so a respawn replaces a pending mode target and the
    // other way round.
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
    // A dying target does not count even while its node is still active; otherwise a mode switch
    // would call a removal on something already falling.
    return currentTarget != nullptr && currentTarget->node().ActiveInHierarchy() && !currentTarget->inDying;
}

// With no standing target (between a felling and the next tree) the mode's entry is already paid and
// its buttons blocked, so its target still follows after the usual wait.
void SpawnManager::SwitchForMode(void (Target::*removal)(), void (SpawnManager::*delayedSpawn)()) {
    // One path or the other runs, so a switch does not queue a second spawn here. TargetStands has
    // also ruled out null for the member call.
    if (TargetStands()) {
        (currentTarget->*removal)();
    } else {
        (this->*delayedSpawn)();
    }
}

// The removal and the delayed spawn must belong to the same mode, since which one runs depends
// only on whether a target stands.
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
