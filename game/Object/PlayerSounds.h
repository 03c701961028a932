#pragma once

#include <filesystem>
#include <vector>

#include "Types/NumberType.h"

namespace engine {
class Audio;
class AudioClip;
}  // namespace engine

class GM;

// The hero's clips (content/sounds/<field name>; missing clips stay silent), played through the game
// manager's sound effects.
class PlayerSounds {
public:
    // Loads every clip from `folder`; arrays are numbered from 0 and end at the first gap.
    void Load(engine::Audio& audio, const std::filesystem::path& folder);
    static void Play(GM& gm, const engine::AudioClip* clip, float volume);
    static void PlayRandom(GM& gm, const std::vector<const engine::AudioClip*>& clips, float volume);
    // The clips of a swing by its kind of hit.
    void PlaySwing(GM& gm, NumberType kind) const;

    const engine::AudioClip* swingSound = nullptr;
    const engine::AudioClip* cSwingSound = nullptr;
    std::vector<const engine::AudioClip*> swingHitSound;
    const engine::AudioClip* criticalHitSound = nullptr;
    const engine::AudioClip* crySound = nullptr;
    const engine::AudioClip* loreSound = nullptr;
    const engine::AudioClip* doubleSwing = nullptr;
    std::vector<const engine::AudioClip*> hurtSound;
    // False keeps the clips given by hand (tests) instead of loading them at start.
    bool loadClipsAtStart = true;
};
