/*
 * Plays clips as voices, each a slot in a table that is kept up to date even without a sound
 * device. Play fills a slot and returns its index and generation; later calls go through Find,
 * which turns away stale handles, and Retire gives back slot and channel together. At rate 1 a
 * channel plays the clip's chunk itself; at other rates, where the device format allows, it loops
 * silence that Pitched::Effect overwrites on the mixer's thread. Update has to run each frame,
 * since it advances the times and retires voices that ended.
 */
#include "engine/audio/Audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <span>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include "engine/audio/Resample.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/core/FrameClock.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
// Float sums of frame steps land a hair short of a clip's length; do not keep a voice a frame too long.
constexpr double kEndSlack = 1e-9;

float ClampVolume(float v) {
    // Negated because a NaN fails every comparison: `v <= 0.0f` would let it through to the mixer.
    if (!(v > 0.0f)) {  // also NaN
        return 0.0f;
    }
    return std::min(v, 1.0f);
}

std::string ClipName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Length of decoded samples as the mixer holds them, for files whose headers we do not read.
double ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0.0;
    }
    // For 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz are 44100 frames, or 1
    // second.
    const int bytesPerFrame = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return bytesPerFrame > 0 ? double(chunk.alen) / double(bytesPerFrame) / double(frequency) : 0.0;
}

// The playback rate a pitch asks for: 0..3, NaN as 1.
double Rate(float pitch) {
    if (std::isnan(pitch)) {
        return 1.0;
    }
    return std::clamp(double(pitch), 0.0, 3.0);
}

}  // namespace

// Shared with the mixer's thread: the resampler reads samples and the rate, and moves the position.
struct Audio::Pitched {
    // A view into the clip's chunk, not a copy, so the clip must outlive the voice.
    std::span<const std::int16_t> samples;
    int channels = 2;
    bool loop = false;
    std::atomic<double> position{0.0};  ///< frames
    std::atomic<double> rate{1.0};
    std::atomic<bool> ended{false};

    static void Effect(int /*channel*/, void* stream, int len, void* data) {
        auto* p = static_cast<Pitched*>(data);
        // `len` counts bytes: 4096 of them are 2048 samples, or 1024 stereo frames.
        std::span<std::int16_t> out(static_cast<std::int16_t*>(stream),
                                    std::size_t(len) / sizeof(std::int16_t));
        bool ended = false;
        // Once the channel runs, only this callback writes the position, so the separate load and
        // store lose no update.
        p->position.store(
            ResamplePcm16(p->samples, p->channels, p->position.load(), p->rate.load(), p->loop, out, ended));
        // The silent chunk underneath loops forever, so the mixer cannot report the end of a
        // pitched voice; Update polls this flag instead.
        if (ended) {
            p->ended.store(true);
        }
    }
};

// Defined here because the header only declares Pitched, and delete needs the complete type.
void Audio::PitchedDeleter::operator()(Pitched* p) const {
    delete p;
}

std::unique_ptr<Audio> Audio::Create(bool playSilently) {
    if (!playSilently) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogWarn("audio: no sound device ({}); playing silently", SDL_GetError());
            playSilently = true;
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                LogWarn("audio: cannot open the sound device ({}); playing silently", Mix_GetError());
                // Undone here because the destructor returns at once for a silent instance.
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                playSilently = true;
            }
        }
    }
    std::unique_ptr<Audio> audio(new Audio(playSilently));
    if (!playSilently) {
        // Sized by the count the mixer granted, which also serves as ChannelCount.
        audio->channelOwner.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        // The resampler works on native 16-bit samples. With any other format canPitch stays
        // false, and voices on the device play at the clip's own rate.
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS && frequency > 0) {
            audio->deviceFrequency = frequency;
            audio->deviceChannels = channels;
            audio->silence.assign(4096 * std::size_t(channels) * sizeof(std::int16_t), 0);
            // The chunk points into `silence` without copying it, so that buffer must not be
            // resized or freed while the chunk exists.
            audio->silentChunk.reset(Mix_QuickLoad_RAW(audio->silence.data(), Uint32(audio->silence.size())));
            audio->canPitch = audio->silentChunk != nullptr;
        }
    }
    return audio;
}

Audio::Audio(bool noDevice) : silent(noDevice) {}

Audio::~Audio() {
    if (silent) {
        return;
    }
    Mix_HaltChannel(-1);  // after this the mixer's thread no longer touches our voices
    // Voices go before clips because their resampler state points into the clips' chunks.
    voices.clear();
    clips.clear();  // chunks go before the device closes
    silentChunk.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Both outcomes are remembered under the path as given: a loaded clip keeps its address until the
// Audio is destroyed, and a path that failed is not read again.
tl::expected<const AudioClip*, std::string> Audio::LoadClip(const std::string& path) {
    if (auto it = clips.find(path); it != clips.end()) {
        return it->second.get();
    }
    if (auto it = failedClips.find(path); it != failedClips.end()) {
        return tl::unexpected(it->second);
    }
    // With root "content", "sounds/a.ogg" becomes "content/sounds/a.ogg"; an absolute path is used
    // as it is.
    const std::string file =
        root.empty() || std::filesystem::path(path).is_absolute() ? path : root + "/" + path;
    auto fail = [&](std::string reason) -> tl::expected<const AudioClip*, std::string> {
        LogWarn("audio: clip {} not loaded: {}", path, reason);
        failedClips.emplace(path, reason);
        return tl::unexpected(std::move(reason));
    };
    auto bytes = ReadFileBytes(file);
    if (!bytes) {
        return fail(bytes.error());
    }
    // Unreadable headers matter only without a device, where nothing else gives the length;
    // otherwise the decoded samples are measured.
    auto info = ReadSoundFileInfo(*bytes);
    AudioClip::ChunkPtr chunk;
    if (!silent) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        // The 1 makes the mixer close `rw`, also on failure. The chunk holds its own decoded
        // samples, so `bytes` may go when this function returns.
        chunk.reset(rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (!chunk) {
            return fail(std::string("the mixer cannot decode it: ") + Mix_GetError());
        }
    } else if (!info) {
        return fail(info.error());
    }
    // The chunk is dereferenced only when `info` is empty, which the silent branch has already
    // ruled out, so it is not null here.
    const double length = info ? info->length : ChunkLength(*chunk);
    auto clip = std::make_unique<AudioClip>(ClipName(path), path, length, std::move(chunk));
    const AudioClip* result = clip.get();
    clips.emplace(path, std::move(clip));
    return result;
}

const AudioClip& Audio::MakeSilentClip(const std::string& name, double length) {
    // Held by pointer so that references returned earlier stay valid when the vector grows.
    madeClips.push_back(std::make_unique<AudioClip>(name, std::string(), std::max(length, 0.0), nullptr));
    return *madeClips.back();
}

VoiceHandle Audio::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    std::uint32_t index = 0;
    if (!freeVoices.empty()) {
        index = freeVoices.back();
        freeVoices.pop_back();
    } else {
        index = std::uint32_t(voices.size());
        voices.push_back(Voice{});
        // A new slot starts at 1, as 0 marks a handle that names nothing; a reused slot keeps the
        // number Retire gave it.
        voices.back().generation = 1;
    }
    Voice& v = voices[index];
    v.clip = &clip;
    v.live = true;
    v.volume = ClampVolume(volume);
    v.pitch = pitch;
    v.loop = loop;
    v.time = 0.0;
    v.channel = -1;
    v.serial = nextSerial++;
    // Rate 1 skips the resampler. Any other rate tries it first and falls back to plain playback
    // only if StartPitched fails.
    if (!silent && clip.Chunk() != nullptr && (Rate(pitch) == 1.0 || !StartPitched(v, 0.0))) {
        const int channel = FreeChannel();
        if (channel >= 0) {
            // Set before playback starts, so the first buffer does not use the volume the
            // channel's last sound left behind.
            SetChannelVolume(channel, v.volume);
        }
        if (channel >= 0 && Mix_PlayChannel(channel, clip.Chunk(), loop ? -1 : 0) == channel) {
            v.channel = channel;
            // Stored as index + 1 because 0 means free: voice 0 is written as 1.
            channelOwner[std::size_t(channel)] = int(index) + 1;
        } else {
            // The voice still runs on its own clock, so the game's state stays the same.
            LogWarn("audio: cannot play {}: {}", clip.Name(), Mix_GetError());
        }
    }
    playLog.push_back(PlayRecord{clip.Name(), v.volume, pitch, loop, Now()});
    if (playLog.size() > kPlayLogLimit) {
        playLog.pop_front();
    }
    return VoiceHandle{index, v.generation};
}

const Audio::Voice* Audio::Find(VoiceHandle voice) const {
    if (voice.generation == 0 || voice.index >= voices.size()) {
        return nullptr;
    }
    const Voice& v = voices[voice.index];
    // If slot 3 is retired at generation 1 it moves on to 2, so the old handle {3, 1} finds
    // nothing even after the slot is reused.
    return v.live && v.generation == voice.generation ? &v : nullptr;
}

Audio::Voice* Audio::Find(VoiceHandle voice) {
    return const_cast<Voice*>(static_cast<const Audio*>(this)->Find(voice));
}

// Takes a live element of `voices`, since the index comes from its address. The vector is not
// resized, so StopAll and Update can call this while looping over it.
void Audio::Retire(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);  // also ends the resampler's use of v.pitched
        channelOwner[std::size_t(v.channel)] = 0;
    }
    v.pitched.reset();
    v.live = false;
    v.clip = nullptr;
    v.channel = -1;
    // Skips 0 when the counter wraps, or the next handle to this slot would name no voice.
    if (++v.generation == 0) {
        v.generation = 1;
    }
    freeVoices.push_back(std::uint32_t(&v - voices.data()));
}

int Audio::FreeChannel() {
    for (std::size_t i = 0; i < channelOwner.size(); ++i) {
        if (channelOwner[i] == 0 && Mix_Playing(int(i)) == 0) {
            return int(i);
        }
    }
    const std::size_t first = channelOwner.size();
    // Doubling from 16 gives 32 channels, and the first new one, 16, is returned. If the mixer
    // grants no more, the result is -1 and the voice goes without a channel.
    const int grown = Mix_AllocateChannels(int(std::max<std::size_t>(first * 2, kFirstChannels)));
    if (grown <= int(first)) {
        return -1;
    }
    channelOwner.resize(std::size_t(grown), 0);
    return int(first);
}

void Audio::SetChannelVolume(int channel, float volume) const {
    // The mixer's scale ends at 128, so 0.5 becomes 64. Muting sends 0 but leaves the voice's own
    // volume alone, which lets SetMuted restore it later.
    Mix_Volume(channel, muted ? 0 : int(std::lround(volume * MIX_MAX_VOLUME)));
}

void Audio::ApplyVolume(const Voice& v) const {
    if (v.channel >= 0) {
        SetChannelVolume(v.channel, v.volume);
    }
}

void Audio::Stop(VoiceHandle voice) {
    if (Voice* v = Find(voice)) {
        Retire(*v);
    }
}

bool Audio::IsPlaying(VoiceHandle voice) const {
    return Find(voice) != nullptr;
}

double Audio::Time(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v != nullptr ? v->time : 0.0;
}

void Audio::SetVolume(VoiceHandle voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = ClampVolume(volume);
        ApplyVolume(*v);
    }
}

void Audio::SetPitch(VoiceHandle voice, float pitch) {
    Voice* v = Find(voice);
    if (v == nullptr) {
        return;
    }
    v->pitch = pitch;
    // A voice already on the resampler stays there, even when its pitch returns to 1. One without
    // a channel only stores the pitch, and Update scales its time by it.
    if (v->pitched) {
        v->pitched->rate.store(Rate(pitch));
    } else if (v->channel >= 0 && Rate(pitch) != 1.0) {
        StartPitched(*v, v->time);  // from here on the resampler plays it, from where it is
    }
}

// Puts the voice on a channel that runs the resampler, taking over its plain channel if it has
// one. On false the voice has no resampler; it keeps its plain channel unless that was already
// halted, and then it goes on without one.
bool Audio::StartPitched(Voice& v, double startSeconds) {
    Mix_Chunk* chunk = v.clip->Chunk();
    if (!canPitch || chunk == nullptr || deviceChannels <= 0) {
        return false;
    }
    std::unique_ptr<Pitched, PitchedDeleter> p(new Pitched);
    p->samples = {reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / sizeof(std::int16_t)};
    p->channels = deviceChannels;
    p->loop = v.loop;
    // Integer division drops an incomplete frame at the end of the data.
    const std::size_t wholeFrames = p->samples.size() / std::size_t(deviceChannels);
    const double frames = double(wholeFrames);
    // Seconds to frames: 0.5 s at 44100 Hz is frame 22050. A loop wraps, so frame 50000 of a
    // 44100-frame clip becomes 5900.
    double start = std::max(startSeconds, 0.0) * double(deviceFrequency);
    if (v.loop && frames > 0.0) {
        start = std::fmod(start, frames);
    }
    p->position.store(start);
    p->rate.store(Rate(v.pitch));
    int channel = v.channel;
    if (channel >= 0) {
        // Must come before the effect is registered, because the mixer drops a channel's effects
        // when its playback ends.
        Mix_HaltChannel(channel);  // the plain playback ends here
    } else {
        channel = FreeChannel();
        if (channel < 0) {
            return false;
        }
    }
    SetChannelVolume(channel, v.volume);
    // Registered before the channel starts, so no buffer is mixed without it.
    Mix_RegisterEffect(channel, &Pitched::Effect, nullptr, p.get());
    if (Mix_PlayChannel(channel, silentChunk.get(), -1) != channel) {
        // `p` is freed on return, so the mixer must not keep a pointer to it.
        Mix_UnregisterEffect(channel, &Pitched::Effect);
        // Its plain playback was halted above, so the voice gives up the channel and runs on
        // Update's clock.
        if (v.channel >= 0) {
            channelOwner[std::size_t(v.channel)] = 0;
            v.channel = -1;
        }
        return false;
    }
    v.channel = channel;
    channelOwner[std::size_t(channel)] = int(&v - voices.data()) + 1;
    // Moving the pointer leaves the object where it is, so the address registered with the mixer
    // stays valid.
    v.pitched = std::move(p);
    return true;
}

void Audio::StopAll() {
    for (Voice& v : voices) {
        if (v.live) {
            Retire(v);
        }
    }
}

void Audio::SetMuted(bool mute) {
    muted = mute;
    for (const Voice& v : voices) {
        if (v.live) {
            ApplyVolume(v);
        }
    }
}

double Audio::Now() const {
    return clock != nullptr ? clock->UnscaledTime() : now;
}

void Audio::Update(double dt) {
    // A zero, negative or NaN step still goes through the loop, so finished sounds are retired
    // even when time stands still.
    if (!(dt > 0.0)) {
        dt = 0.0;
    }
    now += dt;
    for (Voice& v : voices) {
        if (!v.live) {
            continue;
        }
        if (v.pitched) {
            // The resampler's position already includes the rate: frame 66150 at 44100 Hz is 1.5
            // s.
            v.time = v.pitched->position.load() / double(deviceFrequency);
            if (v.pitched->ended.load()) {
                Retire(v);
            }
            continue;
        }
        // The mixer plays plain channels at their own rate; voices off the device follow the pitch.
        v.time += v.channel >= 0 ? dt : dt * Rate(v.pitch);
        const double length = v.clip->Length();
        if (v.channel >= 0) {
            // On the device the mixer says when a sound has ended.
            if (Mix_Playing(v.channel) == 0) {
                Retire(v);
                continue;
            }
        } else if (!v.loop && v.time >= length - kEndSlack) {
            Retire(v);
            continue;
        }
        // A 2 s loop at 2.3 s goes back to 0.3 s. The length check keeps fmod from dividing by
        // zero, which would give NaN.
        if (v.loop && length > 0.0) {
            v.time = std::fmod(v.time, length);
            // A sum that lands a hair below the length counts as the start of the next pass.
            if (length - v.time <= kEndSlack) {
                v.time = 0.0;
            }
        } else if (!v.loop) {
            // This clock can run ahead of the device, so the time waits at the clip's length until
            // the mixer reports the end.
            v.time = std::min(v.time, length);
        }
    }
}

std::vector<VoiceState> Audio::Playing() const {
    std::vector<const Voice*> live;
    for (const Voice& v : voices) {
        if (v.live) {
            live.push_back(&v);
        }
    }
    // Slots are reused, so their order in `voices` does not tell which sound started first; the
    // serial does.
    std::sort(live.begin(), live.end(), [](const Voice* a, const Voice* b) { return a->serial < b->serial; });
    std::vector<VoiceState> states;
    states.reserve(live.size());
    for (const Voice* v : live) {
        states.push_back(VoiceState{v->clip->Name(), v->volume, v->pitch, v->loop, v->time});
    }
    return states;
}

}  // namespace engine
