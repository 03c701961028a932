/*
 * Finds the hero's clips on disk and plays them by the kind of hit. Load fills the clip fields and
 * leaves null or an empty array where no file was usable. Play and PlayRandom skip those, so
 * PlaySwing can ask for a clip without checking it first. One swing can layer up to four clips.
 */
#include "Object/PlayerSounds.h"

#include <string>
#include <system_error>

#include "Manager/Singleton/GM.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {

// Indices 0 to 15 are tried, so a clip numbered 16 is not loaded.
constexpr int kMaxClipsInArray = 16;

}  // namespace

void PlayerSounds::Load(engine::Audio& audio, const std::filesystem::path& folder) {
    const auto load = [&](const std::string& name) -> const engine::AudioClip* {
        // The .wav is tried only when there is no .ogg file; an .ogg that exists but fails to load
        // ends the search with null.
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder / (name + ext);
            // The overload with an error code does not throw on a file system error; such a path
            // counts as not found.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                const auto clip = audio.LoadClip(file.string());
                if (!clip) {
                    engine::LogWarn("hero: sound {} unreadable: {}", file.string(), clip.error());
                    return nullptr;
                }
                return *clip;
            }
        }
        return nullptr;
    };
    const auto loadArray = [&](const std::string& name) {
        std::vector<const engine::AudioClip*> clips;
        for (int i = 0; i < kMaxClipsInArray; ++i) {
            const engine::AudioClip* clip = load(name + std::to_string(i));
            // A null also stands for an unreadable file, so that ends the array too: with 0, 1 and
            // 3 on disk, clips 0 and 1 are kept.
            if (clip == nullptr) {
                break;
            }
            clips.push_back(clip);
        }
        return clips;
    };
    swingSound = load("swingSound");
    cSwingSound = load("cSwingSound");
    swingHitSound = loadArray("swingHitSound");
    criticalHitSound = load("criticalHitSound");
    crySound = load("crySound");
    loreSound = load("loreSound");
    doubleSwing = load("doubleSwing");
    hurtSound = loadArray("hurtSound");
}

void PlayerSounds::Play(GM& gm, const engine::AudioClip* clip, float volume) {
    if (clip != nullptr) {
        gm.PlaySfx(clip, volume);
    }
}

void PlayerSounds::PlayRandom(GM& gm, const std::vector<const engine::AudioClip*>& clips, float volume) {
    if (!clips.empty()) {
        gm.PlaySfxs(clips, volume);
    }
}

void PlayerSounds::PlaySwing(GM& gm, NumberType kind) const {
    // The three choices below are independent and their clips sound together: KCRITICAL plays
    // crySound, cSwingSound and criticalHitSound.
    if (kind == NumberType::KICK || kind == NumberType::DKICK || kind == NumberType::KCRITICAL ||
        kind == NumberType::DKCRITICAL) {
        Play(gm, crySound, 0.15f);
        Play(gm, cSwingSound, 0.5f);
    } else {
        Play(gm, swingSound, 0.4f);
    }
    if (kind == NumberType::CRITICAL || kind == NumberType::KCRITICAL) {
        Play(gm, criticalHitSound, 0.3f);
    } else {
        PlayRandom(gm, swingHitSound, 0.1f);
    }
    if (kind == NumberType::DKICK || kind == NumberType::DKCRITICAL) {
        Play(gm, doubleSwing, 0.3f);
    }
}
