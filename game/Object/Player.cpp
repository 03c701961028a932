// The hero: the swing that ties its parts together, the wait flags and the target, and the operations
// the rest of the game calls, handed to the part that keeps each job.
#include "Object/Player.h"

#include <filesystem>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/PlayerDrops.h"
#include "Object/Target.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

// The critical kinds belong here because the damage roll turns KICK into KCRITICAL and DKICK into
// DKCRITICAL before Swing reads the kind; without them a critical power swing would play the plain
// swing.
bool IsPowerSwing(NumberType n) {
    return n == NumberType::KICK || n == NumberType::DKICK || n == NumberType::KCRITICAL ||
           n == NumberType::DKCRITICAL;
}

}  // namespace

// Fills the mutable `links` on the first successful lookup and reuses it from then on. A failed
// lookup leaves it empty, so the next call tries again while the error is logged once. Dereference
// `links` only after this has returned true.
bool Player::Linked() const {
    if (links) {
        return true;
    }
    if (const std::optional<PlayerLinks> found = PlayerLinks::Find()) {
        links.emplace(*found);
        return true;
    }
    if (!linkMissingLogged) {
        engine::LogError(
            "hero: the game, data, HUD, spawn or place manager is missing; the hero keeps "
            "its default stats and does not swing");
        linkMissingLogged = true;
    }
    return false;
}

bool Player::HasSpeedTime() const {
    return Linked() && links->dm.HasSpeedTime();
}

void Player::Start() {
    cadence.ResetSpeeds();
    const bool linked = Linked();
    if (linked) {
        // The axe damage evaluation reads this through the stat sheet, so it is copied before the
        // hero can swing.
        stats.indexPerAxeDamage = links->gm.indexPerAxeDamage;
    }
    const std::filesystem::path contentDir =
        linked ? links->gm.contentDir : std::filesystem::path(LUMBRITH_CONTENT_DIR);
    animation.SetUp(node(), contentDir, [this](std::string_view eventName) { OnAnimationEvent(eventName); });
    buffAura.Find(node());
    touch.Find(ctx());
    if (sounds.loadClipsAtStart) {
        if (engine::Audio* audio = ctx().audio) {
            sounds.Load(*audio, contentDir / "sounds");
        }
    }
    // Without the managers there is no saved skin number and no stats to read, but the hero still
    // gets a skeleton and an idle loop.
    if (!linked) {
        DoIdleAnimation2();
        return;
    }
    SetSkin(links->dm.gameData.hewlingSkinNumber);
    DoIdleAnimation2();
    InitStatus();
    InitFactor();
    SetSkinAddedAllStats();
}

void Player::Update() {
    if (!Linked()) {
        return;
    }
    // The flag is only raised here and only Swing lowers it, so unused periods do not pile up:
    // after a long pause one swing is ready, not several. Ticking before the touch check lets a
    // touch use a period that ends in this same frame.
    if (cadence.Tick(ctx().clock.DeltaTime())) {
        swingReady = true;
    }
    if (touch.TouchesStage(links->gm)) {
        SwingForTouch();
    }
}

void Player::OnDisable() {
    cadence.OnDisable();
}

// --- stats ---

void Player::InitStatus() {
    if (Linked()) {
        stats.InitStatus(*links);
        // The stat sheet holds only the sprite's name; the skeleton changes when that name is
        // passed on. An empty name leaves the axe as it was.
        ApplyWeaponSprite();
    }
}

void Player::InitFactor() {
    if (Linked()) {
        stats.InitFactor(links->gm);
    }
}

void Player::UpdateStatus(int32_t upgradeNumber) {
    if (Linked()) {
        stats.UpdateStatus(upgradeNumber, links->dm);
    }
}

void Player::SetWeapon(const AxeData& axe) {
    if (Linked()) {
        stats.SetWeapon(axe, links->dm);
        ApplyWeaponSprite();
    }
}

void Player::SetWeaponSprite() {
    if (Linked()) {
        stats.SetWeaponSprite(links->dm);
        ApplyWeaponSprite();
    }
}

void Player::SetArtifactStat() {
    if (Linked()) {
        stats.SetArtifactStat(*links);
    }
}

void Player::SetSkinAddedAllStats() {
    if (Linked()) {
        stats.SetSkinAddedAllStats(*links);
    }
}

void Player::SetSkinAddedHewling() {
    if (Linked()) {
        stats.SetSkinAddedHewling(links->dm);
    }
}

void Player::SetSkinAddedOtter() {
    if (Linked()) {
        stats.SetSkinAddedOtter(links->dm);
    }
}

void Player::SetSkinAddedPlace() {
    if (Linked()) {
        stats.SetSkinAddedPlace(*links);
    }
}

void Player::ReloadStatusForCloudLoad() {
    if (!Linked()) {
        return;
    }
    // Stopping the routine does not touch the HUD, so the button's circle is stopped separately.
    // The calls after it repeat the skin and stat sequence of Start in the same order.
    DisableAuto();
    links->uIManager.AutoCircleStopRatate();
    SetSkin(links->dm.gameData.hewlingSkinNumber);
    InitStatus();
    InitFactor();
    SetSkinAddedAllStats();
}

void Player::StartBuffCritical() {
    // The damage roll adds this after capping the critical chance, so the buff can exceed the cap:
    // a chance of 95 under a cap of 80 becomes 80 + 10 = 90. The value is set even without
    // managers; only the redraw needs them.
    stats.addBuffCritical = 10.0f;
    if (Linked()) {
        PlayerStats::RedrawStatusSheet(links->gm);
    }
}

void Player::StopBuffCritical() {
    stats.addBuffCritical = 0.0f;
    if (Linked()) {
        PlayerStats::RedrawStatusSheet(links->gm);
    }
}

int64_t Player::DisplayPowerForStatus() const {
    return Linked() ? stats.DisplayPowerForStatus(links->dm) : 0;
}

float Player::DisplayCriticalForStatus() const {
    return Linked() ? stats.DisplayCriticalForStatus(links->dm) : 0.0f;
}

float Player::DisplayCriticalEfficiencyForStatus() const {
    // The combo part changes from swing to swing: it is 0 after the first critical in a row, 0.5
    // after the second and 1.0 after the third. Nothing here needs the managers.
    return stats.criticalEfficiency + stats.skinAddedCriticalEfficiency + damageRoll.comboEfficiency;
}

// --- damage ---

int64_t Player::DamageCalculate() {
    // This is a full roll, not a reading: it advances or resets the combo, may count quests and
    // may strike lightning. The result is returned without being stored as the hero's damage.
    return Linked() ? damageRoll.DamageCalculate(*links) : 1;
}

int32_t Player::GetBaseAxeDamage(int32_t nAxeIndex) {
    return Linked() ? damageRoll.GetBaseAxeDamage(nAxeIndex, links->dm) : 0;
}

// --- swing, touch and targets ---

void Player::SwingForTouch() {
    if (!Linked()) {
        return;
    }
    Swing();
    // Runs even when Swing refused the touch because the hero waits or the cadence is not ready.
    links->uIManager.AutoCloseByTouch();
}

void Player::Swing() {
    // Touches and automatic swings both pass through this gate, so neither can beat the cadence. A
    // refusal leaves `swingReady` as it is, and a ready swing can be used as soon as the wait or
    // success flag clears.
    if (!Linked() || isWait || successFlag || !swingReady) {
        return;
    }
    swingReady = false;
    // Taken once so that the gold tree check, the drops and the infinity text all use the stage in
    // which the swing began, even if the hit changes it.
    stageState = links->gm.stageState;

    SetDamage(damageRoll.DamageCalculate(*links));
    if (targetHasShield) {
        // Integer division drops the remainder and SetDamage restores the minimum: 7 becomes 3,
        // while 1 becomes 0 and is stored as 1.
        SetDamage(GetDamage() / 2);
    }

    PlayerDrops::SpawnEffects(damageRoll.numberType, links->spawnManager);

    if (stageState != StageState::GOLDTREE) {
        links->dm.AddGoldTreePoint();
    }
    if (!links->gm.stageHasOtter) {
        links->dm.AddOtterAdventPoint();
    }

    // A swing without a target skips only this hit; the points, drops, number, animation and sound
    // still happen.
    if (target != nullptr) {
        target->TakeDamage(GetDamage());
    }

    PlayerDrops::SpawnDrops(stageState, stats, *links);

    const NumberType kind = damageRoll.numberType;
    // Shows the stored damage, after the shield's halving and the clamp, so the number matches
    // what the target was given.
    PopNumber(GetDamage(), kind, links->gm.damageTransform, damageRoll.comboEfficiency);
    if (IsPowerSwing(kind)) {
        DoKickAnimation();
    } else {
        DoSwingAnimation();
    }
    sounds.PlaySwing(links->gm, kind);

    if (stageState == StageState::INFINITY && kind != NumberType::DAMAGE) {
        links->uIManager.BounceInifinityText();
    }
}

void Player::PopNumber(int64_t newNuber, NumberType n, engine::Node* t, float comboNum) {
    if (!Linked()) {
        return;
    }
    // A null node is allowed and gives the default position.
    const engine::Vec2 at = t != nullptr ? t->transform.Position() : engine::Vec2{};
    // The pool may have no number to spare.
    if (engine::Node* popped = links->gm.SpawnFromPool("NumberUI", at, 0.0f)) {
        if (PopNumberUI* number = popped->GetComponent<PopNumberUI>()) {
            number->UpTrigger(newNuber, n, comboNum);
        }
    }
}

void Player::SetTarget(Target* newTarget) {
    // Both pointers change together, even without managers, so `targetTransform` never keeps the
    // node of an earlier target after this call.
    target = newTarget;
    targetTransform = newTarget != nullptr ? &newTarget->node() : nullptr;
    if (!Linked()) {
        return;
    }
    const StageState state = links->gm.stageState;
    // The modes free the hero at the end of their countdown instead.
    if (state == StageState::NORMAL || state == StageState::GOLDTREE || state == StageState::CRYSTALTREE) {
        // `isWait` starts true and blocks Swing. In these three stages this call lifts it,
        // including when the new target is null.
        isWait = false;
    }
}

void Player::TakeDamage() {
    // Blocks touch and automatic swings alike until the "hit_end" event clears the flag, or
    // SetTarget does so in a tree stage.
    isWait = true;
    DoHurtAnimation();
    PlayRandomClip(sounds.hurtSound, 0.3f);
}

// --- automatic swinging ---

void Player::AutoTrigger() {
    if (!Linked()) {
        return;
    }
    // A toggle: the routine and the HUD circle are switched as a pair in each branch, because the
    // cadence knows nothing of the HUD.
    if (IsAutoRunning()) {
        DisableAuto();
        links->uIManager.AutoCircleStopRatate();
        return;
    }
    EnableAuto();
    links->uIManager.AutoCircleStartRatate();
}

void Player::StartSpeedBuff() {
    // Speeds up only while speed time remains; otherwise the current wait between automatic swings
    // is kept.
    if (HasSpeedTime()) {
        SpeedUp();
    }
}

// --- animation and sound ---

void Player::PlayClip(const engine::AudioClip* clip, float volume) {
    if (Linked()) {
        PlayerSounds::Play(links->gm, clip, volume);
    }
}

void Player::PlayRandomClip(const std::vector<const engine::AudioClip*>& clips, float volume) {
    if (Linked()) {
        PlayerSounds::PlayRandom(links->gm, clips, volume);
    }
}

void Player::DoSuccessAnimation() {
    // While this is set, Swing refuses and DoIdleAnimation2 does nothing, so neither can cut the
    // animation short. The "success_end" event clears it.
    successFlag = true;
    animation.DoSuccessAnimation();
    PlayClip(sounds.loreSound, 0.2f);
}

void Player::DoIdleAnimation2() {
    if (!successFlag) {
        animation.DoIdleAnimation2();
    }
}

void Player::OnAnimationEvent(std::string_view eventName) {
    if (eventName == "swing_end" || eventName == "pswing_end") {
        if (successFlag) {
            // A swing that ends while success is pending starts the success animation, and its
            // sound, again instead of falling back to idle.
            DoSuccessAnimation();
        } else {
            DoIdleAnimation2();
        }
    } else if (eventName == "success_end") {
        // Must be cleared before the idle call, which would otherwise return without playing
        // anything.
        successFlag = false;
        DoIdleAnimation2();
    } else if (eventName == "hit_end") {
        DoIdleAnimation2();
        // After a mode's time-out the hero stays put until the next normal tree stands.
        if (!activateIgnore) {
            isWait = false;
        }
    }
}
