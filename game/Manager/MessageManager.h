#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
class UiText;
}  // namespace engine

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

    engine::RoutineId typing;
};
