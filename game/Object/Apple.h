#pragma once

#include <cstdint>

#include "Object/Pickup.h"
#include "Types/StageState.h"

// A dropped pickup worth apples: one, or in the forest the forest grade + 5.
class Apple : public Pickup {
public:
    // Its worth; the spawner may overwrite it right after the launch.
    int32_t apple = 1;
    // The worth of an apple dropped in a stage state at a forest grade.
    static int32_t WorthAt(StageState state, int32_t forestGrade);

protected:
    const char* KindTag() const override { return "Apple"; }
    LaunchRange Range() const override { return {-0.55f, 0.2f, 130.0f, 170.0f}; }
    void ComputeWorth() override;
    bool Spins() const override { return true; }
    void LandingStep() override;
    void CreditAtOnce() override;
};
