#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(const SkeletonData& data)
    : data_(&data),
      bones_(data.bones.size()),
      pinned(data.bones.size()),
      world(data.bones.size()),
      slots_(data.slots.size()),
      orders(data.slots.size()),
      sprites(data.slots.size()) {
    for (std::size_t i = 0; i < data.slots.size(); ++i) {
        orders[i] = data.slots[i].order;
    }
    SetToSetupPose();
    UpdateWorld();
}

void Skeleton::SetToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i] = {pinned[i].value_or(b.position), b.rotation, b.scale, b.travel};
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = SkinAttachment(static_cast<int>(i));
        slots_[i].color = data_->slots[i].color;
        if (skin_ != nullptr) {
            for (const auto& e : skin_->entries) {
                if (e.slot == static_cast<int>(i) && e.color) {
                    slots_[i].color = *e.color;
                }
            }
        }
    }
}

void Skeleton::UpdateWorld() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        const BonePose& p = bones_[i];
        const Affine2 local = Affine2::FromTrs(p.position, p.rotation, p.scale);
        world[i] = b.parent >= 0 ? world[static_cast<std::size_t>(b.parent)] * local : local;
        if (b.travelFrom >= 0) {
            // A quadratic curve from one bone to the other, its middle pushed sideways by the bend.
            const Affine2& fromW = world[static_cast<std::size_t>(b.travelFrom)];
            const Affine2& toW = world[static_cast<std::size_t>(b.travelTo)];
            const Vec2 from{fromW.tx, fromW.ty};
            const Vec2 to{toW.tx, toW.ty};
            const Vec2 delta = to - from;
            const Vec2 control = (from + to) * 0.5f + Vec2{-delta.y, delta.x} * b.travelBend;
            const float t = p.travel;
            const float u = 1.0f - t;
            const Vec2 at = from * (u * u) + control * (2.0f * u * t) + to * (t * t);
            world[i].tx = at.x + p.position.x - b.position.x;
            world[i].ty = at.y + p.position.y - b.position.y;
        }
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* skin = data_->FindSkin(name);
    if (skin == nullptr) {
        return false;
    }
    skin_ = skin;
    skinName = skin->name;
    return true;
}

const AttachmentData* Skeleton::SkinAttachment(int slot) const {
    const SlotData& s = data_->slots[static_cast<std::size_t>(slot)];
    if (skin_ != nullptr) {
        for (const auto& e : skin_->entries) {
            if (e.slot == slot) {
                if (e.hidden) {
                    return nullptr;
                }
                if (e.attachment) {
                    return &*e.attachment;
                }
            }
        }
    }
    return s.attachment ? &*s.attachment : nullptr;
}

const AttachmentData* Skeleton::Alternative(int slot, std::string_view name) const {
    for (const auto& alt : data_->slots[static_cast<std::size_t>(slot)].alternatives) {
        if (alt.name == name) {
            return &alt.attachment;
        }
    }
    return nullptr;
}

void Skeleton::SetBoneSetupPosition(int bone, Vec2 local) {
    pinned[static_cast<std::size_t>(bone)] = local;
    bones_[static_cast<std::size_t>(bone)].position = local;
}

void Skeleton::SetBoneSkeletonPosition(int bone, Vec2 point) {
    const int parent = data_->bones[static_cast<std::size_t>(bone)].parent;
    const Vec2 local = parent >= 0 ? world[static_cast<std::size_t>(parent)].Inverse().Apply(point) : point;
    SetBoneSetupPosition(bone, local);
    UpdateWorld();
}

const std::string& Skeleton::SlotSprite(int slot) const {
    static const std::string kNone;
    const SlotPose& pose = slots_[static_cast<std::size_t>(slot)];
    if (pose.attachment == nullptr) {
        return kNone;
    }
    const std::string& own = sprites[static_cast<std::size_t>(slot)];
    return own.empty() ? pose.attachment->sprite : own;
}

}  // namespace engine
