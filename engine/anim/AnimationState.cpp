/*
 * Plays keyed animations on numbered tracks and writes their values into a skeleton's pose.
 * SetAnimation looks a name up in the current data and fills a track entry. Update then moves each
 * entry's time forward and calls listeners through Deliver and the completion event. Apply samples
 * the key lists at the stored times, lowest track first, and changes no playback state. Listeners
 * may change tracks or data in the middle of Update, so entries are reached by index, and serials
 * and the data epoch reveal that an entry was replaced.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times add up in floats: an event keyed at 0.25 s must fire on the 15th frame at 60 fps,
// not the 16th because fifteen steps summed to 0.2499999.
constexpr double kTimeSlack = 1e-5;
// A frame that spans more loops than this (a stall, a tiny loop) skips the rest of them.
constexpr int kMaxLoopsPerFrame = 64;

// Before the first key a value holds the first key's value; an attachment (holdFirst false) keeps the
// setup pose's picture until its first key.
template <class V, class Lerp>
bool Sample(const std::vector<Key<V>>& keys, float time, V& out, Lerp lerp, bool holdFirst = true) {
    // Returning false leaves `out` untouched, and ApplyTrack then leaves that part of the pose as
    // it was.
    if (keys.empty() || (!holdFirst && time < keys.front().time)) {
        return false;
    }
    if (time <= keys.front().time) {
        out = keys.front().value;
        return true;
    }
    // Finds the first key strictly later than `time`, so a time exactly on a key starts from that
    // key. Both early returns above are needed for `next - 1` to exist. Keys must be sorted by
    // time.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<V>& k) { return t < k.time; });
    if (next == keys.end()) {
        out = keys.back().value;
        return true;
    }
    const Key<V>& k0 = *(next - 1);
    const Key<V>& k1 = *next;
    const float span = k1.time - k0.time;
    // Keys at 1.0 s and 3.0 s sampled at 1.5 s pass a share of 0.25 to the earlier key's curve.
    const float t = span > 0.0f ? ApplyCurve(k0.curve, (time - k0.time) / span) : 1.0f;
    out = lerp(k0.value, k1.value, t);
    return true;
}

float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

bool AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track > 15) {
        LogWarn("anim: track {} is out of range (0..15)", track);
        return false;
    }
    const AnimationData* anim = data != nullptr ? data->FindAnimation(name) : nullptr;
    if (anim == nullptr) {
        // The key joins source and name, so the same missing name is logged again for data from
        // another source.
        const std::string key =
            (data != nullptr ? data->source : std::string("(no skeleton)")) + "#" + std::string(name);
        if (std::find(reportedMissing.begin(), reportedMissing.end(), key) == reportedMissing.end()) {
            reportedMissing.push_back(key);
            LogWarn(R"(anim: {} has no animation "{}"; the current one keeps playing)",
                    data != nullptr ? data->source : std::string("a skeleton without data"), name);
        }
        return false;
    }
    const auto index = static_cast<std::size_t>(track);
    if (tracks.size() <= index) {
        tracks.resize(index + 1);
    }
    TrackEntry& e = tracks[index];
    // Setting the animation that already plays restarts it. Starting `delivered` at -1 lets an
    // event keyed at 0 fire, and the new serial ends any delivery still running for the old entry.
    e = TrackEntry{anim, loop, 0.0, -1.0, false, nextSerial++};
    return true;
}

void AnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<std::size_t>(track) < tracks.size()) {
        // The slot is emptied but not erased, so higher tracks keep their indices even during
        // Update.
        tracks[static_cast<std::size_t>(track)] = TrackEntry{nullptr, false, 0.0, -1.0, false, nextSerial++};
    }
}

void AnimationState::ClearTracks() {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        ClearTrack(static_cast<int>(i));
    }
}

const AnimationState::TrackEntry* AnimationState::Current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks.size()) {
        return nullptr;
    }
    const TrackEntry& e = tracks[static_cast<std::size_t>(track)];
    return e.animation != nullptr ? &e : nullptr;
}

std::string_view AnimationState::CurrentName(int track) const {
    const TrackEntry* e = Current(track);
    // The view points into the animation's own name, so it must not outlive that animation.
    return e != nullptr ? std::string_view(e->animation->name) : std::string_view{};
}

void AnimationState::SetData(const SkeletonData* skeletonData) {
    data = skeletonData;
    // Raised even when the same pointer is set again; a running Update or Deliver sees it and
    // stops before using the old data.
    ++dataEpoch;
    ClearTracks();
}

bool AnimationState::Deliver(std::size_t track, std::uint64_t serial, double from, double to) {
    // Events in (from, to]; from < 0 takes in an event at 0.
    const std::uint64_t epoch = dataEpoch;
    const AnimationData* anim = tracks[track].animation;
    for (const auto& event : anim->events) {
        const double t = event.time;
        // Both ends shift by the same slack, so successive windows meet without overlapping. An
        // event at 0.25 fires when `to` is 0.2499999, and the next window, starting just above
        // 0.2500099, leaves it out.
        if (t > from + kTimeSlack * (from < 0.0 ? 0.0 : 1.0) && t <= to + kTimeSlack) {
            // Copy: a listener may swap the data out from under the reference.
            const std::string name = event.name;
            events.Invoke(name);
            // Checked before the loop touches the event list again, since the listener may have
            // replaced the data that holds it.
            if (dataEpoch != epoch || track >= tracks.size() || tracks[track].serial != serial) {
                return false;
            }
        }
    }
    return true;
}

void AnimationState::Update(float deltaTime) {
    // A negative time scale or delta freezes playback instead of rewinding it.
    const double dt = std::max(0.0, static_cast<double>(deltaTime) * static_cast<double>(timeScale));
    const std::uint64_t epoch = dataEpoch;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (dataEpoch != epoch) {
            return;
        }
        if (tracks[i].animation == nullptr || tracks[i].completed) {
            continue;
        }
        const std::uint64_t serial = tracks[i].serial;
        auto stillHere = [&] {
            return dataEpoch == epoch && i < tracks.size() && tracks[i].serial == serial;
        };
        const double duration = tracks[i].animation->duration;
        double time = tracks[i].time + dt;

        // A looping animation of almost no length is played once here, because its loops would use
        // up no time.
        if (!tracks[i].loop || duration <= kTimeSlack) {
            const bool ended = time + kTimeSlack >= duration;
            time = std::min(time, duration);
            const double from = tracks[i].delivered;
            // Stored before listeners run, so a new entry set by a listener is not overwritten
            // afterwards.
            tracks[i].time = time;
            tracks[i].delivered = time;
            if (ended) {
                tracks[i].completed = true;
            }
            if (!Deliver(i, serial, from, ended ? duration : time)) {
                continue;
            }
            if (ended) {
                const std::string name = tracks[i].animation->name;
                complete.Invoke(name);
            }
            continue;
        }

        for (int loops = 0;; ++loops) {
            if (time + kTimeSlack < duration) {
                const double from = tracks[i].delivered;
                tracks[i].time = time;
                tracks[i].delivered = time;
                Deliver(i, serial, from, time);
                break;
            }
            // The loop ends in this frame: its last events, its completion, then the next loop.
            const double from = tracks[i].delivered;
            // With a duration of 1.0, a time of 0.9 and a step of 0.3, this pass delivers up to
            // 1.0 and completes, then the next pass delivers from the start to 0.2.
            tracks[i].time = 0.0;
            tracks[i].delivered = -1.0;
            // The slack can end a loop slightly early, which would make the remainder negative.
            time = std::max(0.0, time - duration);
            if (!Deliver(i, serial, from, duration)) {
                break;
            }
            const std::string name = tracks[i].animation->name;
            complete.Invoke(name);
            if (!stillHere()) {
                break;
            }
            // Drops the remaining whole loops with their events but keeps the phase: 10.3 s left
            // of a 1 s loop becomes 0.3 s.
            if (loops >= kMaxLoopsPerFrame) {
                time = std::fmod(time, duration);
            }
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const TrackEntry& e : tracks) {
        // A finished animation is still applied, so its last pose holds until the track is set or
        // cleared.
        if (e.animation != nullptr) {
            ApplyTrack(skeleton, *e.animation, static_cast<float>(e.time));
        }
    }
}

void AnimationState::Playheads(std::vector<Playhead>& out) const {
    out.clear();
    for (const TrackEntry& e : tracks) {
        if (e.animation != nullptr) {
            // Only the pointer is saved, so the animation must still exist when the playheads are
            // applied.
            out.push_back({e.animation, static_cast<float>(e.time)});
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton, const std::vector<Playhead>& playheads) {
    for (const Playhead& p : playheads) {
        ApplyTrack(skeleton, *p.animation, p.time);
    }
}

// Translation and alpha build on what the pose already holds, so applying twice without a reset to
// the setup pose would add them up. Bone and slot indices are used unchecked and must fit this
// skeleton.
void AnimationState::ApplyTrack(Skeleton& skeleton, const AnimationData& animation, float time) {
    auto& bones = skeleton.Bones();
    auto& slots = skeleton.Slots();
    const SkeletonData& skeletonData = skeleton.Data();
    for (const BoneTimeline& tl : animation.bones) {
        auto& pose = bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = skeletonData.bones[static_cast<std::size_t>(tl.bone)];
        float r = 0.0f;
        if (Sample(tl.rotate, time, r, LerpF)) {
            // Rotation keys are offsets from the setup pose and scale keys are factors of it:
            // setup 30 with key 15 gives 45.
            pose.rotation = setup.rotation + r;
        }
        Vec2 v;
        if (Sample(tl.translate, time, v, Vec2::Lerp)) {
            pose.position += v;
        }
        if (Sample(tl.scale, time, v, Vec2::Lerp)) {
            pose.scale = {setup.scale.x * v.x, setup.scale.y * v.y};
        }
        float travel = 0.0f;
        if (Sample(tl.travel, time, travel, LerpF)) {
            pose.travel = travel;
        }
    }
    for (const SlotTimeline& tl : animation.slots) {
        auto& pose = slots[static_cast<std::size_t>(tl.slot)];
        std::string name;
        // Names cannot be blended, so the earlier key's name stays until the next key is reached.
        const auto stepped = [](const std::string& a, const std::string&, float) { return a; };
        if (Sample(tl.attachment, time, name, stepped, false)) {
            if (name.empty()) {
                pose.attachment = nullptr;
            } else if (name == "default") {
                pose.attachment = skeleton.SkinAttachment(tl.slot);
            } else {
                pose.attachment = skeleton.Alternative(tl.slot, name);
            }
        }
        Color c;
        if (Sample(tl.color, time, c, Color::Lerp)) {
            pose.color = c;
        }
        float alpha = 1.0f;
        if (Sample(tl.alpha, time, alpha, LerpF)) {
            // Must follow the colour keys, which overwrite alpha: a colour alpha of 0.8 with an
            // alpha key of 0.5 gives 0.4.
            pose.color.a *= alpha;
        }
    }
}

}  // namespace engine
