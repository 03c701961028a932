/*
 * Plays a target's life on the stage, from its preparation through hits and attacks to its fall.
 * OnObjectSpawn clears what the last life left, a SetStat method feeds Prepare, and BeginFight
 * starts the timed attacks and the shield in the states that have them. Swings and shocks meet in
 * TakeDamage, which lowers the health or, in INFINITY, raises a score that pays out rewards.
 * Skeleton events then carry the story on: back to idle, the blow on the hero, the end of the
 * infinity fight. The flags for dying, attacking and giving decide which of these steps may
 * interrupt another.
 */
#include "Object/Target.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "Manager/CameraManager.h"
#include "Manager/PlaceManager.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

void Target::Awake() {
    skeletonAnimation = node().GetComponent<engine::SkeletonAnimation>();
    if (skeletonAnimation == nullptr) {
        skeletonAnimation = &node().AddComponent<engine::SkeletonAnimation>();
    }
    // The state outlives every data swap, so one subscription serves every row this object plays.
    skeletonAnimation->state().events.Subscribe([this](const std::string& name) { OnAnimationEvent(name); });
    // The tuning is read at wake-up; the managers are taken at the first step that needs them.
    if (const GM* tuning = GM::inst) {
        // If there is no GM yet, the three factors keep the values they already have.
        gtcs = tuning->baseGoldTreeCutScale;
        ctcs = tuning->baseChallengeTreeCutScale;
        eShockDamageFactor = tuning->baseEshockDamageFactor;
    }
}

// The set is kept after the first success. Until then each call looks again, while the error is
// logged once so that repeated hits do not flood the log.
bool Target::Linked() {
    if (links) {
        return true;
    }
    GM* gm = GM::inst;
    DM* dm = DM::inst;
    if (gm == nullptr || dm == nullptr || gm->p == nullptr || gm->uIManager == nullptr ||
        gm->cameraManager == nullptr || gm->spawnManager == nullptr || gm->placeManager == nullptr) {
        if (!linkMissingLogged) {
            engine::LogError(
                "target: the game, data, HUD, camera, spawn or place manager or the hero is "
                "missing; the target stays idle");
            linkMissingLogged = true;
        }
        return false;
    }
    links.emplace(
        Links{*gm, *dm, *gm->p, *gm->uIManager, *gm->cameraManager, *gm->spawnManager, *gm->placeManager});
    return true;
}

// Has to come before Prepare on a reused object: with inDying left set, BeginFight, SetHp and
// TakeDamage would return at once, and a leftover isAttacking would hold back the damage
// animation.
void Target::OnObjectSpawn() {
    inDying = false;
    isAttacking = false;
    isBlueGiving = false;
    isRedGiving = false;
    // A target recycled before its last life ended must not be hidden or re-sorted by that life's steps.
    routines.StopAll();
    delayedCalls.CancelAll();
    // The handles are emptied as well, so a later StopAttackLoop or StopShieldCounter does not act
    // on a routine of the last life.
    attackRoutine = {};
    shieldRoutine = {};
    sinkingRoutine = {};
}

// --- preparation ---

void Target::SetStat(TargetData& td) {
    Prepare(Kind::NORMAL, td, td.MaxHp, td.TargetPrice);
}

void Target::SetStatForGoldTree(TargetData& td, int64_t maxHP, int64_t price) {
    Prepare(Kind::GOLDTREE, td, maxHP, price);
}

void Target::SetStatForChallengeTree(TargetData& td, int64_t maxHP, int64_t price) {
    Prepare(Kind::CHALLENGE, td, maxHP, price);
}

void Target::SetStatForCrystalTree(TargetData& td, int64_t maxHP, int64_t price) {
    Prepare(Kind::CRYSTALTREE, td, maxHP, price);
}

void Target::SetStatForForest(TargetData& td, int64_t maxHP, int64_t price) {
    Prepare(Kind::FOREST, td, maxHP, price);
}

void Target::SetStatForInfinity(TargetData& td, int64_t maxHP, int64_t price) {
    Prepare(Kind::INFINITY, td, maxHP, price);
}

void Target::SetStatForCave(TargetData& td, int64_t maxHP, int64_t price) {
    Prepare(Kind::CAVE, td, maxHP, price);
}

// The shared path of the SetStat methods. NORMAL takes health and price from the row; the other
// kinds are handed theirs. The kind sets the price factor and the opening animation, while later
// behaviour goes by the stageState stored here.
void Target::Prepare(Kind kind, TargetData& td, int64_t maxHP, int64_t price) {
    if (!Linked()) {
        return;
    }
    if (kind == Kind::CRYSTALTREE) {
        links->gm.PlayCrystalTreeSound();
    }
    if (kind == Kind::INFINITY) {
        // Both scores start over, so CheckRewardScore looks for its thresholds from 0 again in a
        // new run.
        rewardInfinityScore = 0;
        currentScore = 0;
    }
    stageState = links->gm.GetGlobalState();
    currentTargetData = td;
    // The full health is kept apart because m_hp shrinks with the hits; TakeShock works out its
    // enhanced strike from this value.
    maxHpBackup = maxHP;

    // The scale is written for each kind, so an object last used for a challenge does not carry
    // that size into another mode.
    const float scale = kind == Kind::CHALLENGE ? challengeScale[0] : 1.0f;
    transform().localScale = {scale, scale};
    LoadSkeleton(td.targetSkeletonDataAsset);
    sortingOderAddCount = 0;
    ApplySorting("Default", 0);

    int64_t factor = 1;
    switch (kind) {
        case Kind::NORMAL:
            factor = 1;
            break;
        case Kind::GOLDTREE: {
            const int32_t grade = links->dm.GetPlayerGrade();
            // The division drops the remainder, so the factor rises once per 100 grades: with gtcs
            // at 5 and grade 250 it is 2 * (5 + 2) = 14.
            factor = engine::SatMul(2, engine::SatAdd(gtcs, grade / 100));
            break;
        }
        case Kind::CHALLENGE:
        case Kind::CAVE:
            factor = ctcs;
            break;
        case Kind::CRYSTALTREE:
            factor = 7;
            break;
        case Kind::FOREST:
        case Kind::INFINITY:
            factor = 50;
            break;
    }
    targetPrice = engine::SatMul(price, factor);

    m_hp = maxHP;
    if (m_hp <= 0) {
        // Nothing to chop: it falls at once and the stage moves on without releasing the hero here.
        m_hp = 0;
        Die();
        return;
    }

    // The entrance plays once and its in_end event starts the idle loop; the other kinds idle from
    // the start.
    if (kind == Kind::INFINITY || kind == Kind::CAVE) {
        PlayAnimation("in", false);
        PlayRowClip(td.inClip, 0.7f);
    } else {
        PlayAnimation("idle1", true);
    }
    // Done after health, price and skeleton are set, because SetTarget can free the hero to swing
    // at this target.
    links->p.SetTarget(this);
    if (kind == Kind::CAVE) {
        // The golem waits through the countdown: its attacks and its shield start with the fight.
        SetSkin("0");
        StopShieldCounter();
        links->p.SetShieldOff();
    }
}

// Prepare leaves the attacks unstarted; this call sets them going from the times in the copied
// row. FOREST gets attacks, CAVE gets attacks and the shield, and in other states nothing starts.
void Target::BeginFight() {
    if (inDying || !Linked()) {
        return;
    }
    if (stageState == StageState::FOREST) {
        StartAttackLoop(currentTargetData.waitTime, currentTargetData.attackLoopTimeTime);
    } else if (stageState == StageState::CAVE) {
        StartAttackLoop(currentTargetData.waitTime, currentTargetData.attackLoopTimeTime);
        StartShieldCounter(currentTargetData.shieldTime);
    }
}

// --- combat ---

void Target::SetHp(int64_t value) {
    // Checked first, so a value written during the fall neither brings the target back nor calls
    // Die again.
    if (inDying) {
        return;
    }
    if (value > 0) {
        m_hp = value;
        return;
    }
    m_hp = 0;
    Die();
}

void Target::TakeDamage(int64_t newDamage) {
    if (inDying || !Linked()) {
        return;
    }
    // A hit never heals.
    const int64_t damage = newDamage < 0 ? 0 : newDamage;
    // The animations share one track, so a flinch would cut off an attack or a reward and could
    // lose its events, among them attack_end, which clears isAttacking.
    if (!isAttacking && !isBlueGiving && !isRedGiving) {
        PlayAnimation("damage1", false);
    }
    // Here the damage becomes score: m_hp and the health bar stay as they are, so hits do not fell
    // the target.
    if (stageState == StageState::INFINITY) {
        links->dm.AddScore(damage);
        CheckRewardScore();
        return;
    }
    // A hit that equals the health is fatal: 50 minus 50 leaves 0, which is not above 0. Overkill
    // is cut to 0 as well, so m_hp does not go negative.
    const int64_t left = engine::SatSub(m_hp, damage);
    if (left > 0) {
        m_hp = left;
    } else {
        m_hp = 0;
        Die();
    }
    links->uIManager.SetTargetHealthBar(m_hp);
}

// Type 0 takes a share of the health that is left, set by upgrade 8; other types take a share of
// the full health. With 400 of 1000 left and a share of 5 percent, type 0 deals 20 and the other
// 50.
void Target::TakeShock(int32_t type) {
    // A strike on a falling target still shows, counts and sounds; the damage itself is ignored there.
    if (!Linked()) {
        return;
    }
    int64_t damage = 0;
    engine::Node* at = nullptr;
    NumberType kind = NumberType::SHOCK;
    if (type == 0) {
        float percent = 0.0f;
        // Without row 8 the percent stays 0, the damage comes out as 0 and the strike ends below.
        // A missing level counts as 1.
        if (links->dm.upgradeDatas.size() > 8) {
            const auto& levels = links->dm.gameData.upgradeLevels;
            const int32_t level = levels.size() > 8 ? levels[8] : 1;
            percent = links->dm.upgradeDatas[8].GetLevelPerPointFloat(level);
        }
        // The percent is divided by 100 rather than multiplied by 0.01f, so 5 % of 100 is 5 and not 4.
        shockDamageFactor = percent / 100.0f;
        damage = engine::MulTruncF(m_hp, shockDamageFactor);
        at = links->gm.shockTransfom;
    } else {
        damage = engine::MulTruncF(maxHpBackup, eShockDamageFactor);
        at = links->gm.eShockTransfom;
        kind = NumberType::ESHOCK;
    }
    calculatedShockDamage = damage;
    // A share that truncates to 0, such as 5 percent of 10, ends here, before a number, a bolt,
    // quest progress or a sound.
    if (damage <= 0) {
        return;
    }
    // The number, the bolt and the quest count come before TakeDamage, so they are in place even
    // when this strike fells the target.
    PopNumber(damage, kind, at);
    if (type == 0) {
        links->spawnManager.SpawnLightning();
    } else {
        links->spawnManager.SpawnELightning();
    }
    QuestProgress(QuestNumber::kLightningStrike, 1);
    TakeDamage(damage);
    links->placeManager.StartBGEffect();
    links->gm.PlayLightningSound(type == 0 ? 0 : 1);
}

// Stops a running loop first, so a second call restarts the timing instead of doubling the
// attacks.
void Target::StartAttackLoop(float nWaitTime, float nLoopTime) {
    StopAttackLoop();
    attackRoutine = routines.Start(AttackLoop(nWaitTime, nLoopTime));
}

// The first wait differs from the later ones: with 3 and 5 seconds the attacks start at 3, 8 and
// 13. The loop ends only when its routine is stopped.
engine::Routine Target::AttackLoop(float nWaitTime, float nLoopTime) {
    co_await engine::Seconds(nWaitTime);
    for (;;) {
        Attack();
        co_await engine::Seconds(nLoopTime);
    }
}

// This begins the blow without hurting the hero. The attack_hited event lands it and attack_end
// clears isAttacking, so the skeleton's attack1 has to send both.
void Target::Attack() {
    PlayAnimation("attack1", false);
    isAttacking = true;
    PlayRowClip(currentTargetData.attackClip, 0.5f);
}

void Target::StopAttackLoop() {
    routines.Stop(attackRoutine);
    attackRoutine = {};
}

void Target::StartShieldCounter(float nWaitTime) {
    StopShieldCounter();
    shieldRoutine = routines.Start(ShieldCounter(nWaitTime));
}

// Runs once per start: after the wait it raises the shield and ends. Skin "1" shows the shield, in
// place of the "0" that Prepare set.
engine::Routine Target::ShieldCounter(float nWaitTime) {
    co_await engine::Seconds(nWaitTime);
    if (!Linked()) {
        co_return;
    }
    links->p.SetShieldOn();
    SetSkin("1");
    links->gm.PlayRedGolemSound();
}

void Target::StopShieldCounter() {
    routines.Stop(shieldRoutine);
    shieldRoutine = {};
}

// --- infinity cores ---

void Target::CheckRewardScore() {
    currentScore = links->dm.GetScore();
    const InfinityCores& cores = links->spawnManager.infinityCores;
    if (currentScore < cores.firstRedCore) {
        return;
    }
    // At most one red reward is paid per hit, and the mark moves to the threshold reached, not to
    // the score. If NextRedCore gives 100 and then 200, a jump to 250 pays the first now and the
    // second on the next hit.
    const std::optional<int64_t> next = cores.NextRedCore(rewardInfinityScore);
    if (next && currentScore >= *next) {
        rewardInfinityScore = *next;
        InfinityRedReward();
    }
}

// Called from within TakeDamage, which has already made sure of the links. The flag keeps later
// hits from replacing damage2 with a flinch until damage2_end clears it.
void Target::InfinityRedReward() {
    isRedGiving = true;
    links->spawnManager.SpawnDarkGemForInfinity();
    links->gm.PlayRedGolemSound();
    PlayAnimation("damage2", false);
}

// Type 1 gives a gem and other values a dark gem. It checks the links itself, since it does not
// come through TakeDamage as the red reward does.
void Target::InfinityBlueReward(int32_t nType) {
    if (!Linked()) {
        return;
    }
    isBlueGiving = true;
    if (nType == 1) {
        links->spawnManager.SpawnGem();
    } else {
        links->spawnManager.SpawnDarkGemForInfinity();
    }
    links->gm.PlayBlueGolemSound();
    PlayAnimation("damage3", false);
}

// --- animation events ---

void Target::OnAnimationEvent(std::string_view eventName) {
    if (!Linked()) {
        return;
    }
    if (eventName == "damage1_end") {
        if (!(isBlueGiving && isRedGiving)) {
            PlayAnimation("idle1", true);
        }
    } else if (eventName == "damage2_end" || eventName == "damage3_end") {
        // One animation plays on the track at a time, so the end of either reward clears both
        // flags; one left set would keep TakeDamage from showing the flinch.
        isBlueGiving = false;
        isRedGiving = false;
        PlayAnimation("idle1", true);
    } else if (eventName == "in_end") {
        PlayAnimation("idle1", true);
    } else if (eventName == "attack_hited") {
        // The blow lands at the moment marked in the animation: the hero is hurt and the countdown
        // loses attackPowerTime together with the sound.
        PlayRowClip(currentTargetData.hitClip, 0.5f);
        links->p.TakeDamage();
        links->uIManager.ReductionTime(currentTargetData.attackPowerTime);
    } else if (eventName == "attack_end") {
        isAttacking = false;
        PlayAnimation("idle1", true);
    } else if (eventName == "core_drop") {
        // The fight ends at once and the rest follows a second later. It waits in delayedCalls, so
        // OnObjectSpawn can cancel it if the object is reused in the meantime.
        links->uIManager.Modes().EndFight();
        links->uIManager.HideInfinityText();
        delayedCalls.Invoke("ExtraProcessForInfinity", 1.0f, [this] { ExtraProcessForInfinity(); });
    }
}

// --- drawing and sound ---

void Target::SetSkin(const std::string& skinName) {
    // The name is noted even when no skeleton data is there to wear it.
    skin = skinName;
    if (skeletonAnimation != nullptr && skeletonAnimation->HasData()) {
        skeletonAnimation->SetSkin(skinName);
    }
}

void Target::LoadSkeleton(const std::string& path) {
    skin.clear();
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->SetFlipX(false);  // a topple of the last life may have mirrored it
    }
    // Without a skeleton or a path nothing is loaded, but the path is still recorded.
    if (skeletonAnimation == nullptr || path.empty()) {
        skeletonPath = path;
        return;
    }
    // The same skeleton is not loaded again for the next life; clearing its tracks is enough to
    // drop the old animation.
    if (path != skeletonPath || !skeletonAnimation->HasData()) {
        skeletonAnimation->SetSkeletonData(path);
    } else {
        skeletonAnimation->state().ClearTracks();
    }
    skeletonPath = path;
}

// Name and loop flag are recorded even if nothing can play. Track 0 is used throughout, so a new
// animation replaces the current one.
void Target::PlayAnimation(std::string_view name, bool loop) {
    animationName = std::string(name);
    animationLoop = loop;
    if (skeletonAnimation != nullptr && skeletonAnimation->HasData()) {
        skeletonAnimation->state().SetAnimation(0, name, loop);
    }
}

void Target::ApplySorting(std::string_view layer, int32_t order) {
    sortingLayer = std::string(layer);
    sortingOrder = order;
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->SetSortingLayer(layer);
        skeletonAnimation->sortingOrder = order;
    }
}

void Target::PlayRowClip(const std::string& clipName, float volume) {
    // Tests links directly instead of calling Linked, so it stays silent until an earlier step has
    // found the managers.
    if (clipName.empty() || !links || ctx().audio == nullptr) {
        return;
    }
    // Rows name their clips by content path ("sounds/trees/fall_01.wav"); a bare name finds its file.
    const std::filesystem::path base = links->gm.contentDir / clipName;
    // The empty extension comes first, so a name that already has one matches as it is. The first
    // file that exists ends the search, even if it does not load.
    for (const char* ext : {"", ".ogg", ".wav"}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            if (auto clip = ctx().audio->LoadClip(file.string())) {
                links->gm.PlaySfx(*clip, volume);
            }
            return;
        }
    }
}

// --- small helpers ---

void Target::PopNumber(int64_t value, NumberType kind, engine::Node* at) {
    // Without an anchor node the number rises from the target itself.
    const engine::Vec2 where = at != nullptr ? at->transform.Position() : transform().Position();
    if (engine::Node* number = links->spawnManager.FromPool("NumberUI", where)) {
        if (auto* pop = number->GetComponent<PopNumberUI>()) {
            pop->UpTrigger(value, kind, 0.0f);
        }
    }
}

// Uses links without a check, as PopNumber does, so the caller must have passed Linked first;
// TakeShock does.
void Target::QuestProgress(int32_t questTypeNum, int32_t count) {
    links->dm.AddQuestComplateCount(questTypeNum, count);
}
