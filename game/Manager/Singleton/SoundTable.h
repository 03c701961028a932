#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Audio;
class AudioClip;
}  // namespace engine

// The game's music and sound clips, each loaded by its field name from the sounds folder
// (<field name>.ogg or .wav); null (or empty) when the file is not there yet, which plays as silence.
struct SoundTable {
    const engine::AudioClip* bgmAudioClip = nullptr;
    const engine::AudioClip* challengeBgmAudioClip = nullptr;
    const engine::AudioClip* forestBgmAudioClip = nullptr;
    const engine::AudioClip* caveBgmAudioClip = nullptr;
    const engine::AudioClip* infinityBgmAudioClip = nullptr;
    std::vector<const engine::AudioClip*> lightnings;  // lightnings0, lightnings1, ...
    std::vector<const engine::AudioClip*> numberSound;
    std::vector<const engine::AudioClip*> cutSounds;
    const engine::AudioClip* popAppleSound = nullptr;
    const engine::AudioClip* popGoldSound = nullptr;
    const engine::AudioClip* itemInSound = nullptr;
    const engine::AudioClip* juiceUseSound = nullptr;
    const engine::AudioClip* cookieUseSound = nullptr;
    const engine::AudioClip* changeAxeSound = nullptr;
    const engine::AudioClip* upgradeSound = nullptr;
    const engine::AudioClip* successSound = nullptr;
    const engine::AudioClip* failSound = nullptr;
    const engine::AudioClip* toggleSound = nullptr;
    const engine::AudioClip* confirmSound = nullptr;
    const engine::AudioClip* cancelSound = nullptr;
    const engine::AudioClip* openBoxSound = nullptr;
    const engine::AudioClip* errorSound = nullptr;
    const engine::AudioClip* buySound = nullptr;
    const engine::AudioClip* goldSound = nullptr;
    const engine::AudioClip* gemSound = nullptr;
    const engine::AudioClip* goldTreeSound = nullptr;
    const engine::AudioClip* crystalTreeSound = nullptr;
    const engine::AudioClip* popSound = nullptr;
    const engine::AudioClip* golemCoreSound = nullptr;
    const engine::AudioClip* golemRedcoreSound = nullptr;
    const engine::AudioClip* spinSound = nullptr;
    const engine::AudioClip* foundArtifactSound = nullptr;
    const engine::AudioClip* groundSound = nullptr;

    // Loads every clip from `folder` through `audio`; the missing ones are listed in one line.
    void LoadClips(engine::Audio& audio, const std::filesystem::path& folder);
};
