/*
 * Turns a skeleton's constant data into a live pose and holds what an instance changes about it. A
 * pose is built in a fixed order: SetToSetupPose writes local bone values and slot looks,
 * animations alter them through Bones() and Slots(), and UpdateWorld derives skeleton-space
 * transforms. Pins, slot orders and replacement sprites sit in vectors of their own, indexed like
 * the data's bones and slots, so they outlast the reset that begins a build.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(const SkeletonData& skeletonData)
    : data(&skeletonData),
      bones(skeletonData.bones.size()),
      pinned(skeletonData.bones.size()),
      world(skeletonData.bones.size()),
      slots(skeletonData.slots.size()),
      orders(skeletonData.slots.size()),
      sprites(skeletonData.slots.size()) {
    // Orders are copied once here and SetToSetupPose leaves them alone, so a later SetSlotOrder
    // lasts.
    for (std::size_t i = 0; i < skeletonData.slots.size(); ++i) {
        orders[i] = skeletonData.slots[i].order;
    }
    SetToSetupPose();
    UpdateWorld();
}

void Skeleton::SetToSetupPose() {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data->bones[i];
        // A pin takes the place of the data's position, while rotation, scale and travel still
        // come from the data.
        bones[i] = {pinned[i].value_or(b.position), b.rotation, b.scale, b.travel};
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].attachment = SkinAttachment(static_cast<int>(i));
        slots[i].color = data->slots[i].color;
        if (skin != nullptr) {
            for (const auto& e : skin->entries) {
                if (e.slot == static_cast<int>(i) && e.color) {
                    slots[i].color = *e.color;
                }
            }
        }
    }
}

void Skeleton::UpdateWorld() {
    // One forward pass is enough because the loader accepts a parent, or the two ends of a travel,
    // only if listed earlier; their world transforms are then final for this pass.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& b = data->bones[i];
        const BonePose& p = bones[i];
        const Affine2 local = Affine2::FromTrs(p.position, p.rotation, p.scale);
        world[i] = b.parent >= 0 ? world[static_cast<std::size_t>(b.parent)] * local : local;
        if (b.travelFrom >= 0) {
            // A quadratic curve from one bone to the other, its middle pushed sideways by the bend.
            const Affine2& fromW = world[static_cast<std::size_t>(b.travelFrom)];
            const Affine2& toW = world[static_cast<std::size_t>(b.travelTo)];
            const Vec2 from{fromW.tx, fromW.ty};
            const Vec2 to{toW.tx, toW.ty};
            const Vec2 delta = to - from;
            // With from (0,0), to (10,0) and bend 0.2, the control point is (5,2). At travel 0.5
            // the bone stands at (5,1), half the sideways push.
            const Vec2 control = (from + to) * 0.5f + Vec2{-delta.y, delta.x} * b.travelBend;
            const float t = p.travel;
            const float u = 1.0f - t;
            const Vec2 at = from * (u * u) + control * (2.0f * u * t) + to * (t * t);
            // Only the translation is replaced, so rotation and scale still follow the parent. The
            // shift from the setup position is added along skeleton axes.
            world[i].tx = at.x + p.position.x - b.position.x;
            world[i].ty = at.y + p.position.y - b.position.y;
        }
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* found = data->FindSkin(name);
    if (found == nullptr) {
        return false;
    }
    skin = found;
    skinName = found->name;
    return true;
}

const AttachmentData* Skeleton::SkinAttachment(int slot) const {
    const SlotData& s = data->slots[static_cast<std::size_t>(slot)];
    if (skin != nullptr) {
        for (const auto& e : skin->entries) {
            if (e.slot == slot) {
                if (e.hidden) {
                    return nullptr;
                }
                // An entry that only recolours has no attachment, so the search falls through to
                // the slot's own picture.
                if (e.attachment) {
                    return &*e.attachment;
                }
            }
        }
    }
    return s.attachment ? &*s.attachment : nullptr;
}

const AttachmentData* Skeleton::Alternative(int slot, std::string_view name) const {
    for (const auto& alt : data->slots[static_cast<std::size_t>(slot)].alternatives) {
        if (alt.name == name) {
            return &alt.attachment;
        }
    }
    return nullptr;
}

void Skeleton::SetBoneSetupPosition(int bone, Vec2 local) {
    pinned[static_cast<std::size_t>(bone)] = local;
    bones[static_cast<std::size_t>(bone)].position = local;
}

void Skeleton::SetBoneSkeletonPosition(int bone, Vec2 point) {
    const int parent = data->bones[static_cast<std::size_t>(bone)].parent;
    // With an unrotated, unscaled parent at (10,0), the point (12,3) becomes the local position
    // (2,3).
    const Vec2 local = parent >= 0 ? world[static_cast<std::size_t>(parent)].Inverse().Apply(point) : point;
    SetBoneSetupPosition(bone, local);
    UpdateWorld();
}

const std::string& Skeleton::SlotSprite(int slot) const {
    static const std::string kNone;
    const SlotPose& pose = slots[static_cast<std::size_t>(slot)];
    // A replacement sprite does not bring back a slot whose attachment is null.
    if (pose.attachment == nullptr) {
        return kNone;
    }
    const std::string& own = sprites[static_cast<std::size_t>(slot)];
    return own.empty() ? pose.attachment->sprite : own;
}

}  // namespace engine
