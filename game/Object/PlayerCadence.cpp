#include "Object/PlayerCadence.h"

#include "Object/Player.h"

bool PlayerCadence::Tick(float deltaTime) {
    swingCountdown -= deltaTime;
    if (swingCountdown > 0.0f) {
        return false;
    }
    // A swing rate of 0 or less is a designer slip: keep the base cadence rather than never swinging.
    swingCountdown = swingRate > 0.0f ? 0.12f / swingRate : 0.12f;
    return true;
}

engine::Routine PlayerCadence::AutoSwing() {
    isAutoRunning = true;
    for (;;) {
        hero.Swing();
        // Read anew each time, so a speed change applies from the next wait.
        co_await engine::Seconds{autoDeltaTime};
    }
}

void PlayerCadence::EnableAuto() {
    hero.routines.Stop(autoSwingRoutine);
    autoSwingRoutine = hero.routines.Start(AutoSwing());
}

void PlayerCadence::DisableAuto() {
    isAutoRunning = false;
    hero.routines.Stop(autoSwingRoutine);
    autoSwingRoutine = {};
}

void PlayerCadence::OnDisable() {
    isAutoRunning = false;
    autoSwingRoutine = {};
}

void PlayerCadence::ResetSpeeds() {
    speed0 = 0.25f;
    speed1 = 0.15f;
}

void PlayerCadence::ApplySpeed(bool speedTimeLeft) {
    if (speedTimeLeft) {
        SpeedUp();
    } else {
        SpeedDown();
    }
}

void PlayerCadence::StartBuffSpeed(bool speedTimeLeft) {
    speed0 = 0.2f;
    speed1 = 0.12f;
    ApplySpeed(speedTimeLeft);
}

void PlayerCadence::StopBuffSpeed(bool speedTimeLeft) {
    ResetSpeeds();
    ApplySpeed(speedTimeLeft);
}
