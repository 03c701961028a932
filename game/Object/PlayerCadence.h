#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

class Player;

// How often the hero may swing: the swing cadence, and automatic swinging with its speeds (the speed item
// and the otter's speed buff).
class PlayerCadence {
public:
    explicit PlayerCadence(Player& hero) : hero(hero) {}

    // Counts the frame's time down; true when a new cadence period begins and a swing is allowed again.
    bool Tick(float deltaTime);

    void EnableAuto();
    void DisableAuto();
    bool IsAutoRunning() const { return isAutoRunning; }
    // The routines stop with the hero; automatic swinging is off until the button is pressed again.
    void OnDisable();

    void SpeedUp() { autoDeltaTime = speed1; }
    void SpeedDown() { autoDeltaTime = speed0; }
    // The otter's speed buff starts or ends; `speedTimeLeft` says whether the speed item still runs.
    void StartBuffSpeed(bool speedTimeLeft);
    void StopBuffSpeed(bool speedTimeLeft);
    void ResetSpeeds();

    float swingRate = 1.0f;  // designer setting, above 0
    float swingCountdown = 0.0f;
    float autoDeltaTime = 0.25f;  // seconds between automatic swings, read anew before each wait
    float speed0 = 0.25f;
    float speed1 = 0.15f;

private:
    engine::Routine AutoSwing();
    void ApplySpeed(bool speedTimeLeft);

    Player& hero;
    bool isAutoRunning = false;
    engine::RoutineId autoSwingRoutine;
};
