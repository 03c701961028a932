// The game manager's music and sound operations: each hands its clip and volume to the GMAudio player.
#include <filesystem>

#include "Manager/Singleton/GM.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"

// Runs during Awake. Without an audio output `gmAudio` stays empty, and the operations below turn
// into no-ops through their test of it.
void GM::LoadAudio() {
    engine::Audio* audio = ctx().audio;
    if (audio == nullptr) {
        engine::LogWarn("no audio output: the game plays silent");
        return;
    }
    // The clips are loaded first, so the player finds the sound table filled. It keeps references
    // to this manager and to the audio output, so both must outlive it.
    LoadClips(*audio, contentDir / "sounds");
    gmAudio.emplace(*this, *audio);
}

// --- music ---

void GM::ToggleBackgroundMusic() {
    if (gmAudio) {
        gmAudio->ToggleBackgroundMusic();
    }
}
void GM::BGMusicON() {
    if (gmAudio) {
        gmAudio->BGMusicON();
    }
}
void GM::BGMusicOff() {
    if (gmAudio) {
        gmAudio->BGMusicOff();
    }
}
void GM::SwitchingMusic(const engine::AudioClip* newAudioClip) {
    // The named switches below all pass through here, so the missing player is handled once, and
    // the music setting once more inside GMAudio.
    if (gmAudio) {
        gmAudio->SwitchingMusic(newAudioClip);
    }
}
// The switches name their clip directly and neither read nor change stageState. BGMusicON goes by
// stageState, so the caller keeps the two in step.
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

// --- wheel sound ---

void GM::PlaySpin() {
    if (gmAudio) {
        gmAudio->PlaySpin();
    }
}
void GM::StopSpin() {
    if (gmAudio) {
        gmAudio->StopSpin();
    }
}
void GM::SlowSpin() {
    // Returns at once. The wheel winds down over about 3 seconds, then its voice stops and
    // goldTreeSound plays, with no StopSpin needed.
    if (gmAudio) {
        gmAudio->SlowSpin();
    }
}

// --- sound effects ---

void GM::PlaySfx(const engine::AudioClip* sfx, float newVolume) {
    // Echo mode, the effects setting and a null clip are tested in the player, so the callers
    // below need no tests of their own.
    if (gmAudio) {
        gmAudio->PlaySfx(sfx, newVolume);
    }
}
void GM::PlaySfxNocheck(const engine::AudioClip* sfx, float newVolume) {
    if (gmAudio) {
        gmAudio->PlaySfxNocheck(sfx, newVolume);
    }
}
void GM::PlaySfxs(const std::vector<const engine::AudioClip*>& sfx, float newVolume) {
    if (gmAudio) {
        gmAudio->PlaySfxs(sfx, newVolume);
    }
}

// From here on each named sound fixes its clip and its volume, so a level is adjusted here and not
// at the callers.
void GM::PlayToggleSound() {
    PlaySfx(toggleSound, 0.3f);
}
// Heard even with the effects setting off; echo mode still mutes it.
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
// The wheel's slow-down ends with this same clip and level, played directly by GMAudio, so a
// change of volume here does not reach it.
void GM::PlayGoldTreeSound() {
    PlaySfx(goldTreeSound, 0.3f);
}
void GM::PlayPopAppleSound() {
    PlaySfx(popAppleSound, 1.0f);
}
// Shares its clip with PlayPopAppleSound, at 0.6 instead of 1.0; replacing popAppleSound changes
// both.
void GM::PlaySpawnAppleSound() {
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
    // A number outside the table is ignored without a log: with five clips, 0 to 4 play and 5 is
    // silent.
    if (num < 0 || static_cast<size_t>(num) >= numberSound.size()) {
        return;
    }
    PlaySfx(numberSound[static_cast<size_t>(num)], 0.3f);
}

void GM::PlayLightningSound(int32_t type) {
    // Any type other than 1 gets 0.5, not just 0. The type sets only the volume; the clip is drawn
    // from the same list.
    PlaySfxs(lightnings, type == 1 ? 0.6f : 0.5f);
}

// Draws one of cutSounds anew on each call; an empty list plays nothing.
void GM::PlayTreeCutSound() {
    PlaySfxs(cutSounds, 0.3f);
}
