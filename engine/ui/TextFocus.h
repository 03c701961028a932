#pragma once

#include <string_view>

union SDL_Event;

namespace engine {

class Component;
class UiInputField;

/// Which input field takes typed text, and the typing itself: text, backspace and return from SDL's
/// events or from a test. A windowed run opens SDL's text input while a field holds the focus.
class TextFocus {
public:
    /// Gives typing focus to a field (null: none); the old one ends its edit.
    void Focus(UiInputField* field);
    /// The field that takes typed text, or null.
    UiInputField* Focused() const { return focused; }
    /// Types UTF-8 text into the focused field.
    void TypeText(std::string_view utf8);
    /// Deletes the focused field's last character.
    void Backspace();
    /// Takes SDL's text-input, backspace and return events for the focused field; false for others.
    bool HandleEvent(const SDL_Event& event);
    /// Lets go of a field that is being disabled or destroyed.
    void Forget(const Component& component);

    bool useSdlTextInput = false;  ///< windowed runs open SDL's text input while a field is focused

private:
    UiInputField* focused = nullptr;
};

}  // namespace engine
