#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Types/OtterStatusFlag.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class Node;
class SkeletonAnimation;
}  // namespace engine

class DM;
class GM;
class GiftPanelUI;
class Player;

// The otter companion. Called in by the spawner after enough swings, it walks from its start point to its
// spot on the stage, opens the box it carries (the gift flies out as reward icons, credited as they
// appear), casts one of five buffs on the hero for 29 s plus the buff-duration upgrade's level, walks out
// and waits off stage for the next visit. The buff's wait runs on the wall clock as a routine of the otter,
// so it ends with the otter: when the otter goes (a scene reload) nothing is left to call into it.
class Otter : public engine::Component {
public:
    static constexpr float kArriveDistance = 0.5f;
    static constexpr float kIconWait = 0.3f;
    static constexpr int32_t kBuffBaseMilliseconds = 30'000;
    static constexpr int32_t kBuffCount = 5;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // The otter walks onto the stage (its visit has begun: the game manager's flag is already set).
    void OtterMoveInStage();
    // The otter skin `skinNumber` ("0", "1", ... in the skeleton).
    void SetSkin(int32_t skinNumber);
    // The saved otter skin again (after the record was replaced).
    void SetSkinForCloud();
    // Casts a buff on the hero and waits out its time on the wall clock.
    void OtterBuffStart();
    // Undoes the buff `buffNum`.
    void StopBuff();
    // Walks to the exit.
    void OtterAfterProcess();
    // Chooses the buff (the current quest's when it asks for one), applies it and names its animation.
    std::string GetRandomBuffString();

    // The buff's time past the first 30 s for upgrade 5 at `level`: level x 1000 - 1000.
    static int32_t BuffMillisecondsFor(int32_t level);
    // The buff the current quest asks for (26 gold, 27 speed, 28 power, 29 critical, 30 apple), or none.
    static std::optional<int32_t> QuestBuff(int32_t questIndex);
    // True while a buff is on the hero.
    bool BuffRunning() const { return buffOn; }

    OtterStatusFlag otterStatusFlag = OtterStatusFlag::WAIT;
    engine::Vec2 targetPos{};
    float moveSpeed = 1.0f;
    int32_t buffNum = 0;
    int32_t milliseconds = 0;
    engine::Vec2 dir{};
    // Where the gift icons appear: a child of the otter, made at its start when the scene has none.
    engine::Node* AutoTakeIconTrasform = nullptr;
    const engine::AudioClip* castSound = nullptr;
    engine::Node* floatIconGO = nullptr;  // the last gift icon (pooled: only for a look)
    std::string skeletonPath = "skeletons/otter.json";
    // Where the gift icons appear above the otter's feet.
    engine::Vec2 iconOffset{0.3f, 2.2f};

private:
    struct Links {
        GM& gm;
        DM& dm;
        Player& hero;
        GiftPanelUI& giftPanel;
        engine::Node& inSpot;  // its walk: in from here, to the wait spot, out to the out spot
        engine::Node& waitSpot;
        engine::Node& outSpot;
        engine::Node& iconSpot;  // where the gift icons appear
    };

    void SetUpAura();
    void SetUpSkeleton();
    void OnAnimationEvent(const std::string& eventName);
    void PlayAnimation(const char* name, bool loop);
    void OtterIdleInStage();
    void OtterCycleEnd();
    void ApplyBuff(int32_t num);
    void SpawnIcon(int32_t iconType, int64_t amount);
    engine::Routine GiftRoutine();
    engine::Routine BuffWait(double seconds);

    std::optional<Links> links;
    engine::SkeletonAnimation* skeleton = nullptr;  // optional: without one the gift comes at once
    engine::RoutineId giftRoutine;
    engine::RoutineId buffRoutine;
    bool buffOn = false;
};
