// The hero's controller: swing cadence and touches, one swing, targets, hurt, automatic swinging.
#include <optional>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/Player.h"
#include "Object/Target.h"
#include "UI/PopNumberUI.h"
#include "UI/UIManager.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"

namespace {

bool IsPowerSwing(NumberType n) {
    return n == NumberType::KICK || n == NumberType::DKICK || n == NumberType::KCRITICAL ||
           n == NumberType::DKCRITICAL;
}

}  // namespace

// The cadence runs before the touch checks and their early returns, so swingReady also comes back
// in frames without a touch. The automatic swings depend on that.
void Player::Update() {
    if (!Linked()) {
        return;
    }
    swingCountdown -= ctx().clock.DeltaTime();
    // The beat runs on by itself: Swing clears swingReady but does not restart the countdown, so
    // the wait after a swing can be shorter than a beat. Unused beats do not add up, because the
    // flag holds just one. A swingRate of 2 makes the beat 0.06 seconds.
    if (swingCountdown <= 0.0f) {
        swingReady = true;
        // A swing rate of 0 or less is a designer slip: keep the base cadence rather than never swinging.
        swingCountdown = swingRate > 0.0f ? 0.12f / swingRate : 0.12f;
    }

    const engine::Input* input = ctx().input;
    count = input != nullptr ? input->TouchCount() : 0;
    if (count == 0) {
        return;
    }
    // The touch at index 0 is the one looked at, and it counts in its Began phase only, so holding
    // a finger down does not repeat the swing.
    const engine::Touch& touch = input->GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) {
        return;
    }
    // Asked before the ray is cast, so a tap on a button does not also strike what lies behind it.
    if (links->gm.IsOverUI(touch.position)) {
        return;
    }
    const engine::Camera* camera = ctx().camera;
    engine::Physics* physics = ctx().physics;
    if (camera == nullptr || physics == nullptr) {
        return;  // no stage to touch yet
    }
    const engine::Vec2 world = camera->ScreenToWorld(touch.position);
    if (physics->RaycastPoint(world, touchLayerMask).has_value()) {
        SwingForTouch();
    }
}

void Player::OnDisable() {
    // The component's routines stop with it; auto swinging is off until the button is pressed again.
    isAutoRunning = false;
    autoSwingRoutine = {};
}

// The panels are told of the touch even when Swing turned it down. Automatic swings call Swing
// directly and so leave the panels alone.
void Player::SwingForTouch() {
    if (!Linked()) {
        return;
    }
    Swing();
    links->uIManager.AutoCloseByTouch();
}

// Carries out one whole swing, for touches and for the automatic routine alike. Both pass the same
// swingReady gate, so together they cannot swing faster than the cadence set in Update.
void Player::Swing() {
    if (!Linked()) {
        return;
    }
    if (isWait || successFlag || !swingReady) {
        return;
    }
    swingReady = false;
    // The state is copied before the hit, and the later steps read this copy, so the hit and its
    // drops go by the state the swing began in.
    stageState = links->gm.stageState;

    SetDamage(DamageCalculate());
    // Halved as a whole number, so 7 becomes 3. It happens before the hit, so the number popped up
    // below is the halved one too.
    if (targetHasShield) {
        SetDamage(GetDamage() / 2);
    }

    SwingEffects();

    if (stageState != StageState::GOLDTREE) {
        links->dm.AddGoldTreePoint();
    }
    if (!links->gm.stageHasOtter) {
        links->dm.AddOtterAdventPoint();
    }

    // Without a target the swing still counts its points, rolls its drops and shows its number.
    if (target != nullptr) {
        target->TakeDamage(GetDamage());
    }

    SpawnDrops();

    PopNumber(GetDamage(), numberType, links->gm.damageTransform, comboEfficiency);

    if (IsPowerSwing(numberType)) {
        DoKickAnimation();
        PlayClip(crySound, 0.15f);
        PlayClip(cSwingSound, 0.5f);
    } else {
        DoSwingAnimation();
        PlayClip(swingSound, 0.4f);
    }
    if (numberType == NumberType::CRITICAL || numberType == NumberType::KCRITICAL) {
        PlayClip(criticalHitSound, 0.3f);
    } else {
        PlayRandomClip(swingHitSound, 0.1f);
    }
    if (numberType == NumberType::DKICK || numberType == NumberType::DKCRITICAL) {
        PlayClip(doubleSwing, 0.3f);
    }

    if (stageState == StageState::INFINITY && numberType != NumberType::DAMAGE && Linked()) {
        links->uIManager.BounceInifinityText();
    }
}

void Player::SwingEffects() {
    if (!Linked()) {
        return;
    }
    if (numberType == NumberType::KICK || numberType == NumberType::KCRITICAL) {
        links->spawnManager.SpawnSlash();
    } else if (numberType == NumberType::DKICK || numberType == NumberType::DKCRITICAL) {
        links->spawnManager.SpawnDoubleSlash();
    }
}

void Player::SpawnDrops() {
    if (!Linked()) {
        return;
    }
    const auto apple = [this](float chance) {
        if (Roll(chance)) {
            links->spawnManager.SpawnApple();
        }
    };
    switch (stageState) {
        case StageState::FOREST:
            break;
        case StageState::GOLDTREE:
            // Three times the rate, with the buff added once: a buff of 1 and a rate of 2 give a
            // chance of 7.
            apple(addBuffApple + 3.0f * appleDropRate);
            break;
        case StageState::INFINITY:
            apple(addBuffApple + appleDropRate);
            links->spawnManager.SpawnGold();
            break;
        default:
            apple(addBuffApple + appleDropRate);
            break;
    }
    // Rolled after the switch, so it applies in each stage state, FOREST included.
    if (hasGoldenSton && Roll(5.0f)) {
        links->spawnManager.SpawnGoldForArtifact();
    }
}

// The number is decoration: when the pool yields no node, or the node has no PopNumberUI, nothing
// is shown and the swing goes on. A null t places it at a default Vec2.
void Player::PopNumber(int64_t newNuber, NumberType n, engine::Node* t, float comboNum) {
    if (!Linked()) {
        return;
    }
    const engine::Vec2 at = t != nullptr ? t->transform.Position() : engine::Vec2{};
    engine::Node* popped = links->gm.SpawnFromPool("NumberUI", at, 0.0f);
    if (popped != nullptr) {
        if (PopNumberUI* number = popped->GetComponent<PopNumberUI>()) {
            number->UpTrigger(newNuber, n, comboNum);
        }
    }
}

// Target::Prepare calls this once the target is ready. The pointers are stored before the link
// check, so they are right even without managers, and a null target clears both.
void Player::SetTarget(Target* newTarget) {
    target = newTarget;
    targetTransform = newTarget != nullptr ? &newTarget->node() : nullptr;
    if (!Linked()) {
        return;
    }
    const StageState state = links->gm.stageState;
    // The modes free the hero at the end of their countdown instead.
    if (state == StageState::NORMAL || state == StageState::GOLDTREE || state == StageState::CRYSTALTREE) {
        isWait = false;
    }
}

// While isWait is set Swing returns early, so neither touches nor automatic swings strike. In the
// modes listed in SetTarget the next target lifts it.
void Player::TakeDamage() {
    isWait = true;
    DoHurtAnimation();
    PlayRandomClip(hurtSound, 0.3f);
}

// --- automatic swinging ---

engine::Routine Player::AutoSwing() {
    isAutoRunning = true;
    // The loop has no exit of its own; it runs until its routine is stopped.
    for (;;) {
        // Swing may refuse, for example while the hero waits; the loop then tries again after the
        // next delay.
        Swing();
        // Read anew each time, so a speed change applies from the next wait.
        co_await engine::Seconds{autoDeltaTime};
    }
}

// Works as a toggle: the routine and the turning circle in the HUD are switched together, so the
// circle shows whether swings run.
void Player::AutoTrigger() {
    if (!Linked()) {
        return;
    }
    if (isAutoRunning) {
        DisableAuto();
        links->uIManager.AutoCircleStopRatate();
        return;
    }
    EnableAuto();
    links->uIManager.AutoCircleStartRatate();
}

void Player::EnableAuto() {
    // A routine still running is stopped first; two loops at once would both call Swing, and the
    // second handle would overwrite the first.
    routines.Stop(autoSwingRoutine);
    autoSwingRoutine = routines.Start(AutoSwing());
}

void Player::DisableAuto() {
    // Cleared by hand, because the stopped loop does not get to run another line that could do it.
    isAutoRunning = false;
    routines.Stop(autoSwingRoutine);
    autoSwingRoutine = {};
}

void Player::StartSpeedBuff() {
    if (Linked() && links->dm.HasSpeedTime()) {
        SpeedUp();
    }
}

void Player::StopSpeedBuff() {
    SpeedDown();
}

// Both speeds are seconds between automatic swings, so the smaller speed1 is the faster one.
void Player::SpeedUp() {
    autoDeltaTime = speed1;
}

void Player::SpeedDown() {
    autoDeltaTime = speed0;
}

// Shortens both delays and then picks one again, because autoDeltaTime holds a copy and would keep
// the old value. With speed time left the wait becomes 0.12 seconds, otherwise 0.2.
void Player::StartBuffSpeed() {
    speed0 = 0.2f;
    speed1 = 0.12f;
    if (Linked() && links->dm.HasSpeedTime()) {
        SpeedUp();
    } else {
        SpeedDown();
    }
}

// Restores the longer pair and reapplies it the same way: 0.15 seconds with speed time left,
// otherwise 0.25. Speed time itself is not ended here.
void Player::StopBuffSpeed() {
    speed0 = 0.25f;
    speed1 = 0.15f;
    if (Linked() && links->dm.HasSpeedTime()) {
        SpeedUp();
    } else {
        SpeedDown();
    }
}
