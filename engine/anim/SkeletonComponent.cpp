/*
 * Connects skeleton data, the live pose and the animation tracks for both kinds of component. Tick
 * moves the tracks and stores their playheads without posing; EnsurePose builds that pose when a
 * getter first needs it, while RefreshPose builds from the tracks as they stand. The two mutable
 * flags, poseDirty and poseOwed, tell which of these is due, so a change that affects the pose has
 * to set poseDirty.
 */
#include "engine/anim/SkeletonComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonCache.h"
#include "engine/core/Log.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

template <class Base>
SkeletonComponent<Base>::SkeletonComponent(std::string_view path) {
    SetSkeletonData(path);
}

template <class Base>
SkeletonComponent<Base>::~SkeletonComponent() {
    // OnDisable clears listedIn, so this acts only on a component destroyed while still listed;
    // otherwise the list would keep a dangling pointer.
    if (listedIn != nullptr) {
        Animations::Unregister(*listedIn, *this);
    }
}

template <class Base>
void SkeletonComponent<Base>::OnEnable() {
    // The scene is remembered so that leaving uses the same list that was joined.
    listedIn = &this->node().GetScene();
    Animations::Register(*listedIn, *this);
}

template <class Base>
void SkeletonComponent<Base>::OnDisable() {
    if (listedIn != nullptr) {
        Animations::Unregister(*listedIn, *this);
        listedIn = nullptr;
    }
}

template <class Base>
bool SkeletonComponent<Base>::SetSkeletonData(std::string_view path) {
    auto loaded = SkeletonCache::Shared().Get(path);
    if (!loaded) {
        // The cache has logged the reason once; a second ask for the same broken file stays quiet.
        return false;
    }
    SetSkeletonData(**loaded);
    // Set after the call, because the other overload clears the path.
    dataPath = std::string(path);
    return true;
}

template <class Base>
void SkeletonComponent<Base>::SetSkeletonData(const SkeletonData& skeletonData) {
    data = &skeletonData;
    dataPath.clear();
    // A new Skeleton starts without skin, pins, slot orders or replacement sprites, which is how
    // the old overrides are dropped.
    skeleton = std::make_unique<Skeleton>(skeletonData);
    animationState.SetData(&skeletonData);
    // Drawing indexes this by slot number, so its size must match the new data's slots.
    textures.assign(skeletonData.slots.size(), SlotTexture{});
    poseDirty = true;
}

template <class Base>
void SkeletonComponent<Base>::Report(std::string_view what, std::string_view name) const {
    std::string key = std::string(what) + ":" + std::string(name);
    // The source is part of the key, for example "slot:arm@skeletons/hero.json", so the same
    // missing name is reported again for another skeleton.
    if (data != nullptr) {
        key += "@" + data->source;
    }
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) {
        return;
    }
    reported.push_back(key);
    LogWarn(R"(anim: {} has no {} "{}")",
            data != nullptr ? data->source : std::string("a skeleton without data"), what, name);
}

template <class Base>
bool SkeletonComponent<Base>::SetSkin(std::string_view name) {
    if (!skeleton || !skeleton->SetSkin(name)) {
        Report("skin", name);
        return false;
    }
    // Skin pictures and colours enter the pose in SetToSetupPose, so it has to be built again.
    poseDirty = true;
    return true;
}

template <class Base>
std::string_view SkeletonComponent<Base>::SkinName() const {
    return skeleton ? std::string_view(skeleton->SkinName()) : std::string_view{};
}

template <class Base>
void SkeletonComponent<Base>::SetFlipX(bool flip) {
    // Mirroring is applied in FullTransform, outside the pose, so nothing needs rebuilding.
    flipX = flip;
}

template <class Base>
bool SkeletonComponent<Base>::SetSlotOrder(std::string_view slot, int order) {
    const int index = data != nullptr ? data->FindSlot(slot) : -1;
    if (index < 0) {
        Report("slot", slot);
        return false;
    }
    // The order is looked up when the slots are sorted, so the pose stays valid. A non-negative
    // index also means that data, and with it the skeleton, is set.
    skeleton->SetSlotOrder(index, order);
    return true;
}

template <class Base>
int SkeletonComponent<Base>::SlotOrder(std::string_view slot) const {
    const int index = data != nullptr ? data->FindSlot(slot) : -1;
    return index >= 0 ? skeleton->SlotOrder(index) : 0;
}

template <class Base>
bool SkeletonComponent<Base>::SetSlotAttachment(std::string_view slot, std::string spritePath) {
    const int index = data != nullptr ? data->FindSlot(slot) : -1;
    if (index < 0) {
        Report("slot", slot);
        return false;
    }
    skeleton->SetSlotSprite(index, std::move(spritePath));
    return true;
}

template <class Base>
std::string SkeletonComponent<Base>::SlotSprite(std::string_view slot) const {
    const int index = data != nullptr ? data->FindSlot(slot) : -1;
    if (index < 0) {
        return {};
    }
    EnsurePose();
    return skeleton->SlotSprite(index);
}

template <class Base>
Color SkeletonComponent<Base>::SlotColor(std::string_view slot) const {
    const int index = data != nullptr ? data->FindSlot(slot) : -1;
    if (index < 0) {
        return Color::White();
    }
    EnsurePose();
    return skeleton->Slots()[static_cast<std::size_t>(index)].color;
}

template <class Base>
Affine2 SkeletonComponent<Base>::FullTransform() const {
    Affine2 space = SpaceTransform();
    if (flipX) {
        // The mirror stands on the right, so it acts first: the skeleton point (3,2) becomes
        // (-3,2) and is then placed by the component's transform.
        space = space * Affine2{-1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    }
    return space;
}

template <class Base>
bool SkeletonComponent<Base>::SetBonePosition(std::string_view bone, Vec2 point) {
    const int index = data != nullptr ? data->FindBone(bone) : -1;
    if (index < 0) {
        Report("bone", bone);
        return false;
    }
    // The conversion below goes through the parent bone's world transform, which must be up to
    // date.
    RefreshPose();
    skeleton->SetBoneSkeletonPosition(index, FullTransform().Inverse().Apply(InputPoint(point)));
    // Pinning overwrote the bone's live position and with it the animation's offset; the rebuild
    // adds that offset to the pin.
    poseDirty = true;
    return true;
}

template <class Base>
Vec2 SkeletonComponent<Base>::BoneSkeletonPosition(std::string_view bone) const {
    const int index = data != nullptr ? data->FindBone(bone) : -1;
    if (index < 0) {
        return {};
    }
    EnsurePose();
    const Affine2& w = skeleton->BoneWorld(index);
    return {w.tx, w.ty};
}

template <class Base>
Vec2 SkeletonComponent<Base>::BonePosition(std::string_view bone) const {
    // Checked here as well, since converting the zero answer for an unknown bone would give the
    // component's own origin instead of zero.
    if (data == nullptr || data->FindBone(bone) < 0) {
        return {};
    }
    return OutputPoint(FullTransform().Apply(BoneSkeletonPosition(bone)));
}

template <class Base>
void SkeletonComponent<Base>::Tick(float deltaTime) {
    if (!skeleton) {
        return;
    }
    animationState.Update(deltaTime);
    animationState.Playheads(owed);
    poseOwed = true;
    // The owed build starts from the setup pose too, so it also picks up a pending skin or pin
    // change.
    poseDirty = false;
}

template <class Base>
void SkeletonComponent<Base>::EnsurePose() const {
    // A dirty pose wins over an owed one, and RefreshPose then clears both flags.
    if (poseDirty) {
        RefreshPose();
    } else if (poseOwed) {
        skeleton->SetToSetupPose();
        AnimationState::Apply(*skeleton, owed);
        skeleton->UpdateWorld();
        poseOwed = false;
    }
}

template <class Base>
void SkeletonComponent<Base>::RefreshPose() const {
    if (!skeleton) {
        return;
    }
    skeleton->SetToSetupPose();
    animationState.Apply(*skeleton);
    skeleton->UpdateWorld();
    poseDirty = false;
    poseOwed = false;
}

template <class Base>
std::vector<typename SkeletonComponent<Base>::DrawnSlot> SkeletonComponent<Base>::DrawnSlots() const {
    std::vector<DrawnSlot> out;
    if (!skeleton) {
        return out;
    }
    RefreshPose();
    const Affine2 space = FullTransform();
    const auto& slots = skeleton->Slots();
    out.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& pose = slots[i];
        const std::string& sprite = skeleton->SlotSprite(static_cast<int>(i));
        if (pose.attachment == nullptr || sprite.empty()) {
            continue;
        }
        Color c = pose.color;
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // Written as a negation so that a NaN alpha is dropped as well.
        if (!(c.a > 0.0f)) {
            continue;
        }
        const AttachmentData& a = *pose.attachment;
        const Affine2 local = Affine2::FromTrs(a.offset, a.rotation, {1.0f, 1.0f});
        const int bone = data->slots[i].bone;
        // Read from right to left: attachment offset, bone, component. The sprite pointer refers
        // to a string held by the skeleton or its data, so use the list before changing either.
        out.push_back({static_cast<int>(i), &sprite, c, a.size, space * skeleton->BoneWorld(bone) * local});
    }
    // Slots with equal orders keep their listing order: orders 0, 2, 2, 1 draw slots 0, 3, 1, 2.
    std::stable_sort(out.begin(), out.end(), [this](const DrawnSlot& x, const DrawnSlot& y) {
        return skeleton->SlotOrder(x.slot) < skeleton->SlotOrder(y.slot);
    });
    return out;
}

// The members are defined in this source file, so another Base needs its own instantiation here to
// link.
template class SkeletonComponent<Renderable>;
template class SkeletonComponent<UiGraphic>;

}  // namespace engine
