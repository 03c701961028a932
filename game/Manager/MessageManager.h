#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class UiText;
}  // namespace engine

class GM;

// Types a message into a text, one click per character.
class MessageManager : public engine::Component {
public:
    static constexpr float kTypingWaitSeconds = 1.0f;

    // Loads the typing clips (content/sounds/typingSounds0, typingSounds1, ...) unless some are given.
    void Awake() override;

    // Types `newContext` into `targetText`: stops a typing still running, empties the text, then for each
    // character (UTF-8 code point) plays a random click at typingVolume through GM.PlaySfx and appends
    // it, all in this frame; the routine then waits 1 second and ends.
    void StartInGameInfoTyping(engine::UiText& targetText, std::string newContext);
    // True while a typing routine runs (including its closing wait).
    bool IsTyping() const { return routines.IsRunning(typing); }

    // The clicks, one drawn at random per character (designer-set; empty: silent typing).
    std::vector<const engine::AudioClip*> typingSounds;
    float typingVolume = 0.5f;

private:
    engine::Routine Typing(engine::UiText& targetText, std::string newContext);
    void LoadTypingSounds();
    // Takes the game manager (it plays the clicks) the first time a message is typed; without one it
    // says so once and messages type silently.
    bool Linked();

    engine::RoutineId typing;
    std::optional<std::reference_wrapper<GM>> gm;
    bool linkMissingLogged = false;
};
