#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

/// The live pose of one skeleton: bone transforms, each slot's picture, colour and drawing order, and the
/// skin. Poses are built from the setup pose each frame (SetToSetupPose, then the animations, then
/// UpdateWorld); positions are in skeleton space.
class Skeleton {
public:
    /// The live pose of a bone, relative to its parent.
    struct BonePose {
        Vec2 position{};
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        float travel = 0.0f;
    };
    /// What a slot shows this frame.
    struct SlotPose {
        const AttachmentData* attachment = nullptr;  ///< null: nothing drawn
        Color color{};
    };

    /// A pose of `skeletonData` (which must outlive it) in its setup pose with no skin.
    explicit Skeleton(const SkeletonData& skeletonData);

    /// The skeleton's data.
    const SkeletonData& Data() const { return *data; }

    /// Puts bones and slots back in the setup pose (with the skin's pictures and colours).
    void SetToSetupPose();
    /// Computes every bone's skeleton-space transform from the bone poses.
    void UpdateWorld();

    /// Switches the skin by name; false (and nothing changes) when the skeleton has no such skin.
    bool SetSkin(std::string_view name);
    /// The skin's name, empty for none.
    const std::string& SkinName() const { return skinName; }
    /// The picture a slot shows under the current skin (null when hidden).
    const AttachmentData* SkinAttachment(int slot) const;
    /// A slot's named alternative picture, or null.
    const AttachmentData* Alternative(int slot, std::string_view name) const;

    /// Live bone poses (written by animations between SetToSetupPose and UpdateWorld).
    std::vector<BonePose>& Bones() { return bones; }
    /// Live slot poses.
    std::vector<SlotPose>& Slots() { return slots; }
    /// Read-only slot poses.
    const std::vector<SlotPose>& Slots() const { return slots; }
    /// A bone's skeleton-space transform as of the last UpdateWorld.
    const Affine2& BoneWorld(int bone) const { return world[static_cast<std::size_t>(bone)]; }

    /// Pins a bone's setup position (parent space) until cleared; animations still add their offsets.
    void SetBoneSetupPosition(int bone, Vec2 local);
    /// Moves a bone so that its skeleton-space position becomes `point` (as of the last UpdateWorld).
    void SetBoneSkeletonPosition(int bone, Vec2 point);
    /// Gives a slot a drawing order of its own instead of the data's.
    void SetSlotOrder(int slot, int order) { orders[static_cast<std::size_t>(slot)] = order; }
    /// A slot's drawing order.
    int SlotOrder(int slot) const { return orders[static_cast<std::size_t>(slot)]; }
    /// Draws `sprite` instead of the picture of the slot's attachment (empty clears; size and offset stay).
    void SetSlotSprite(int slot, std::string sprite) {
        sprites[static_cast<std::size_t>(slot)] = std::move(sprite);
    }
    /// The sprite drawn for a slot now, empty when nothing is drawn.
    const std::string& SlotSprite(int slot) const;

private:
    const SkeletonData* data;
    std::string skinName;
    const SkinData* skin = nullptr;
    std::vector<BonePose> bones;
    std::vector<std::optional<Vec2>> pinned;
    std::vector<Affine2> world;
    std::vector<SlotPose> slots;
    std::vector<int> orders;
    std::vector<std::string> sprites;
};

}  // namespace engine
