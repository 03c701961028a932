#include "Manager/MessageManager.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "Manager/Singleton/GM.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Context.h"
#include "engine/ui/UiText.h"

namespace {

constexpr int kMaxTypingSounds = 16;

// Length in bytes of the UTF-8 character starting with `lead`; a stray continuation or invalid byte
// counts as one character so that damaged text still types out whole.
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    // 0xC0 and 0xC1 never start a valid UTF-8 character, so the two-byte range begins at 0xC2.
    if (lead >= 0xC2) {
        return 2;
    }
    return 1;
}

}  // namespace

void MessageManager::Awake() {
    if (typingSounds.empty()) {
        LoadTypingSounds();
    }
}

void MessageManager::LoadTypingSounds() {
    engine::Audio* audio = ctx().audio;
    if (audio == nullptr) {
        return;
    }
    // The game manager may wake after this one: then the clips come from the default content folder.
    const GM* gmi = GM::inst;
    const std::filesystem::path folder =
        (gmi != nullptr ? gmi->contentDir : std::filesystem::path(LUMBRITH_CONTENT_DIR)) / "sounds";
    for (int i = 0; i < kMaxTypingSounds; ++i) {
        const engine::AudioClip* clip = nullptr;
        for (const char* ext : {".ogg", ".wav"}) {
            const std::filesystem::path file = folder / ("typingSounds" + std::to_string(i) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                const auto loaded = audio->LoadClip(file.string());
                clip = loaded ? *loaded : nullptr;
                break;
            }
        }
        if (clip == nullptr) {
            break;  // the clips are numbered from 0 without gaps
        }
        typingSounds.push_back(clip);
    }
}

bool MessageManager::Linked() {
    if (gm) {
        return true;
    }
    if (GM* found = GM::inst) {
        gm = *found;
        return true;
    }
    if (!linkMissingLogged) {
        engine::LogError("message manager: the game manager is missing; messages type without clicks");
        linkMissingLogged = true;
    }
    return false;
}

void MessageManager::StartInGameInfoTyping(engine::UiText& targetText, std::string newContext) {
    routines.Stop(typing);
    // The routine takes the string by value, so it owns the message; the text is held by reference
    // and must exist when typing starts.
    typing = routines.Start(Typing(targetText, std::move(newContext)));
}

engine::Routine MessageManager::Typing(engine::UiText& targetText, std::string newContext) {
    targetText.text.clear();
    const bool clicks = !typingSounds.empty() && Linked();
    for (std::size_t i = 0; i < newContext.size();) {
        const std::size_t length =
            std::min(CharLength(static_cast<unsigned char>(newContext[i])), newContext.size() - i);
        if (clicks) {
            const auto pick = ctx().random.Range(0, static_cast<int32_t>(typingSounds.size()));
            gm->get().PlaySfx(typingSounds[static_cast<std::size_t>(pick)], typingVolume);
        }
        targetText.text.append(newContext, i, length);
        i += length;
    }
    // The text is not touched after this wait, so it may go away meanwhile.
    co_await engine::Seconds(kTypingWaitSeconds);
}
