#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class Skeleton;

/// The animations playing on a skeleton, one per track (track 0 first; higher tracks key over lower
/// ones). Update advances time and delivers, in time order, every event whose time the frame passed,
/// then the completion of an animation that reached its end: once for a non-looping animation (an event
/// exactly at its end fires once), at every loop end for a looping one (its events come again each loop).
/// Listeners may switch animations: the replaced animation delivers nothing more.
class AnimationState {
public:
    /// One playing animation.
    struct TrackEntry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        double time = 0.0;  ///< position within the current loop (a finished once animation rests at its end)
        double delivered = -1.0;   ///< events up to this time of the current loop are delivered (-1: none)
        bool completed = false;    ///< a non-looping animation reached its end
        std::uint64_t serial = 0;  ///< changes whenever the track is set
    };

    /// Plays animation `name` on `track` from its start; an unknown name is logged once and the track
    /// keeps what it plays. Returns false for an unknown name or when no data is set.
    bool SetAnimation(int track, std::string_view name, bool loop);
    /// Stops the track (the pose returns to the setup pose where it keyed).
    void ClearTrack(int track);
    /// Stops every track.
    void ClearTracks();
    /// The animation on a track, or null.
    const TrackEntry* Current(int track) const;
    /// The name of the animation on a track, empty when none.
    std::string_view CurrentName(int track = 0) const;

    /// Uses other skeleton data: every track stops.
    void SetData(const SkeletonData* skeletonData);
    /// Advances every track by `deltaTime` seconds times the time scale and delivers events and completions.
    void Update(float deltaTime);
    /// Writes the tracks' keyed values into the skeleton's pose (call after SetToSetupPose).
    void Apply(Skeleton& skeleton) const;

    /// Where one track stands: all that Apply keys from it.
    struct Playhead {
        const AnimationData* animation = nullptr;
        float time = 0.0f;
    };
    /// The tracks' animations and times now, into `out` (its storage is reused).
    void Playheads(std::vector<Playhead>& out) const;
    /// Writes the keyed values of saved playheads into the skeleton's pose, as Apply did when they were
    /// taken.
    static void Apply(Skeleton& skeleton, const std::vector<Playhead>& playheads);

    /// Speed factor of all tracks (1 = as keyed, 0 = frozen).
    float timeScale = 1.0f;
    /// An event of a playing animation was reached; the argument is the event's name.
    Event<const std::string&> events;
    /// An animation reached its end (each loop end for a looping one); the argument is its name.
    Event<const std::string&> complete;

private:
    static void ApplyTrack(Skeleton& skeleton, const AnimationData& animation, float time);
    bool Deliver(std::size_t track, std::uint64_t serial, double from, double to);

    const SkeletonData* data = nullptr;
    std::vector<TrackEntry> tracks;
    std::vector<std::string> reportedMissing;
    std::uint64_t nextSerial = 1;
    std::uint64_t dataEpoch = 0;
};

}  // namespace engine
