#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include <tl/expected.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

/// How a keyed value moves from one key to the next.
enum class CurveType { Linear, Stepped, Ease, EaseIn, EaseOut };

/// A sprite drawn on a bone: the picture, its size in skeleton units, and its offset and rotation
/// relative to the bone; the sprite's centre sits at the offset.
struct AttachmentData {
    std::string sprite;
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};
    float rotation = 0.0f;  ///< degrees, counter-clockwise
};

/// One bone of the setup pose. Bones are listed parents first.
struct BoneData {
    std::string name;
    int parent = -1;  ///< index of the parent bone, -1 for a root
    Vec2 position{};
    float rotation = 0.0f;  ///< degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
    /// A travelling bone rides a curve from bone `travelFrom` to bone `travelTo` (both earlier in the list)
    /// at the keyed progress 0..1, bowed sideways by `travelBend` times the distance; -1 when it does not.
    int travelFrom = -1;
    int travelTo = -1;
    float travelBend = 0.0f;
    float travel = 0.0f;  ///< progress of the setup pose
};

/// A named alternative picture of a slot, chosen by attachment keys.
struct NamedAttachment {
    std::string name;
    AttachmentData attachment;
};

/// One drawn part: a bone, the attachment of the setup pose (none when hidden), its colour and its
/// drawing order (higher draws later).
struct SlotData {
    std::string name;
    int bone = 0;
    std::optional<AttachmentData> attachment;
    std::vector<NamedAttachment> alternatives;
    Color color{};
    int order = 0;
};

/// A skin: per-slot replacements of the default attachment and colour.
struct SkinData {
    struct Entry {
        int slot = 0;
        std::optional<AttachmentData> attachment;  ///< the new default picture (unset: the slot's own)
        bool hidden = false;                       ///< the slot shows nothing in this skin
        std::optional<Color> color;                ///< the new colour (unset: the slot's own)
    };
    std::string name;
    std::vector<Entry> entries;
};

/// A keyed value at a time; `curve` leads to the next key.
template <class V>
struct Key {
    float time = 0.0f;
    V value{};
    CurveType curve = CurveType::Linear;
};

/// The keys of one bone in one animation. Rotation adds to the setup pose, translation adds to it,
/// scale multiplies it, travel replaces it.
struct BoneTimeline {
    int bone = 0;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vec2>> translate;
    std::vector<Key<Vec2>> scale;
    std::vector<Key<float>> travel;
};

/// The keys of one slot in one animation. Attachment keys name an alternative ("" hides the slot,
/// "default" shows the skin's picture) and always step; colour replaces, alpha multiplies.
struct SlotTimeline {
    int slot = 0;
    std::vector<Key<std::string>> attachment;
    std::vector<Key<Color>> color;
    std::vector<Key<float>> alpha;
};

/// A named event at a time of an animation.
struct EventKey {
    float time = 0.0f;
    std::string name;
};

/// A named animation: its length, keys and events (sorted by time).
struct AnimationData {
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;

    /// True if an event of that name is keyed.
    bool HasEvent(std::string_view eventName) const;
};

/// A whole skeleton as loaded from a content file: bones, slots, skins and animations. Immutable once
/// loaded; the runtime pose lives in Skeleton.
struct SkeletonData {
    std::string source;  ///< the file (or name) it came from, for log lines
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;

    /// Index of a bone by name, or -1.
    int FindBone(std::string_view name) const;
    /// Index of a slot by name, or -1.
    int FindSlot(std::string_view name) const;
    /// A skin by name, or null.
    const SkinData* FindSkin(std::string_view name) const;
    /// An animation by name, or null.
    const AnimationData* FindAnimation(std::string_view name) const;

    /// Reads skeleton JSON; the error names `source` and the place of the fault.
    static tl::expected<SkeletonData, std::string> Parse(const nlohmann::json& json, std::string source);
    /// Reads skeleton JSON text.
    static tl::expected<SkeletonData, std::string> ParseText(std::string_view text, std::string source);
    /// Reads a skeleton file.
    static tl::expected<SkeletonData, std::string> LoadFile(const std::filesystem::path& path);
};

/// Progress 0..1 through a curve (stepped stays 0 until the next key).
float ApplyCurve(CurveType curve, float t);

}  // namespace engine
