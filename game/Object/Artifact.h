#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Object/Pickup.h"

// A dropped artifact: one of the first four the player does not hold yet, or in the cave the map's own
// artifact. Landing flies it to the artifact counter and adds it to the collection.
class Artifact : public Pickup {
public:
    static constexpr int32_t kArtifactCount = 12;
    // The number taken when the first four are all held (the cave then sets its own).
    static constexpr int32_t kNoMissingArtifact = 4;

    // Forces the artifact number and its picture (the cave's artifact); numbers outside 0..11 are ignored.
    void SetCaveArtifact(int32_t newArtifactNum);
    // Counts the artifact quests and picks a missing artifact among 0..3; 4 when none is missing.
    int32_t GetMissingArtifactNum();

    int32_t artifactNum = 0;
    // One picture per artifact number.
    std::array<std::string, kArtifactCount> artifactSprites = DefaultSprites();
    std::vector<int32_t> missingArtifactNum;

    static std::array<std::string, kArtifactCount> DefaultSprites();

protected:
    const char* KindTag() const override { return "Artifact"; }
    LaunchRange Range() const override { return {-0.55f, -0.2f, 130.0f, 170.0f}; }
    void ComputeWorth() override;
    bool ReadyToLaunch() override;
    void LandingStep() override;
    void CreditAtOnce() override;

private:
    void ShowPicture();
    bool vanished = false;
};
