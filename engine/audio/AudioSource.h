#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

/// Plays a clip from a node. Disabling the source, or destroying its node, stops it. Without an audio
/// service in the context it stays silent and never plays.
class AudioSource : public Component {
public:
    /// The clip Play starts; changing it does not touch a sound already playing.
    const AudioClip* clip = nullptr;
    /// Whether Play repeats the clip until stopped; read when Play starts.
    bool loop = false;

    /// Volume 0..1 (clamped); applies at once to a playing sound.
    void SetVolume(float value);
    /// Volume 0..1.
    float Volume() const { return volume; }
    /// Pitch: the playback rate (0..3); applies at once to a playing sound.
    void SetPitch(float value);
    /// Pitch factor.
    float Pitch() const { return pitch; }

    /// Starts the clip from its beginning (stopping what this source played before); nothing without a
    /// clip or while the source is not active and enabled.
    void Play();
    /// Stops the sound.
    void Stop();
    /// True while the sound plays (a one-shot ends by itself after the clip's length).
    bool IsPlaying() const;
    /// Seconds played (within the clip when looping); 0 when not playing.
    double Time() const;

    /// Stops the sound: a disabled source, or one whose node is hidden or destroyed, is silent.
    void OnDisable() override;

private:
    Audio* Service() const;

    VoiceHandle voice;
    float volume = 1.0f;
    float pitch = 1.0f;
};

}  // namespace engine
