#pragma once

#include <cstdint>
#include <vector>

#include "Types/StageState.h"
#include "engine/audio/Audio.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

class GM;

// The game manager's music and sound player: the one music voice and its fades, the wheel's voice and
// the one-shot effects. It plays the game manager's sound table, asks it for the mode and the echo
// flag, and the data manager for the player's music and effects settings; its fades run on the game
// manager's routines, so they stop with it. Built only when there is an audio output.
class GMAudio {
public:
    GMAudio(GM& owner, engine::Audio& out);

    // The music volume: the level every fade ends at.
    static constexpr float bgmVolume = 0.5f;

    void ToggleBackgroundMusic();
    void BGMusicON();
    void BGMusicOff();
    // Fades the music out and the new clip in over about a second; a switch already fading is stopped
    // first, and every fade ends at exactly volume 0.5.
    void SwitchingMusic(const engine::AudioClip* newAudioClip);

    void PlaySpin();
    void StopSpin();
    void SlowSpin();

    void PlaySfx(const engine::AudioClip* sfx, float newVolume);
    void PlaySfxNocheck(const engine::AudioClip* sfx, float newVolume);
    void PlaySfxs(const std::vector<const engine::AudioClip*>& sfx, float newVolume);

    // Stops both voices (the game manager is going away).
    void StopAll();
    // Forgets the routines' ids: they stopped with the game manager's routines.
    void ForgetRoutines();

    // The music and wheel sources: a voice of the audio layer (generation 0: none). Effects get a fresh
    // voice each and are not held, so the audio layer itself serves as the music and effects holders.
    engine::VoiceHandle bgmAudioSrc;
    engine::VoiceHandle spinAudioSrc;
    // The running music fade, if any.
    engine::RoutineId musicFade;
    // The running wheel slow-down, if any.
    engine::RoutineId spinSlow;

private:
    bool EffectsAllowed(bool checkSetting) const;
    bool MusicAllowed() const;
    const engine::AudioClip* MusicFor(StageState state) const;
    void StartMusic(const engine::AudioClip* clip, float volume);
    void StopMusicSource();
    void SetMusicVolume(float volume);
    void StopSpinSource();
    engine::Routine MusicFadeRoutine(const engine::AudioClip* newAudioClip);
    engine::Routine SlowSpinRoutine();

    GM& gm;
    engine::Audio& out;
    float bgmSrcVolume = 0.0f;  // the music voice's volume as last set
};
