#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

// The hero skeleton: its animations on track 0, its skin, the axe it holds, and the drawing order of
// the body parts around the axe.
class PlayerAnimation {
public:
    static constexpr int32_t kBodyParts = 9;
    static constexpr std::array<int32_t, kBodyParts> idleOrderNumbers{0, 10, 15, 17, 20, 25, 30, 40, 35};
    static constexpr std::array<int32_t, kBodyParts> swingOrderNumbers{0, 10, 15, 17, 20, 30, 31, 42, 43};
    static constexpr int32_t idleWeaponSlotOrderNumber = -1;
    static constexpr int32_t SwingWeaponSlotOrderNumber = 40;

    // Takes the skeleton on the hero's node or beneath it, or makes one from skeletonPath, and hands its
    // named events to `onEvent`.
    void SetUp(engine::Node& hero, const std::filesystem::path& contentDir,
               std::function<void(std::string_view)> onEvent);
    void Play(std::string_view name, bool loop);
    void SetSkin(int32_t skinNumber);
    void OrderInLayer(const std::array<int32_t, kBodyParts>& order, int32_t weaponOrder);
    void ApplyWeaponSprite(const std::string& sprite);

    // Every animation but the first idle draws the hero in the swing order with the axe in front.
    void DoSwingAnimation() { PlayInSwingOrder("swing1", false); }
    void DoKickAnimation() { PlayInSwingOrder("PowerSwing", false); }
    void DoIdleAnimation2() { PlayInSwingOrder("idle2", true); }
    void DoSuccessAnimation() { PlayInSwingOrder("Success", false); }
    void DoHurtAnimation() { PlayInSwingOrder("Hit", false); }
    void DoIdleAnimation1();

    // The hero skeleton; null for a hero drawn without one (no skeleton file): the play goes on, nothing
    // is animated.
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    std::string skeletonPath = "skeletons/hero.json";
    // The skeleton's body-part slots in drawing-table order (taken from the skeleton's slot list, the axe's
    // slot left out), and the axe's slot.
    std::array<std::string, kBodyParts> bodyPartSlots{
        "arm_back", "leg_back", "leg_front", "belt", "body", "head", "hat", "arm_front", "hand_front"};
    std::string weaponSlot = "axe";
    std::string currentAnimation;  // the animation on track 0
    bool currentAnimationLoops = false;
    std::string currentSkin = "0";
    std::array<int32_t, kBodyParts> bodyPartOrders = idleOrderNumbers;
    int32_t weaponSlotOrder = idleWeaponSlotOrderNumber;

private:
    void ApplySlotOrders();
    void PlayInSwingOrder(std::string_view name, bool loop);

    engine::SubscriptionId eventSubscription;
};
