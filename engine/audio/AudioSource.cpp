/*
 * Drives at most one voice of the context's audio service on behalf of a component. Volume and
 * pitch are stored here, so they can be set before Play or without a service, and they are also
 * passed to the voice if it still plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/Context.h"

namespace engine {

Audio* AudioSource::Service() const {
    return ctx().audio;
}

void AudioSource::SetVolume(float value) {
    volume_ = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN becomes 0 too
    if (Audio* audio = Service()) {
        audio->SetVolume(voice_, volume_);
    }
}

void AudioSource::SetPitch(float value) {
    pitch_ = value;
    if (Audio* audio = Service()) {
        audio->SetPitch(voice_, pitch_);
    }
}

void AudioSource::Play() {
    Audio* audio = Service();
    if (audio == nullptr || clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Without this the old voice would play on with no handle left to stop it.
    audio->Stop(voice_);
    voice_ = audio->Play(*clip, volume_, pitch_, loop);
}

void AudioSource::Stop() {
    if (Audio* audio = Service()) {
        audio->Stop(voice_);
    }
    voice_ = VoiceHandle{};
}

bool AudioSource::IsPlaying() const {
    const Audio* audio = Service();
    return audio != nullptr && audio->IsPlaying(voice_);
}

double AudioSource::Time() const {
    const Audio* audio = Service();
    return audio != nullptr ? audio->Time(voice_) : 0.0;
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
