/*
 * Ties a component to at most one voice of the audio service, which is looked up in the context on
 * each call. Volume and pitch are also kept here, so they can be set before Play and carry over to
 * the next sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/scene/Context.h"

namespace engine {

Audio* AudioSource::Service() const {
    return ctx().audio;
}

void AudioSource::SetVolume(float value) {
    volume = value > 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN becomes 0 too
    if (Audio* audio = Service()) {
        audio->SetVolume(voice, volume);
    }
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    if (Audio* audio = Service()) {
        audio->SetPitch(voice, pitch);
    }
}

void AudioSource::Play() {
    Audio* audio = Service();
    if (audio == nullptr || clip == nullptr || !IsActiveAndEnabled()) {
        return;
    }
    // Stopped first, because the next line overwrites the only handle this source has to the old
    // sound.
    audio->Stop(voice);
    voice = audio->Play(*clip, volume, pitch, loop);
}

void AudioSource::Stop() {
    if (Audio* audio = Service()) {
        audio->Stop(voice);
    }
    voice = VoiceHandle{};
}

bool AudioSource::IsPlaying() const {
    const Audio* audio = Service();
    return audio != nullptr && audio->IsPlaying(voice);
}

double AudioSource::Time() const {
    const Audio* audio = Service();
    return audio != nullptr ? audio->Time(voice) : 0.0;
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
