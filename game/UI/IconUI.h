#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Manager/IPooledObject.h"
#include "Object/RewardLinks.h"
#include "UI/IconType.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/render/Renderable.h"

namespace engine {
class Camera;
class Renderer;
}  // namespace engine

class DM;
class GM;
class UIManager;

// A floating reward icon of the otter's gifts: the reward is credited the moment it appears (so it is
// never lost if the icon is cut short), then the icon rises and fades and hides itself. Pooled under
// "IconUI"; drawn among the world's sprites at the screen point of its node.
class IconUI : public engine::Renderable, public IPooledObject {
public:
    static constexpr float kEndWait = 0.4f;
    static constexpr float kStepPeriod = 0.03f;
    static constexpr float kFadeStep = 0.1f;
    static constexpr float kFrameSize = 0.8f;  // world units across
    static constexpr int32_t kCurrencyFrame = 5;

    void OnObjectSpawn() override;
    // Shows and credits one reward: cnt is the gold for GOLD, the axe number (index + 1) for AXE, and is
    // ignored for JUICE and COOKIE (always one).
    void UpTrigger(IconType it, int64_t cnt);
    void Draw(engine::Renderer& renderer, const engine::Camera& camera) override;

    // The frame of an axe by its index: tier index / 10 below 90, else the first.
    static int32_t AxeTier(int32_t axeIndex);
    // One fade step: lower by `step`, never below 0 (0.1 steps from 1 never land on exactly 0).
    static float FadeStep(float alpha, float step);

    IconType iconType = IconType::GOLD;
    int32_t axeNum = 0;
    int64_t count = 0;
    float moveSpeed = 3.0f;
    float alpha = 1.0f;
    bool faded = false;  // the fade reached 0 and the icon hid itself
    std::string goldText;
    std::string axeGradeText;
    std::string frameImg;
    std::string iconImg;

    // --- designer-set ---
    std::array<std::string, 3> icons{"sprites/pickups/gold.svg", "sprites/pickups/juice.svg",
                                     "sprites/pickups/cookie.svg"};
    std::array<std::string, 9> frames{
        "sprites/numbers/frame_0.svg", "sprites/numbers/frame_1.svg", "sprites/numbers/frame_2.svg",
        "sprites/numbers/frame_3.svg", "sprites/numbers/frame_4.svg", "sprites/numbers/frame_5.svg",
        "sprites/numbers/frame_6.svg", "sprites/numbers/frame_7.svg", "sprites/numbers/frame_8.svg",
    };

private:
    // The managers a reward is credited and shown with, found at the first spawn.
    using Links = RewardLinks;

    // False (said once) when a manager is missing: the icon then shows and credits nothing.
    bool Cache();
    engine::Routine Rise();
    engine::Routine End();

    std::optional<Links> links;
    bool missingSaid = false;
};
