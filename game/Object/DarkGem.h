#pragma once

#include <cstdint>

#include "Object/Pickup.h"
#include "Types/StageState.h"

// A dropped pickup worth dark gems by the forest grade and the stage it was dropped in.
class DarkGem : public Pickup {
public:
    // Its worth; the spawner may overwrite it right after the launch.
    int32_t darkgem = 0;
    // The stage state it was dropped in.
    StageState stageState = StageState::NORMAL;
    // The worth of a dark gem dropped in a stage state at a forest grade, with or without artifact 9.
    static int32_t WorthAt(StageState state, int32_t forestGrade, bool hasArtifact9);

protected:
    const char* KindTag() const override { return "DarkGem"; }
    LaunchRange Range() const override { return {-1.2f, 0.22f, 130.0f, 250.0f}; }
    void ComputeWorth() override;
    void LandingStep() override;
    void CreditAtOnce() override;
};
