#pragma once

#include <cstdint>

#include "Types/ChallengeType.h"
#include "Types/StageState.h"

// The play state the whole game reads and sets: the stage's mode, the challenge kind, the cave map being
// played and the flags of the moment. Not saved.
struct PlayState {
    StageState stageState = StageState::NORMAL;
    ChallengeType challengeType = ChallengeType::NORMAL;
    bool stageHasOtter = false;
    bool addBuffGold = false;
    int32_t caveNumTmp = 0;
    bool newAxe = false;
    bool echoMode = false;

    StageState GetGlobalState() const { return stageState; }
    void SetGlobalState(StageState state) { stageState = state; }
    int32_t GetChallengeState() const { return static_cast<int32_t>(challengeType); }
    // Stores 0, 1 or 2; anything else (negatives included) is ignored.
    void SetChallengeState(int32_t stateNum) {
        // Unsigned, so one compare also turns negatives away.
        if (static_cast<uint32_t>(stateNum) <= 2u) {
            challengeType = static_cast<ChallengeType>(stateNum);
        }
    }
    void StartBuffGold() { addBuffGold = true; }
    void StopBuffGold() { addBuffGold = false; }
    void SetCaveNum(int32_t num) { caveNumTmp = num; }
    int32_t GetCaveNum() const { return caveNumTmp; }
};
