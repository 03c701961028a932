#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonTickable.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/TextureCache.h"

namespace engine {

class Scene;

/// What SkeletonAnimation (on the stage, a Renderable) and SkeletonGraphic (in screen space, a UI
/// graphic) share, on top of their `Base`: the skeleton's data and pose, the animation state, skin,
/// mirroring, slot orders and pictures, and bone positions.
/// The engine's Animations service ticks it once a frame (after routines and tweens): time advances and
/// events and completions are delivered in that frame. The pose the tick leaves is built only when
/// something reads or draws it, from the tracks as the tick left them, so a skeleton nobody looks at
/// (a headless run draws only its last frame) costs no posing. Names that the data lacks (slots, bones,
/// skins) are logged once and change nothing.
template <class Base>
class SkeletonComponent : public Base, public SkeletonTickable {
public:
    SkeletonComponent() = default;
    /// A component that loads the skeleton at `path` (see SetSkeletonData).
    explicit SkeletonComponent(std::string_view path);
    ~SkeletonComponent() override;
    SkeletonComponent(const SkeletonComponent&) = delete;
    SkeletonComponent& operator=(const SkeletonComponent&) = delete;

    /// Live in the scene (active and enabled): the engine ticks it.
    bool TickLive() const override { return this->IsActiveAndEnabled(); }
    /// Joins the scene's animation list.
    void OnEnable() override;
    /// Leaves the scene's animation list.
    void OnDisable() override;

    /// Uses the skeleton file at a content path, through the shared cache; on failure the reason is
    /// logged, false is returned and the current data stays. Tracks stop, skin and overrides reset.
    bool SetSkeletonData(std::string_view path);
    /// Uses data the caller keeps alive for as long as this component may use it.
    void SetSkeletonData(const SkeletonData& skeletonData);
    /// The skeleton's data, or null before any was set.
    const SkeletonData* Data() const { return data; }
    /// The content path last loaded through SetSkeletonData(path), empty otherwise.
    const std::string& DataPath() const { return dataPath; }
    /// True once skeleton data is set.
    bool HasData() const { return data != nullptr; }

    /// The animation tracks, their events and completions.
    AnimationState& state() { return animationState; }
    /// The animation tracks (read-only).
    const AnimationState& state() const { return animationState; }

    /// Switches the skin ("0", "1", ...); an unknown name is logged once and the skin stays.
    bool SetSkin(std::string_view name);
    /// The current skin's name, empty for none.
    std::string_view SkinName() const;
    /// Mirrors the skeleton left-right about its origin.
    void SetFlipX(bool flip);
    /// True while mirrored.
    bool FlipX() const { return flipX; }

    /// Gives a slot its own drawing order within the skeleton (slots draw by order, then listing order).
    bool SetSlotOrder(std::string_view slot, int order);
    /// A slot's drawing order, or 0 for an unknown slot.
    int SlotOrder(std::string_view slot) const;
    /// Draws `spritePath` for the slot instead of its attachment's picture (empty restores it).
    bool SetSlotAttachment(std::string_view slot, std::string spritePath);
    /// The picture a slot draws now, empty when it draws nothing or is unknown.
    std::string SlotSprite(std::string_view slot) const;
    /// The colour a slot draws with now (before the component's tint); white for an unknown slot.
    Color SlotColor(std::string_view slot) const;

    /// Moves a bone so that it stands at `point` (world units for SkeletonAnimation, screen pixels for
    /// SkeletonGraphic); it stays pinned there while animations add their offsets.
    bool SetBonePosition(std::string_view bone, Vec2 point);
    /// Where a bone stands now (world units or screen pixels, as above); the origin for an unknown bone.
    Vec2 BonePosition(std::string_view bone) const;
    /// Where a bone stands now in skeleton space; the origin for an unknown bone.
    Vec2 BoneSkeletonPosition(std::string_view bone) const;

    /// Multiplies every slot's colour (a challenge tree's tint, a fade).
    Color tint{};

    /// Advances the animations by `deltaTime` seconds (scaled by state().timeScale); the pose follows.
    void Tick(float deltaTime) override;
    /// Rebuilds the pose at the tracks' current times without advancing them.
    void RefreshPose() const;

    /// One slot as it is drawn: picture, colour, size and placement in the component's drawing space.
    struct DrawnSlot {
        int slot = 0;
        const std::string* sprite = nullptr;
        Color color{};
        Vec2 size{};
        Affine2 transform;  ///< unit square centred on the origin -> drawing space
    };
    /// The slots drawn now, in drawing order.
    std::vector<DrawnSlot> DrawnSlots() const;

protected:
    /// Skeleton space -> the component's space (world units, or screen pixels with y up).
    virtual Affine2 SpaceTransform() const = 0;
    /// The drawing-space point of a space-transform result (screen space flips y).
    virtual Vec2 OutputPoint(Vec2 p) const { return p; }
    /// The inverse of OutputPoint.
    virtual Vec2 InputPoint(Vec2 p) const { return p; }
    /// Texture id remembered per slot, so drawing skips the look-up by name.
    struct SlotTexture {
        std::string path;
        TextureId id;
    };
    mutable std::vector<SlotTexture> textures;

private:
    void Report(std::string_view what, std::string_view name) const;
    Affine2 FullTransform() const;
    void EnsurePose() const;

    const SkeletonData* data = nullptr;
    const Scene* listedIn = nullptr;  ///< the scene whose animation list holds it
    std::string dataPath;
    std::unique_ptr<Skeleton> skeleton;
    AnimationState animationState;
    bool flipX = false;
    mutable bool poseDirty = true;  ///< skin or data changed: pose from the tracks as they are now
    /// The last tick's pose is owed: built from its playheads, since the tracks may have moved on
    /// (a new animation set after the tick shows only after the next one).
    mutable bool poseOwed = false;
    std::vector<AnimationState::Playhead> owed;
    mutable std::vector<std::string> reported;
};

}  // namespace engine
