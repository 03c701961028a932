#pragma once

#include <cstdint>

#include "Object/Pickup.h"
#include "Types/StageState.h"

// A dropped pickup worth gems by the player grade (or the forest grade in the forest).
class Gem : public Pickup {
public:
    // Its worth; the spawner may overwrite it right after the launch.
    int32_t gemCnt = 0;
    // The worth of a gem dropped in a stage state at a forest grade and a player grade.
    static int32_t WorthAt(StageState state, int32_t forestGrade, int32_t playerGrade);

protected:
    const char* KindTag() const override { return "Gem"; }
    LaunchRange Range() const override { return {-1.2f, 0.22f, 130.0f, 250.0f}; }
    void ComputeWorth() override;
    void LandingStep() override;
    void CreditAtOnce() override;
};
