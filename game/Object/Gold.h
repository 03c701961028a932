#pragma once

#include <cstdint>

#include "Object/Pickup.h"

// A dropped pickup worth gold: the price of a tree of the player's grade.
class Gold : public Pickup {
public:
    // Its worth; the spawner may overwrite it right after the launch.
    int64_t goldCnt = 0;

protected:
    const char* KindTag() const override { return "Gold"; }
    LaunchRange Range() const override { return {-1.0f, 0.7f, 40.0f, 160.0f}; }
    void ComputeWorth() override;
    void LandingStep() override;
    void CreditAtOnce() override;
};
