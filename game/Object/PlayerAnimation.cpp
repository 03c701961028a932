/*
 * Drives the hero's skeleton and remembers what it should show. SetUp finds or creates the
 * skeleton, reads its slot names and forwards its events; the other methods store the wanted
 * animation, skin or drawing order and pass it on if a skeleton exists. Without one, those values
 * are still recorded and nothing is drawn. Most animations go through PlayInSwingOrder, which sets
 * the slot orders before starting the track. SetUp has to come first, since values stored earlier
 * are not replayed onto the skeleton.
 */
#include "Object/PlayerAnimation.h"

#include <system_error>
#include <utility>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

void PlayerAnimation::SetUp(engine::Node& hero, const std::filesystem::path& contentDir,
                            std::function<void(std::string_view)> onEvent) {
    skeletonAnimation = hero.GetComponent<engine::SkeletonAnimation>();
    if (skeletonAnimation == nullptr) {
        skeletonAnimation = hero.GetComponentInChildren<engine::SkeletonAnimation>(true);
    }
    if (skeletonAnimation == nullptr && !skeletonPath.empty()) {
        std::error_code ec;
        // The error code overload reports a missing or unreadable path as false instead of
        // throwing, so no component is added for a file that is not there.
        if (std::filesystem::is_regular_file(contentDir / skeletonPath, ec)) {
            skeletonAnimation = &hero.AddComponent<engine::SkeletonAnimation>(skeletonPath);
        }
    }
    if (skeletonAnimation == nullptr) {
        return;
    }
    skeletonAnimation->SetSortingLayer("Body");
    if (const engine::SkeletonData* data = skeletonAnimation->Data()) {
        std::size_t part = 0;
        for (const engine::SlotData& slot : data->slots) {
            // Slots beyond the ninth are skipped to stay inside the array. With fewer than nine,
            // the remaining entries keep their default names.
            if (slot.name != weaponSlot && part < bodyPartSlots.size()) {
                bodyPartSlots[part++] = slot.name;
            }
        }
        if (part != bodyPartSlots.size()) {
            engine::LogWarn("hero: the skeleton has {} body parts besides the axe, {} expected", part,
                            bodyPartSlots.size());
        }
    }
    // Dropping the earlier subscription first keeps a repeated SetUp on the same skeleton from
    // delivering each event twice.
    skeletonAnimation->state().events.Unsubscribe(eventSubscription);
    eventSubscription = skeletonAnimation->state().events.Subscribe(
        [onEvent = std::move(onEvent)](const std::string& eventName) { onEvent(eventName); });
}

void PlayerAnimation::Play(std::string_view name, bool loop) {
    currentAnimation = std::string(name);
    currentAnimationLoops = loop;
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->state().SetAnimation(0, name, loop);
    }
}

void PlayerAnimation::ApplySlotOrders() {
    if (skeletonAnimation == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < bodyPartSlots.size(); ++i) {
        // Slot and order are paired by index, so the slot list must keep the order of the number
        // tables: index 5, "head" by default, gets 25 in idle order and 30 in swing order.
        skeletonAnimation->SetSlotOrder(bodyPartSlots[i], bodyPartOrders[i]);
    }
    skeletonAnimation->SetSlotOrder(weaponSlot, weaponSlotOrder);
}

void PlayerAnimation::ApplyWeaponSprite(const std::string& sprite) {
    if (skeletonAnimation != nullptr && !sprite.empty()) {
        skeletonAnimation->SetSlotAttachment(weaponSlot, sprite);
    }
}

void PlayerAnimation::SetSkin(int32_t skinNumber) {
    currentSkin = std::to_string(skinNumber);
    if (skeletonAnimation != nullptr) {
        skeletonAnimation->SetSkin(currentSkin);
    }
}

void PlayerAnimation::OrderInLayer(const std::array<int32_t, kBodyParts>& order, int32_t weaponOrder) {
    bodyPartOrders = order;
    weaponSlotOrder = weaponOrder;
    ApplySlotOrders();
}

void PlayerAnimation::PlayInSwingOrder(std::string_view name, bool loop) {
    // In this order the axe gets 40, between 31 and 42, so it ranks above seven body parts and
    // below the last two.
    OrderInLayer(swingOrderNumbers, SwingWeaponSlotOrderNumber);
    Play(name, loop);
}

void PlayerAnimation::DoIdleAnimation1() {
    // Here the axe gets -1, below the lowest body part at 0.
    OrderInLayer(idleOrderNumbers, idleWeaponSlotOrderNumber);
    Play("idle1", true);
}
