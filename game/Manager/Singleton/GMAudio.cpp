/*
 * Plays one looping music voice, one looping wheel voice and one-shot effects through the audio
 * layer, subject to the player's settings and echo mode. Fades are coroutines on the game
 * manager's routines, and their ids are kept so that a new request can stop the old fade before
 * both work on one voice. bgmSrcVolume mirrors the music level, which lets a fade carry on from
 * where an interrupted one stopped. Without a data manager, music and effects count as switched
 * on.
 */
#include "Manager/Singleton/GMAudio.h"

#include <algorithm>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"

namespace {

// Ten steps of 0.05 span the whole way between silence and bgmVolume (0.5). Change one of the
// three and the others must follow, or a fade ends with a jump.
constexpr int kFadeSteps = 10;
constexpr float kFadeStep = 0.05f;
// Sixty steps of 0.01 bring the pitch from 1.0 down to about 0.4; at 0.05 seconds a step that
// takes about 3 seconds.
constexpr int kSlowSpinSteps = 60;
constexpr float kSlowSpinPitchStep = 0.01f;

}  // namespace

GMAudio::GMAudio(GM& owner, engine::Audio& audioOut) : gm(owner), out(audioOut) {}

void GMAudio::StopAll() {
    out.Stop(bgmAudioSrc);
    out.Stop(spinAudioSrc);
    bgmAudioSrc = {};
    spinAudioSrc = {};
}

void GMAudio::ForgetRoutines() {
    musicFade = {};
    spinSlow = {};
}

// --- music ---

bool GMAudio::MusicAllowed() const {
    const DM* dm = gm.Dm();
    return dm == nullptr || dm->GetIsBGM();
}

// Any state other than FOREST and CHALLENGE gets the normal track.
const engine::AudioClip* GMAudio::MusicFor(StageState state) const {
    switch (state) {
        case StageState::FOREST:
            return gm.forestBgmAudioClip;
        case StageState::CHALLENGE:
            return gm.challengeBgmAudioClip;
        default:
            return gm.bgmAudioClip;
    }
}

// Overwrites the handle without stopping the voice it held, so callers run StopMusicSource first
// or the old track would loop on with nothing to stop it.
void GMAudio::StartMusic(const engine::AudioClip* clip, float volume) {
    if (clip == nullptr) {
        bgmAudioSrc = {};
        return;
    }
    bgmAudioSrc = out.Play(*clip, volume, 1.0f, true);
    bgmSrcVolume = volume;
}

void GMAudio::SetMusicVolume(float volume) {
    // Recorded even when there is no voice, so a fade's arithmetic still advances after a null
    // clip.
    bgmSrcVolume = volume;
    out.SetVolume(bgmAudioSrc, volume);
}

void GMAudio::StopMusicSource() {
    out.Stop(bgmAudioSrc);
    bgmAudioSrc = {};
    bgmSrcVolume = 0.0f;
}

// Flips nothing itself: it applies the current music setting, so the setting must be changed
// before the call.
void GMAudio::ToggleBackgroundMusic() {
    if (gm.bgmAudioClip == nullptr) {
        return;
    }
    if (MusicAllowed()) {
        BGMusicON();
    } else {
        BGMusicOff();
    }
}

void GMAudio::BGMusicON() {
    // One music source at a time: turning music on twice must not leave two tracks playing.
    gm.routines.Stop(musicFade);
    musicFade = {};
    StopMusicSource();
    StartMusic(MusicFor(gm.stageState), bgmVolume);
}

void GMAudio::BGMusicOff() {
    gm.routines.Stop(musicFade);
    musicFade = {};
    StopMusicSource();
}

void GMAudio::SwitchingMusic(const engine::AudioClip* newAudioClip) {
    // With music off the request is dropped, not remembered; BGMusicON later chooses by stage
    // state.
    if (!MusicAllowed()) {
        return;
    }
    // Two fades on one source would fight over its volume and leave it at a level neither meant.
    gm.routines.Stop(musicFade);
    musicFade = gm.routines.Start(MusicFadeRoutine(newAudioClip));
}

// The clip pointer is held across the waits, so the clip must stay loaded until the fade ends.
engine::Routine GMAudio::MusicFadeRoutine(const engine::AudioClip* newAudioClip) {
    // With nothing playing there is nothing to fade out, and the new track begins to rise at once.
    if (out.IsPlaying(bgmAudioSrc)) {
        // Starts from wherever an interrupted fade left the volume.
        for (int i = 0; i < kFadeSteps; ++i) {
            // The clamp matters after an interrupted fade: from 0.2 the level reaches 0 in about
            // four steps and stays there for the rest.
            SetMusicVolume(std::max(0.0f, bgmSrcVolume - kFadeStep));
            co_await engine::Seconds{GM::dotFive};
        }
    }
    StopMusicSource();
    StartMusic(newAudioClip, 0.0f);
    for (int i = 0; i < kFadeSteps; ++i) {
        SetMusicVolume(std::min(bgmVolume, bgmSrcVolume + kFadeStep));
        co_await engine::Seconds{GM::dotFive};
    }
    // Ten float steps of 0.05 do not sum to 0.5 exactly.
    SetMusicVolume(bgmVolume);
}

// --- wheel sound ---

void GMAudio::PlaySpin() {
    if (!EffectsAllowed(true) || gm.spinSound == nullptr) {
        return;
    }
    // A slow-down still running would bend the pitch of the new spin and then stop it.
    gm.routines.Stop(spinSlow);
    spinSlow = {};
    StopSpinSource();
    spinAudioSrc = out.Play(*gm.spinSound, 0.5f, 1.0f, true);
}

void GMAudio::StopSpinSource() {
    out.Stop(spinAudioSrc);
    spinAudioSrc = {};
}

void GMAudio::StopSpin() {
    gm.routines.Stop(spinSlow);
    spinSlow = {};
    StopSpinSource();
}

void GMAudio::SlowSpin() {
    // Without a turning wheel no routine starts, so its closing sound is not played either.
    if (!out.IsPlaying(spinAudioSrc)) {
        return;
    }
    gm.routines.Stop(spinSlow);
    // The routine counts from pitch 1.0, so a second call during a slow-down jumps back up and
    // starts the 3 seconds again.
    spinSlow = gm.routines.Start(SlowSpinRoutine());
}

engine::Routine GMAudio::SlowSpinRoutine() {
    float pitch = 1.0f;
    for (int i = 0; i < kSlowSpinSteps; ++i) {
        pitch -= kSlowSpinPitchStep;
        out.SetPitch(spinAudioSrc, pitch);
        co_await engine::Seconds{GM::dotFive};
    }
    // The routine is about to end by itself, so it drops its own id and stops only the voice;
    // StopSpin is for ending it from outside.
    spinSlow = {};
    StopSpinSource();
    PlaySfx(gm.goldTreeSound, 0.3f);
}

// --- sound effects ---

bool GMAudio::EffectsAllowed(bool checkSetting) const {
    // Echo mode is tested before the setting, so it silences the unchecked effects too.
    if (gm.echoMode) {
        return false;
    }
    if (!checkSetting) {
        return true;
    }
    const DM* dm = gm.Dm();
    return dm == nullptr || dm->GetIsSFX();
}

void GMAudio::PlaySfx(const engine::AudioClip* sfx, float newVolume) {
    if (!EffectsAllowed(true) || sfx == nullptr) {
        return;
    }
    // A fresh voice per effect, ended by the audio layer after the clip's length.
    out.Play(*sfx, newVolume, 1.0f, false);
}

void GMAudio::PlaySfxNocheck(const engine::AudioClip* sfx, float newVolume) {
    if (!EffectsAllowed(false) || sfx == nullptr) {
        return;
    }
    out.Play(*sfx, newVolume, 1.0f, false);
}

void GMAudio::PlaySfxs(const std::vector<const engine::AudioClip*>& sfx, float newVolume) {
    // Both tests come before the draw: an empty list has no index to pick, and a muted effect uses
    // up no random number.
    if (sfx.empty() || !EffectsAllowed(true)) {
        return;
    }
    const int index = gm.ctx().random.Range(0, static_cast<int>(sfx.size()));
    PlaySfx(sfx[static_cast<size_t>(index)], newVolume);
}
