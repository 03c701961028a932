#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

class FrameClock;

/// One playing sound; a handle to a voice that has ended or was stopped is recognised by its generation.
struct VoiceHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 never names a voice
};

/// A sound started, as the play log keeps it.
struct PlayRecord {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    double startTime = 0.0;  ///< Now() when it started, in seconds
};

/// A voice that is playing now.
struct VoiceState {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    double time = 0.0;  ///< seconds played (wraps for looping voices)
};

/// The sound system: the mixer device, or a silent backend that keeps exactly the same state, so
/// headless runs and tests can ask what plays. Pitch is the playback rate (0..3): a voice's time runs
/// that much faster; on the device a voice whose pitch is not 1 plays through a resampler.
class Audio {
public:
    /// Opens the sound device; with `playSilently`, or when the device does not open, the silent backend.
    static std::unique_ptr<Audio> Create(bool playSilently);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when nothing reaches a speaker (headless, or the device failed to open).
    bool IsSilent() const { return silent; }

    /// Folder that relative clip paths are taken from (the content folder); empty for the working folder.
    void SetRoot(std::string folder) { root = std::move(folder); }
    /// Loads an OGG or WAV clip once; later calls with the same path give the same clip.
    tl::expected<const AudioClip*, std::string> LoadClip(const std::string& path);
    /// Makes a clip with no sound of the given length, for content that has no file yet and for tests.
    const AudioClip& MakeSilentClip(const std::string& name, double length);

    /// Starts the clip; a non-looping voice ends by itself after the clip's length.
    VoiceHandle Play(const AudioClip& clip, float volume, float pitch, bool loop);
    /// Stops the voice; nothing for a voice that has already ended.
    void Stop(VoiceHandle voice);
    /// True while the voice plays.
    bool IsPlaying(VoiceHandle voice) const;
    /// Seconds the voice has played (within the clip for looping voices); 0 when it has ended.
    double Time(VoiceHandle voice) const;
    /// Changes a playing voice's volume (clamped to 0..1).
    void SetVolume(VoiceHandle voice, float volume);
    /// Changes a playing voice's pitch (its playback rate).
    void SetPitch(VoiceHandle voice, float pitch);
    /// Stops every voice.
    void StopAll();

    /// The master mute switch: voices go on (their time advances) but nothing is heard.
    void SetMuted(bool mute);
    /// True when the master mute is on.
    bool IsMuted() const { return muted; }

    /// Advances the voices by the frame's unscaled time and retires the ones that ended.
    void Update(double dt);
    /// Takes the play log's start times from the frame clock's unscaled time (what game code sees
    /// during the frame) instead of the sum of Update times; null goes back to that sum.
    void UseClock(const FrameClock* frameClock) { clock = frameClock; }
    /// The audio clock: the frame clock's unscaled time when one is used, else the sum of Update times.
    double Now() const;

    /// Every voice playing now, oldest first.
    std::vector<VoiceState> Playing() const;
    /// The most recent sounds started (up to kPlayLogLimit), oldest first.
    const std::deque<PlayRecord>& PlayLog() const { return playLog; }
    /// Forgets the play log.
    void ClearPlayLog() { playLog.clear(); }
    /// Mixer channels allocated so far (0 for the silent backend).
    int ChannelCount() const { return int(channelOwner.size()); }

    static constexpr std::size_t kPlayLogLimit = 4096;

private:
    struct Pitched;  // a voice the mixer plays through our resampler
    struct PitchedDeleter {
        void operator()(Pitched* p) const;
    };

    struct Voice {
        const AudioClip* clip = nullptr;
        std::uint32_t generation = 0;
        bool live = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double time = 0.0;
        int channel = -1;
        std::uint64_t serial = 0;  ///< start order
        std::unique_ptr<Pitched, PitchedDeleter> pitched;
    };

    explicit Audio(bool noDevice);
    const Voice* Find(VoiceHandle voice) const;
    Voice* Find(VoiceHandle voice);
    void Retire(Voice& voice);
    int FreeChannel();
    void ApplyVolume(const Voice& voice) const;
    void SetChannelVolume(int channel, float volume) const;
    bool StartPitched(Voice& voice, double startSeconds);

    bool silent;
    bool muted = false;
    std::string root;
    std::uint64_t nextSerial = 1;
    std::map<std::string, std::string> failedClips;
    double now = 0.0;
    const FrameClock* clock = nullptr;
    std::map<std::string, std::unique_ptr<AudioClip>> clips;
    std::vector<std::unique_ptr<AudioClip>> madeClips;
    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeVoices;
    std::vector<int> channelOwner;  ///< voice index + 1 per mixer channel, 0 when free
    std::deque<PlayRecord> playLog;
    int deviceFrequency = 0;
    int deviceChannels = 0;
    bool canPitch = false;              ///< the device takes 16-bit samples, which the resampler writes
    std::vector<std::uint8_t> silence;  ///< what a pitched voice's channel plays under the resampler
    AudioClip::ChunkPtr silentChunk;
};

}  // namespace engine
