#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class SkeletonAnimation;
}

// The aura over the hero while a buff runs. It hides itself when it wakes; the hero shows it and picks
// the buff's loop.
class Buff : public engine::Component {
public:
    void Awake() override;
    // Loops "Buff_Power", "Buff_Gold", "Buff_Speed", "Buff_Critical" or "Buff_Apple" for 0 to 4; any
    // other number does nothing.
    void PlayBuffAnimation(int32_t num);
    // The loop playing now (empty before the first).
    const std::string& CurrentAnimation() const { return currentAnimation; }

    // The aura's skeleton, taken when it wakes (null: the choice is only kept).
    engine::SkeletonAnimation* skeleton = nullptr;

private:
    std::string currentAnimation;
};
