/*
 * Loads the sound clips and plays them in three ways: music and the wheel sound as two looping
 * voices whose handles GM keeps, and effects as one-shot voices nobody tracks. A missing audio
 * layer or clip means silence, not an error. Music changes pass through one fade routine, and the
 * wheel's slow-down through another; whoever starts or stops a source cancels its routine first,
 * because the routines act on the shared handles and would otherwise touch the next voice. The
 * named Play methods only choose clip and volume, leaving the echo mode and settings checks to the
 * general ones.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"

namespace {

// Steps times step size must cover bgmVolume: 10 x 0.05 = 0.5. With a wait of 0.05 seconds per
// step, each direction takes about half a second.
constexpr int kFadeSteps = 10;
constexpr float kFadeStep = 0.05f;
constexpr int kSlowSpinSteps = 60;
constexpr float kSlowSpinPitchStep = 0.01f;
// Limits the numbered lookup to suffixes 0 to 15; a file numbered 16 is not looked for.
constexpr int kMaxClipsInArray = 16;

}  // namespace

engine::Audio* GM::AudioOut() const {
    return ctx().audio;
}

void GM::LoadAudioClips() {
    engine::Audio* audio = AudioOut();
    // Without an audio layer the clip pointers stay as they were, null on a first wake, and the
    // players below treat that as silence.
    if (audio == nullptr) {
        return;
    }
    const std::filesystem::path folder = contentDir / "sounds";
    std::vector<std::string> missing;
    const auto tryLoad = [&](const std::string& name) -> const engine::AudioClip* {
        // The .ogg file wins when both exist. If it exists but fails to load, the result is null
        // and the .wav is not tried.
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder / (name + ext);
            // The error_code overload does not throw, so an absent or unreadable folder simply
            // reads as "no such file".
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                const auto clip = audio->LoadClip(file.string());
                return clip ? *clip : nullptr;
            }
        }
        return nullptr;
    };
    const auto load = [&](const std::string& name) {
        const engine::AudioClip* clip = tryLoad(name);
        if (clip == nullptr) {
            missing.push_back(name);
        }
        return clip;
    };
    // Arrays are numbered from 0 ("cutSounds0", "cutSounds1", ...) and end at the first gap.
    const auto loadArray = [&](const std::string& name) {
        std::vector<const engine::AudioClip*> clips;
        for (int i = 0; i < kMaxClipsInArray; ++i) {
            // Calls tryLoad, not load, because the probe that ends the array is expected to fail
            // and must not be reported as missing.
            const engine::AudioClip* clip = tryLoad(name + std::to_string(i));
            if (clip == nullptr) {
                break;
            }
            clips.push_back(clip);
        }
        // Only a wholly empty array is reported, under the name of its first expected file, such
        // as "cutSounds0".
        if (clips.empty()) {
            missing.push_back(name + "0");
        }
        return clips;
    };

    bgmAudioClip = load("bgmAudioClip");
    challengeBgmAudioClip = load("challengeBgmAudioClip");
    forestBgmAudioClip = load("forestBgmAudioClip");
    caveBgmAudioClip = load("caveBgmAudioClip");
    infinityBgmAudioClip = load("infinityBgmAudioClip");
    lightnings = loadArray("lightnings");
    numberSound = loadArray("numberSound");
    cutSounds = loadArray("cutSounds");
    popAppleSound = load("popAppleSound");
    popGoldSound = load("popGoldSound");
    itemInSound = load("itemInSound");
    juiceUseSound = load("juiceUseSound");
    cookieUseSound = load("cookieUseSound");
    changeAxeSound = load("changeAxeSound");
    upgradeSound = load("upgradeSound");
    successSound = load("successSound");
    failSound = load("failSound");
    toggleSound = load("toggleSound");
    confirmSound = load("confirmSound");
    cancelSound = load("cancelSound");
    openBoxSound = load("openBoxSound");
    errorSound = load("errorSound");
    buySound = load("buySound");
    goldSound = load("goldSound");
    gemSound = load("gemSound");
    goldTreeSound = load("goldTreeSound");
    crystalTreeSound = load("crystalTreeSound");
    popSound = load("popSound");
    golemCoreSound = load("golemCoreSound");
    golemRedcoreSound = load("golemRedcoreSound");
    spinSound = load("spinSound");
    foundArtifactSound = load("foundArtifactSound");
    groundSound = load("groundSound");

    if (!missing.empty()) {
        std::string names;
        for (const auto& name : missing) {
            names += (names.empty() ? "" : ", ") + name;
        }
        engine::LogInfo("{} sounds not in {} yet, played as silence: {}", missing.size(), folder.string(),
                        names);
    }
}

// --- music ---

const engine::AudioClip* GM::MusicFor(StageState state) const {
    switch (state) {
        case StageState::FOREST:
            return forestBgmAudioClip;
        case StageState::CHALLENGE:
            return challengeBgmAudioClip;
        // Every state other than forest and challenge gets the normal track. The cave and infinity
        // tracks are reached through their own Switch methods.
        default:
            return bgmAudioClip;
    }
}

// Replaces the handle without stopping the voice it held, so StopMusicSource has to run first;
// otherwise the old loop would play on with nothing left to stop it.
void GM::StartMusic(const engine::AudioClip* clip, float volume) {
    engine::Audio* audio = AudioOut();
    if (audio == nullptr || clip == nullptr) {
        bgmAudioSrc = {};
        return;
    }
    bgmAudioSrc = audio->Play(*clip, volume, 1.0f, true);
    bgmSrcVolume = volume;
}

void GM::SetMusicVolume(float volume) {
    // Recorded here because the fades compute each step from this value and do not ask the audio
    // layer for the volume.
    bgmSrcVolume = volume;
    if (engine::Audio* audio = AudioOut()) {
        audio->SetVolume(bgmAudioSrc, volume);
    }
}

void GM::StopMusicSource() {
    if (engine::Audio* audio = AudioOut()) {
        audio->Stop(bgmAudioSrc);
    }
    bgmAudioSrc = {};
    bgmSrcVolume = 0.0f;
}

// Does not flip anything: it applies the music setting DM holds now, so the setting has to be
// changed before the call. With no DM, music counts as on.
void GM::ToggleBackgroundMusic() {
    if (bgmAudioClip == nullptr) {
        return;
    }
    const DM* dm = Dm();
    if (dm == nullptr || dm->GetIsBGM()) {
        BGMusicON();
    } else {
        BGMusicOff();
    }
}

void GM::BGMusicON() {
    // One music source at a time: turning music on twice must not leave two tracks playing.
    routines.Stop(musicFade);
    musicFade = {};
    StopMusicSource();
    StartMusic(MusicFor(stageState), bgmVolume);
}

void GM::BGMusicOff() {
    // A fade left running would start its new track after the music had been turned off.
    routines.Stop(musicFade);
    musicFade = {};
    StopMusicSource();
}

void GM::SwitchNormalMusic() {
    SwitchingMusic(bgmAudioClip);
}
void GM::SwitchChallengeMusic() {
    SwitchingMusic(challengeBgmAudioClip);
}
void GM::SwitchForestMusic() {
    SwitchingMusic(forestBgmAudioClip);
}
void GM::SwitchInfinityMusic() {
    SwitchingMusic(infinityBgmAudioClip);
}
void GM::SwitchCaveMusic() {
    SwitchingMusic(caveBgmAudioClip);
}

void GM::SwitchingMusic(const engine::AudioClip* newAudioClip) {
    const DM* dm = Dm();
    // With music off the request is dropped, not remembered; turning music on later picks a track
    // from stageState instead.
    if (dm != nullptr && !dm->GetIsBGM()) {
        return;
    }
    // Two fades on one source would fight over its volume and leave it at a level neither meant.
    routines.Stop(musicFade);
    musicFade = routines.Start(MusicFadeRoutine(newAudioClip));
}

engine::Routine GM::MusicFadeRoutine(const engine::AudioClip* newAudioClip) {
    engine::Audio* audio = AudioOut();
    if (audio == nullptr) {
        co_return;
    }
    // With nothing playing there is nothing to fade out, so the new track starts to rise at once.
    if (audio->IsPlaying(bgmAudioSrc)) {
        // Starts from wherever an interrupted fade left the volume.
        for (int i = 0; i < kFadeSteps; ++i) {
            // The loop runs all ten steps even after an interrupted fade. From 0.2 the volume
            // reaches about zero in four steps, and the clamp holds it there for the rest.
            SetMusicVolume(std::max(0.0f, bgmSrcVolume - kFadeStep));
            co_await engine::Seconds{dotFive};
        }
    }
    // The old voice must end before StartMusic overwrites its handle. This also sets the tracked
    // volume to 0, where the fade-in begins. A null new clip therefore ends in silence, after the
    // old track has faded.
    StopMusicSource();
    StartMusic(newAudioClip, 0.0f);
    for (int i = 0; i < kFadeSteps; ++i) {
        SetMusicVolume(std::min(bgmVolume, bgmSrcVolume + kFadeStep));
        co_await engine::Seconds{dotFive};
    }
    // Ten float steps of 0.05 do not sum to 0.5 exactly.
    SetMusicVolume(bgmVolume);
}

// --- wheel sound ---

void GM::PlaySpin() {
    engine::Audio* audio = AudioOut();
    // A refused call returns before touching the source, so a wheel sound already running carries
    // on.
    if (!EffectsAllowed(true) || audio == nullptr || spinSound == nullptr) {
        return;
    }
    // A slow-down still in progress works on spinAudioSrc, so it would lower the pitch of the new
    // voice and then stop it.
    routines.Stop(spinSlow);
    spinSlow = {};
    StopSpinSource();
    spinAudioSrc = audio->Play(*spinSound, 0.5f, 1.0f, true);
}

void GM::StopSpinSource() {
    if (engine::Audio* audio = AudioOut()) {
        audio->Stop(spinAudioSrc);
    }
    spinAudioSrc = {};
}

// Cancelling the slow-down also cancels the closing sound it would have played at its end.
void GM::StopSpin() {
    routines.Stop(spinSlow);
    spinSlow = {};
    StopSpinSource();
}

void GM::SlowSpin() {
    engine::Audio* audio = AudioOut();
    // Also guarantees the routine a non-null audio layer, which it uses without checking.
    if (audio == nullptr || !audio->IsPlaying(spinAudioSrc)) {
        return;
    }
    // A repeated call starts the slow-down over, from pitch 1.0, so the sound jumps back up before
    // falling again.
    routines.Stop(spinSlow);
    spinSlow = routines.Start(SlowSpinRoutine());
}

engine::Routine GM::SlowSpinRoutine() {
    engine::Audio* audio = AudioOut();
    float pitch = 1.0f;
    for (int i = 0; i < kSlowSpinSteps; ++i) {
        pitch -= kSlowSpinPitchStep;
        audio->SetPitch(spinAudioSrc, pitch);
        co_await engine::Seconds{dotFive};
    }
    // The routine is finishing by itself, so it only forgets its id and stops the voice.
    spinSlow = {};
    StopSpinSource();
    // The effects setting and echo mode are checked at this moment, so switching effects off
    // during the slow-down silences the closing sound.
    PlaySfx(goldTreeSound, 0.3f);
}

// --- sound effects ---

bool GM::EffectsAllowed(bool checkSetting) const {
    // Tested before checkSetting, so echo mode also silences PlaySfxNocheck.
    if (echoMode) {
        return false;
    }
    if (!checkSetting) {
        return true;
    }
    const DM* dm = Dm();
    // With no DM to ask, effects count as on, as music does.
    return dm == nullptr || dm->GetIsSFX();
}

void GM::PlaySfx(const engine::AudioClip* sfx, float newVolume) {
    engine::Audio* audio = AudioOut();
    if (!EffectsAllowed(true) || audio == nullptr || sfx == nullptr) {
        return;
    }
    // A fresh voice per effect, ended by the audio layer after the clip's length.
    audio->Play(*sfx, newVolume, 1.0f, false);
}

void GM::PlaySfxNocheck(const engine::AudioClip* sfx, float newVolume) {
    engine::Audio* audio = AudioOut();
    if (!EffectsAllowed(false) || audio == nullptr || sfx == nullptr) {
        return;
    }
    audio->Play(*sfx, newVolume, 1.0f, false);
}

void GM::PlaySfxs(const std::vector<const engine::AudioClip*>& sfx, float newVolume) {
    // Checked before drawing, so a silenced call does not use up a random number.
    if (sfx.empty() || !EffectsAllowed(true)) {
        return;
    }
    // The result indexes the vector unchecked, which relies on Range leaving out its upper bound:
    // with three clips it must yield 0, 1 or 2.
    const int index = ctx().random.Range(0, static_cast<int>(sfx.size()));
    PlaySfx(sfx[static_cast<size_t>(index)], newVolume);
}

void GM::PlayToggleSound() {
    PlaySfx(toggleSound, 0.3f);
}
void GM::PlayToggleSoundNocheck() {
    PlaySfxNocheck(toggleSound, 0.3f);
}
void GM::PlayErrorSound() {
    PlaySfx(errorSound, 0.3f);
}
void GM::PlayConfirmSound() {
    PlaySfx(confirmSound, 0.25f);
}
void GM::PlayCancelSound() {
    PlaySfx(cancelSound, 0.4f);
}
void GM::PlayOpenboxSound() {
    PlaySfx(openBoxSound, 0.3f);
}
void GM::PlayBuySound() {
    PlaySfx(buySound, 0.4f);
}
void GM::PlayGoldSound() {
    PlaySfx(goldSound, 0.3f);
}
void GM::PlayGemSound() {
    PlaySfx(gemSound, 0.4f);
}
void GM::PlayCrystalTreeSound() {
    PlaySfx(crystalTreeSound, 0.3f);
}
void GM::PlayGoldTreeSound() {
    PlaySfx(goldTreeSound, 0.3f);
}
void GM::PlayPopAppleSound() {
    PlaySfx(popAppleSound, 1.0f);
}
void GM::PlaySpawnAppleSound() {
    // Shares its clip with PlayPopAppleSound and differs only in volume, 0.6 against 1.0.
    PlaySfx(popAppleSound, 0.6f);
}
void GM::PlayPopGoldSound() {
    PlaySfx(popGoldSound, 0.6f);
}
void GM::PlayItemInSound() {
    PlaySfx(itemInSound, 0.4f);
}
void GM::PlayUseJuiceSound() {
    PlaySfx(juiceUseSound, 0.5f);
}
void GM::PlayUseCookieSound() {
    PlaySfx(cookieUseSound, 0.5f);
}
void GM::PlayChangeAxeSound() {
    PlaySfx(changeAxeSound, 0.5f);
}
void GM::PlayUpgradeSound() {
    PlaySfx(upgradeSound, 0.5f);
}
void GM::PlaySuccessSound() {
    PlaySfx(successSound, 0.3f);
}
void GM::PlayFailSound() {
    PlaySfx(failSound, 0.5f);
}
void GM::PlayPopSound() {
    PlaySfx(popSound, 0.25f);
}
void GM::PlayBlueGolemSound() {
    PlaySfx(golemCoreSound, 0.6f);
}
void GM::PlayRedGolemSound() {
    PlaySfx(golemRedcoreSound, 0.6f);
}
void GM::PlayFoundArtifactSound() {
    PlaySfx(foundArtifactSound, 0.7f);
}
void GM::PlayGroundSound() {
    PlaySfx(groundSound, 0.4f);
}

void GM::PlayNumberSound(int32_t num) {
    // The sign test has to come first, as a negative number cast to size_t turns huge. With four
    // clips, 0 to 3 play and 4 is ignored.
    if (num < 0 || static_cast<size_t>(num) >= numberSound.size()) {
        return;
    }
    PlaySfx(numberSound[static_cast<size_t>(num)], 0.3f);
}

void GM::PlayLightningSound(int32_t type) {
    // Any type other than 1 gets the 0.5 volume; the type does not affect which clip is drawn.
    PlaySfxs(lightnings, type == 1 ? 0.6f : 0.5f);
}

void GM::PlayTreeCutSound() {
    PlaySfxs(cutSounds, 0.3f);
}
