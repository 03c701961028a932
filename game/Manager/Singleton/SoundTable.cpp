/*
 * Loads the music and sound clips by name from one folder and collects the names it could not
 * load. A missing sound does not stop the loading: its pointer stays null, or its array empty, and
 * a single log line at the end lists them.
 */
#include "Manager/Singleton/SoundTable.h"

#include <system_error>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

// Numbers 0 to 15 are tried; a file numbered 16 is not looked for.
constexpr int kMaxClipsInArray = 16;

}  // namespace

void SoundTable::LoadClips(engine::Audio& audio, const std::filesystem::path& folder) {
    std::vector<std::string> missing;
    const auto tryLoad = [&](const std::string& name) -> const engine::AudioClip* {
        // The .ogg file wins when both exist. If it is there but fails to load, the result is null
        // and the .wav is not tried.
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder / (name + ext);
            // With an error code, a failing file check counts as no file instead of throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                const auto clip = audio.LoadClip(file.string());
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
            // Uses tryLoad rather than load, since the gap that ends an array is normal and must
            // not be listed as missing.
            const engine::AudioClip* clip = tryLoad(name + std::to_string(i));
            if (clip == nullptr) {
                break;
            }
            clips.push_back(clip);
        }
        // Only an array without its first clip is reported. If cutSounds0 and cutSounds2 exist but
        // cutSounds1 does not, the array holds one clip and nothing is listed.
        if (clips.empty()) {
            missing.push_back(name + "0");
        }
        return clips;
    };

    // Each string is the file name without extension, so renaming one means renaming the sound
    // file too.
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
