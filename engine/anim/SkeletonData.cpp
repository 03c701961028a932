/*
 * Reads skeleton JSON into plain data in which bones and slots are referred to by index. LoadFile
 * gets the text, ParseText turns it into JSON, and Parse reads bones, slots, skins and animations
 * in that order, because the later steps look up names stored by the earlier ones. The steps share
 * one Reader that remembers the first fault, and Parse returns the data only if there was none.
 * ApplyCurve is separate: it shapes the progress between two keys.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// Collects the first fault with the place it was found ("animations.swing1.bones.arm.rotate[2].time").
class Reader {
public:
    explicit Reader(std::string sourceName) : source(std::move(sourceName)) {}

    bool Failed() const { return !error.empty(); }
    std::string Error() const { return fmt::format("{}: {}", source, error); }

    // Only the first fault is kept. Reading goes on for a while with fallback values, so later
    // faults may be mere results of the first one.
    void Fail(const std::string& where, const std::string& what) {
        if (error.empty()) {
            error = where.empty() ? what : fmt::format("{}: {}", where, what);
        }
    }

    // A missing or null value quietly gives the fallback; a wrong type or range gives it too, but
    // records a fault. Callers can therefore use the result at once and check Failed() later.
    float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            return fallback;
        }
        if (!it->is_number()) {
            Fail(where, fmt::format("\"{}\" must be a number", key));
            return fallback;
        }
        const double v = it->get<double>();
        // Checked as a double, before narrowing to float. The limit also keeps a number that is
        // later cast to int, such as a slot's order, within range.
        if (!std::isfinite(v) || std::fabs(v) > 1e7) {
            Fail(where, fmt::format("\"{}\" is out of range", key));
            return fallback;
        }
        return static_cast<float>(v);
    }

    // Being required concerns a missing or null value only: an empty text counts as present. The
    // result is empty on a fault too, so Failed() is what tells the cases apart.
    std::string Text(const Json& obj, const char* key, const std::string& where, bool required) {
        const auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            if (required) {
                Fail(where, fmt::format("\"{}\" is missing", key));
            }
            return {};
        }
        if (!it->is_string()) {
            Fail(where, fmt::format("\"{}\" must be text", key));
            return {};
        }
        return it->get<std::string>();
    }

    // No value means either that the key is absent or that it is faulty, and only the second is
    // recorded. Callers can thus apply a default with value_or and still have a bad colour refuse
    // the file.
    std::optional<Color> ColorValue(const Json& obj, const char* key, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            return std::nullopt;
        }
        if (!it->is_string()) {
            Fail(where, fmt::format(R"("{}" must be a colour text like "#ff8800")", key));
            return std::nullopt;
        }
        auto color = Color::FromHex(it->get<std::string>());
        if (!color) {
            Fail(where, fmt::format(R"("{}" is not a colour: "{}")", key, it->get<std::string>()));
        }
        return color;
    }

    CurveType Curve(const Json& obj, const std::string& where) {
        const std::string name = Text(obj, "curve", where, false);
        // A key without a curve moves linearly; an unknown name is a fault rather than a silent
        // linear.
        if (name.empty() || name == "linear") {
            return CurveType::Linear;
        }
        if (name == "stepped") {
            return CurveType::Stepped;
        }
        if (name == "ease") {
            return CurveType::Ease;
        }
        if (name == "easeIn") {
            return CurveType::EaseIn;
        }
        if (name == "easeOut") {
            return CurveType::EaseOut;
        }
        Fail(where, fmt::format("unknown curve \"{}\" (linear, stepped, ease, easeIn, easeOut)", name));
        return CurveType::Linear;
    }

    bool RequireObject(const Json& value, const std::string& where) {
        if (!value.is_object()) {
            Fail(where, "must be an object");
            return false;
        }
        return true;
    }

    bool RequireArray(const Json& value, const std::string& where) {
        if (!value.is_array()) {
            Fail(where, "must be a list");
            return false;
        }
        return true;
    }

private:
    std::string source;
    std::string error;
};

AttachmentData ReadAttachment(Reader& r, const Json& obj, const AttachmentData& base,
                              const std::string& where, bool spriteRequired) {
    // Starts as a copy of the base, and fields the JSON leaves out keep the base's values. On a 40
    // by 60 base, an object holding only "width": 50 gives 50 by 60 with the same sprite, offset
    // and rotation.
    AttachmentData a = base;
    if (!r.RequireObject(obj, where)) {
        return a;
    }
    const std::string sprite = r.Text(obj, "sprite", where, spriteRequired);
    // An empty sprite text does not blank the picture; the base's sprite stays.
    if (!sprite.empty()) {
        a.sprite = sprite;
    }
    a.size.x = r.Number(obj, "width", base.size.x, where);
    a.size.y = r.Number(obj, "height", base.size.y, where);
    a.offset.x = r.Number(obj, "x", base.offset.x, where);
    a.offset.y = r.Number(obj, "y", base.offset.y, where);
    a.rotation = r.Number(obj, "rotation", base.rotation, where);
    return a;
}

// Reads one channel's keys in time order, leaving the value itself to readValue, which gets the
// key object and its place for messages. After a fault the list may be cut short, which does no
// harm because Parse then discards the data.
template <class V, class F>
std::vector<Key<V>> ReadKeys(Reader& r, const Json& list, float duration, const std::string& where,
                             F readValue) {
    std::vector<Key<V>> keys;
    if (!r.RequireArray(list, where)) {
        return keys;
    }
    for (std::size_t i = 0; i < list.size() && !r.Failed(); ++i) {
        const std::string at = fmt::format("{}[{}]", where, i);
        const Json& k = list[i];
        if (!r.RequireObject(k, at)) {
            break;
        }
        Key<V> key;
        key.time = r.Number(k, "time", 0.0f, at);
        // The small tolerance lets through times that differ from the duration by rounding: with a
        // duration of 1, a key at 1.00005 passes and one at 1.001 is refused.
        if (key.time < 0.0f || key.time > duration + 1e-4f) {
            r.Fail(at, fmt::format("time {} lies outside the animation (0..{})", key.time, duration));
        }
        // Equal times are allowed, so two keys may share one moment.
        if (!keys.empty() && key.time < keys.back().time) {
            r.Fail(at, "keys must be in time order");
        }
        key.curve = r.Curve(k, at);
        key.value = readValue(k, at);
        keys.push_back(std::move(key));
    }
    return keys;
}

// Finds the latest key or event time, used as the duration when the file gives none: a last rotate
// key at 0.6 and an event at 0.8 give 0.8, and no keys give 0. It runs before the animation's
// contents are checked, so it steps over malformed parts without a message and leaves it to
// ReadAnimation to report them.
float MaxKeyTime(const Json& anim) {
    float latest = 0.0f;
    auto scan = [&](const Json& group) {
        if (!group.is_object()) {
            return;
        }
        for (const auto& [name, channels] : group.items()) {
            if (!channels.is_object()) {
                continue;
            }
            for (const auto& [channel, keys] : channels.items()) {
                if (!keys.is_array()) {
                    continue;
                }
                for (const auto& k : keys) {
                    if (k.is_object() && k.contains("time") && k["time"].is_number()) {
                        latest = std::max(latest, k["time"].get<float>());
                    }
                }
            }
        }
    };
    // The const operator[] of the JSON library must not be asked for a missing key, hence the
    // contains() check first.
    if (anim.contains("bones")) {
        scan(anim["bones"]);
    }
    if (anim.contains("slots")) {
        scan(anim["slots"]);
    }
    if (anim.contains("events") && anim["events"].is_array()) {
        for (const auto& e : anim["events"]) {
            if (e.is_object() && e.contains("time") && e["time"].is_number()) {
                latest = std::max(latest, e["time"].get<float>());
            }
        }
    }
    return latest;
}

// Bones are appended one by one and names are looked up among those already stored. This gives the
// order UpdateWorld depends on: parents and travel ends have lower indices than the bones using
// them, which also rules out cycles.
void ReadBones(Reader& r, const Json& json, SkeletonData& data) {
    const auto it = json.find("bones");
    if (it == json.end()) {
        r.Fail("", "\"bones\" is missing");
        return;
    }
    // For a value that is not a list both faults are raised, but "must be a list" came first and
    // is the one kept. The emptiness test is then not reached.
    if (!r.RequireArray(*it, "bones") || it->empty()) {
        r.Fail("bones", "needs at least one bone");
        return;
    }
    for (std::size_t i = 0; i < it->size() && !r.Failed(); ++i) {
        const Json& b = (*it)[i];
        std::string where = fmt::format("bones[{}]", i);
        if (!r.RequireObject(b, where)) {
            return;
        }
        BoneData bone;
        bone.name = r.Text(b, "name", where, true);
        if (r.Failed()) {
            return;
        }
        where = fmt::format("bones[{}] \"{}\"", i, bone.name);
        // The bone itself is not stored yet, so a match can only be an earlier one.
        if (data.FindBone(bone.name) >= 0) {
            r.Fail(where, "a bone of that name is listed twice");
            return;
        }
        const std::string parent = r.Text(b, "parent", where, false);
        if (!parent.empty()) {
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) {
                r.Fail(where, fmt::format("parent \"{}\" is not listed before it", parent));
                return;
            }
        }
        bone.position = {r.Number(b, "x", 0.0f, where), r.Number(b, "y", 0.0f, where)};
        bone.rotation = r.Number(b, "rotation", 0.0f, where);
        bone.scale = {r.Number(b, "scaleX", 1.0f, where), r.Number(b, "scaleY", 1.0f, where)};
        // Without this block travelFrom keeps the default from BoneData, and UpdateWorld takes the
        // travel path only for an index of 0 or more.
        if (const auto t = b.find("travel"); t != b.end()) {
            const std::string tw = where + ".travel";
            if (!r.RequireObject(*t, tw)) {
                return;
            }
            const std::string from = r.Text(*t, "from", tw, true);
            const std::string to = r.Text(*t, "to", tw, true);
            bone.travelFrom = data.FindBone(from);
            bone.travelTo = data.FindBone(to);
            // When "from" or "to" is absent, that fault is already recorded and the lookup result
            // says nothing new.
            if (!r.Failed() && (bone.travelFrom < 0 || bone.travelTo < 0)) {
                r.Fail(tw, R"("from" and "to" must name bones listed before it)");
                return;
            }
            bone.travelBend = r.Number(*t, "bend", 0.0f, tw);
            bone.travel = r.Number(*t, "value", 0.0f, tw);
        }
        // Stored last, so a bone cannot name itself as its parent or as an end of its travel.
        data.bones.push_back(std::move(bone));
    }
}

void ReadSlots(Reader& r, const Json& json, SkeletonData& data) {
    const auto it = json.find("slots");
    if (it == json.end()) {
        return;  // a skeleton of bones only is allowed
    }
    if (!r.RequireArray(*it, "slots")) {
        return;
    }
    for (std::size_t i = 0; i < it->size() && !r.Failed(); ++i) {
        const Json& s = (*it)[i];
        std::string where = fmt::format("slots[{}]", i);
        if (!r.RequireObject(s, where)) {
            return;
        }
        SlotData slot;
        slot.name = r.Text(s, "name", where, true);
        if (r.Failed()) {
            return;
        }
        where = fmt::format("slots[{}] \"{}\"", i, slot.name);
        if (data.FindSlot(slot.name) >= 0) {
            r.Fail(where, "a slot of that name is listed twice");
            return;
        }
        const std::string bone = r.Text(s, "bone", where, true);
        slot.bone = data.FindBone(bone);
        if (!r.Failed() && slot.bone < 0) {
            r.Fail(where, fmt::format("unknown bone \"{}\"", bone));
            return;
        }
        // The default is the listing index, so slots without orders draw as listed. Of three slots
        // where only the second sets an order, 5, the orders are 0, 5, 2 and the second draws on
        // top. Fractions are cut off by the cast.
        slot.order = static_cast<int>(r.Number(s, "order", static_cast<float>(i), where));
        slot.color = r.ColorValue(s, "color", where).value_or(Color::White());
        // Read before the alternatives, which take this attachment as their base. A null here
        // counts as no attachment.
        if (const auto a = s.find("attachment"); a != s.end() && !a->is_null()) {
            slot.attachment = ReadAttachment(r, *a, {}, where + ".attachment", true);
        }
        if (const auto alts = s.find("attachments"); alts != s.end()) {
            if (!r.RequireObject(*alts, where + ".attachments")) {
                return;
            }
            for (const auto& [name, a] : alts->items()) {
                // An alternative may give just what differs from the slot's attachment. Its sprite
                // is not required, so without one to inherit it stays empty and DrawnSlots skips
                // the slot.
                slot.alternatives.push_back(
                    {name, ReadAttachment(r, a, slot.attachment.value_or(AttachmentData{}),
                                          fmt::format("{}.attachments.{}", where, name), false)});
            }
        }
        data.slots.push_back(std::move(slot));
    }
}

void ReadSkins(Reader& r, const Json& json, SkeletonData& data) {
    const auto it = json.find("skins");
    if (it == json.end()) {
        return;
    }
    if (!r.RequireObject(*it, "skins")) {
        return;
    }
    // The JSON library keeps object members sorted by key, so skins are stored in name order, not
    // in file order. The same holds for the slots within a skin and for animations.
    for (const auto& [skinName, slots] : it->items()) {
        const std::string where = fmt::format("skins.{}", skinName);
        if (!r.RequireObject(slots, where)) {
            return;
        }
        SkinData skin;
        skin.name = skinName;
        for (const auto& [slotName, value] : slots.items()) {
            const std::string at = fmt::format("{}.{}", where, slotName);
            SkinData::Entry entry;
            entry.slot = data.FindSlot(slotName);
            if (entry.slot < 0) {
                r.Fail(at, "unknown slot");
                return;
            }
            const SlotData& slot = data.slots[static_cast<std::size_t>(entry.slot)];
            // Null hides the slot under this skin, whereas a slot that the skin does not mention
            // keeps its own look.
            if (value.is_null()) {
                entry.hidden = true;
            } else {
                if (!r.RequireObject(value, at)) {
                    return;
                }
                entry.color = r.ColorValue(value, "color", at);
                // With none of these keys the attachment stays unset, and SkinAttachment falls
                // back to the slot's own. This also lets a skin recolour a slot that has no
                // picture without being asked for a sprite.
                const bool changesPicture = value.contains("sprite") || value.contains("width") ||
                                            value.contains("height") || value.contains("x") ||
                                            value.contains("y") || value.contains("rotation");
                if (changesPicture) {
                    // The sprite is required just when the slot has no attachment to take it from.
                    entry.attachment = ReadAttachment(r, value, slot.attachment.value_or(AttachmentData{}),
                                                      at, !slot.attachment.has_value());
                }
            }
            skin.entries.push_back(std::move(entry));
        }
        data.skins.push_back(std::move(skin));
    }
}

void ReadAnimation(Reader& r, const std::string& name, const Json& a, SkeletonData& data) {
    const std::string where = fmt::format("animations.{}", name);
    if (!r.RequireObject(a, where)) {
        return;
    }
    AnimationData anim;
    anim.name = name;
    // The fallback is worked out even if the file states a duration. A stated one may be longer
    // than the last key, but not shorter beyond the tolerance, or ReadKeys refuses the late keys.
    anim.duration = r.Number(a, "duration", MaxKeyTime(a), where);
    if (anim.duration < 0.0f) {
        r.Fail(where, "\"duration\" must not be negative");
        return;
    }
    if (const auto bones = a.find("bones"); bones != a.end()) {
        if (!r.RequireObject(*bones, where + ".bones")) {
            return;
        }
        for (const auto& [boneName, channels] : bones->items()) {
            const std::string at = fmt::format("{}.bones.{}", where, boneName);
            BoneTimeline tl;
            tl.bone = data.FindBone(boneName);
            if (tl.bone < 0) {
                r.Fail(at, "unknown bone");
                return;
            }
            if (!r.RequireObject(channels, at)) {
                return;
            }
            for (const auto& [channel, keys] : channels.items()) {
                const std::string ct = fmt::format("{}.{}", at, channel);
                // Builds a reader for two-axis keys whose missing axis means no change, which is 0
                // for an offset and 1 for a scale: {"y": 4} reads as (0,4) for translate, {"x":
                // 1.5} as (1.5,1) for scale.
                auto vec = [&](float fallback) {
                    return [&r, fallback](const Json& k, const std::string& w) {
                        return Vec2{r.Number(k, "x", fallback, w), r.Number(k, "y", fallback, w)};
                    };
                };
                auto num = [&r](const Json& k, const std::string& w) {
                    return r.Number(k, "value", 0.0f, w);
                };
                if (channel == "rotate") {
                    tl.rotate = ReadKeys<float>(r, keys, anim.duration, ct, num);
                } else if (channel == "translate") {
                    tl.translate = ReadKeys<Vec2>(r, keys, anim.duration, ct, vec(0.0f));
                } else if (channel == "scale") {
                    tl.scale = ReadKeys<Vec2>(r, keys, anim.duration, ct, vec(1.0f));
                } else if (channel == "travel") {
                    // UpdateWorld ignores the travel value of a bone without a travel path, so
                    // such keys would have no effect; they are refused instead.
                    if (data.bones[static_cast<std::size_t>(tl.bone)].travelFrom < 0) {
                        r.Fail(ct, "the bone has no \"travel\" set-up");
                        return;
                    }
                    tl.travel = ReadKeys<float>(r, keys, anim.duration, ct, num);
                } else {
                    r.Fail(ct, "unknown channel (rotate, translate, scale, travel)");
                    return;
                }
            }
            anim.bones.push_back(std::move(tl));
        }
    }
    if (const auto slots = a.find("slots"); slots != a.end()) {
        if (!r.RequireObject(*slots, where + ".slots")) {
            return;
        }
        for (const auto& [slotName, channels] : slots->items()) {
            const std::string at = fmt::format("{}.slots.{}", where, slotName);
            SlotTimeline tl;
            tl.slot = data.FindSlot(slotName);
            if (tl.slot < 0) {
                r.Fail(at, "unknown slot");
                return;
            }
            if (!r.RequireObject(channels, at)) {
                return;
            }
            const SlotData& slot = data.slots[static_cast<std::size_t>(tl.slot)];
            for (const auto& [channel, keys] : channels.items()) {
                const std::string ct = fmt::format("{}.{}", at, channel);
                if (channel == "attachment") {
                    tl.attachment = ReadKeys<std::string>(
                        r, keys, anim.duration, ct, [&r, &slot](const Json& k, const std::string& w) {
                            std::string n = r.Text(k, "name", w, false);
                            // Empty text, which is also what a missing name yields, and "default"
                            // pass without being alternatives. Other names must be listed by the
                            // slot, since Alternative answers an unknown one with null.
                            const bool known =
                                n.empty() || n == "default" ||
                                std::any_of(slot.alternatives.begin(), slot.alternatives.end(),
                                            [&](const NamedAttachment& x) { return x.name == n; });
                            if (!known) {
                                r.Fail(w, fmt::format("slot has no attachment \"{}\"", n));
                            }
                            return n;
                        });
                    // Names cannot be blended, so the curve given in the file is overridden.
                    // Curve() has still checked it, and a misspelt one fails the load.
                    for (auto& k : tl.attachment) {
                        k.curve = CurveType::Stepped;
                    }
                } else if (channel == "color") {
                    tl.color = ReadKeys<Color>(
                        r, keys, anim.duration, ct, [&r](const Json& k, const std::string& w) {
                            // A key without a value means white, as a key without an alpha value
                            // means 1.
                            return r.ColorValue(k, "value", w).value_or(Color::White());
                        });
                } else if (channel == "alpha") {
                    tl.alpha = ReadKeys<float>(
                        r, keys, anim.duration, ct,
                        [&r](const Json& k, const std::string& w) { return r.Number(k, "value", 1.0f, w); });
                } else {
                    r.Fail(ct, "unknown channel (attachment, color, alpha)");
                    return;
                }
            }
            anim.slots.push_back(std::move(tl));
        }
    }
    if (const auto events = a.find("events"); events != a.end()) {
        if (!r.RequireArray(*events, where + ".events")) {
            return;
        }
        for (std::size_t i = 0; i < events->size() && !r.Failed(); ++i) {
            const std::string at = fmt::format("{}.events[{}]", where, i);
            const Json& e = (*events)[i];
            if (!r.RequireObject(e, at)) {
                return;
            }
            EventKey key;
            key.name = r.Text(e, "name", at, true);
            key.time = r.Number(e, "time", 0.0f, at);
            if (key.time < 0.0f || key.time > anim.duration + 1e-4f) {
                r.Fail(at,
                       fmt::format("time {} lies outside the animation (0..{})", key.time, anim.duration));
            }
            // Pulls a time that passed by the tolerance back to the end, so no stored event lies
            // beyond the duration: 1.00005 in a one-second animation becomes 1.
            key.time = std::min(key.time, anim.duration);
            anim.events.push_back(std::move(key));
        }
        // Unlike channel keys, events may be listed out of order. The stable sort keeps the file's
        // order for events at the same time.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    }
    data.animations.push_back(std::move(anim));
}

}  // namespace

bool AnimationData::HasEvent(std::string_view eventName) const {
    return std::any_of(events.begin(), events.end(), [&](const EventKey& e) { return e.name == eventName; });
}

// A linear search giving the first match, or -1. The loader also calls it on half-filled data,
// where it sees the bones stored so far; ReadBones relies on that for its ordering rule.
int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer leads into the skins vector, so it holds only while that vector is neither changed
// nor destroyed. Skeleton keeps such a pointer as its current skin.
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (const auto& skin : skins) {
        if (skin.name == name) {
            return &skin;
        }
    }
    return nullptr;
}

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& anim : animations) {
        if (anim.name == name) {
            return &anim;
        }
    }
    return nullptr;
}

tl::expected<SkeletonData, std::string> SkeletonData::Parse(const nlohmann::json& json, std::string source) {
    // The Reader takes a copy of the source name before the next lines move it into the data.
    Reader r(source);
    SkeletonData data;
    data.source = std::move(source);
    if (!json.is_object()) {
        return tl::unexpected(fmt::format("{}: a skeleton file holds one JSON object", data.source));
    }
    ReadBones(r, json, data);
    // Each step needs complete results from the one before; going on after a fault would look up
    // names in lists that were cut short.
    if (!r.Failed()) {
        ReadSlots(r, json, data);
    }
    if (!r.Failed()) {
        ReadSkins(r, json, data);
    }
    if (!r.Failed()) {
        if (const auto anims = json.find("animations"); anims != json.end()) {
            if (r.RequireObject(*anims, "animations")) {
                for (const auto& [name, a] : anims->items()) {
                    ReadAnimation(r, name, a, data);
                    if (r.Failed()) {
                        break;
                    }
                }
            }
        }
    }
    if (r.Failed()) {
        return tl::unexpected(r.Error());
    }
    return data;
}

tl::expected<SkeletonData, std::string> SkeletonData::ParseText(std::string_view text, std::string source) {
    // The last argument turns exceptions off: broken text gives a discarded value, which is tested
    // next.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        return tl::unexpected(fmt::format("{}: not valid JSON", source));
    }
    return Parse(json, std::move(source));
}

tl::expected<SkeletonData, std::string> SkeletonData::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return tl::unexpected(fmt::format("{}: cannot open the skeleton file", path.string()));
    }
    std::ostringstream text;
    // For an empty file this inserts nothing and sets the stream's fail state, so tellp() below
    // gives -1. That passes the size test, and the empty text is then reported as not valid JSON.
    text << in.rdbuf();
    constexpr std::size_t kMaxBytes = 4u << 20;  // a skeleton is a few kilobytes; refuse runaway files
    if (text.tellp() > static_cast<std::streamoff>(kMaxBytes)) {
        return tl::unexpected(fmt::format("{}: over 4 MiB, not read", path.string()));
    }
    return ParseText(text.str(), path.string());
}

// Maps progress t between two keys to a shaped progress, with t outside 0..1 clamped first. At t =
// 0.25 the results are 0.25 for Linear, 0 for Stepped, about 0.146 for Ease, 0.076 for EaseIn and
// 0.383 for EaseOut.
float ApplyCurve(CurveType curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (curve) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            // Stays 0 even at t = 1, so a caller mixing two keys by the result remains on the
            // first one.
            return 0.0f;
        case CurveType::Ease:
            return 0.5f - 0.5f * std::cos(pi * t);
        case CurveType::EaseIn:
            return 1.0f - std::cos(0.5f * pi * t);
        case CurveType::EaseOut:
            return std::sin(0.5f * pi * t);
    }
    // Reached only for a value outside the enumeration, which is treated as linear.
    return t;
}

}  // namespace engine
