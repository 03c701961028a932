#pragma once

#include <cstdint>

#include "Manager/IPooledObject.h"
#include "engine/scene/Component.h"

// The kind of a floating reward icon.
enum class IconType : int32_t {
    GOLD = 0,
    JUICE = 1,
    COOKIE = 2,
    AXE = 3,
};

// A floating reward icon of the otter's gifts: the reward is credited the moment it appears, then the
// icon hides itself. For now it has no picture; the frames, texts and fades come with the presentation.
class IconUI : public engine::Component, public IPooledObject {
public:
    static constexpr float kLifeSeconds = 0.7f;

    void OnObjectSpawn() override;
    // Shows and credits one reward: cnt is the gold for GOLD, the axe number (index + 1) for AXE, and is
    // ignored for JUICE and COOKIE (always one).
    void UpTrigger(IconType it, int64_t cnt);

    IconType iconType = IconType::GOLD;
    int32_t axeNum = 0;
    int64_t count = 0;
};
