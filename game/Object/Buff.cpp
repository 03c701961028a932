#include "Object/Buff.h"

#include <array>
#include <string_view>

#include "engine/scene/Node.h"

void Buff::Awake() {
    node().SetActive(false);
}

void Buff::PlayBuffAnimation(int32_t num) {
    static constexpr std::array<std::string_view, 5> kLoops = {"Buff_Power", "Buff_Gold", "Buff_Speed",
                                                               "Buff_Critical", "Buff_Apple"};
    if (num < 0 || num >= static_cast<int32_t>(kLoops.size())) {
        return;
    }
    // The skeleton loops this track once the aura has one; until then the choice is kept.
    currentAnimation = kLoops[static_cast<size_t>(num)];
}
