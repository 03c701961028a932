/*
 * Plays the looping aura that belongs to a buff number and remembers its name. The node
 * deactivates itself on waking, so whoever shows the buff must activate it.
 */
#include "Object/Buff.h"

#include <array>
#include <string_view>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Node.h"

void Buff::Awake() {
    skeleton = node().GetComponent<engine::SkeletonAnimation>();
    node().SetActive(false);
}

void Buff::PlayBuffAnimation(int32_t num) {
    // The order of this table is the buff numbering, so 2 picks "Buff_Speed"; reordering it would
    // change what callers get.
    static constexpr std::array<std::string_view, 5> kLoops = {"Buff_Power", "Buff_Gold", "Buff_Speed",
                                                               "Buff_Critical", "Buff_Apple"};
    if (num < 0 || num >= static_cast<int32_t>(kLoops.size())) {
        return;
    }
    currentAnimation = kLoops[static_cast<size_t>(num)];
    if (skeleton != nullptr) {
        skeleton->state().SetAnimation(0, currentAnimation, true);
    }
}
