/*
 * Keeps at most one input field as the receiver of typed text and routes SDL events to it. Focus
 * and Forget are the two ways the holder changes, and both keep SDL's text input in step when it
 * is in use.
 */
#include "engine/ui/TextFocus.h"

#include <SDL2/SDL.h>

#include "engine/ui/UiInputField.h"

namespace engine {

void TextFocus::Focus(UiInputField* field) {
    if (focused == field) {
        return;
    }
    UiInputField* old = focused;
    // Switched before either field is told, so Focused() already gives the new holder during their
    // SetFocused calls.
    focused = field;
    if (old != nullptr) {
        old->SetFocused(false);
    }
    if (field != nullptr) {
        field->SetFocused(true);
    }
    if (useSdlTextInput) {
        if (focused != nullptr) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void TextFocus::TypeText(std::string_view utf8) {
    if (focused != nullptr) {
        focused->TypeText(utf8);
    }
}

void TextFocus::Backspace() {
    if (focused != nullptr) {
        focused->Backspace();
    }
}

bool TextFocus::HandleEvent(const SDL_Event& event) {
    if (focused == nullptr) {
        return false;
    }
    if (event.type == SDL_TEXTINPUT) {
        TypeText(event.text.text);
        return true;
    }
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                Backspace();
                return true;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                // Return ends the edit by dropping the focus.
                Focus(nullptr);
                return true;
            default:
                break;
        }
    }
    return false;
}

// Unlike Focus, this never calls SetFocused on the field, and it ignores components that don't
// hold the focus.
void TextFocus::Forget(const Component& component) {
    if (static_cast<const Component*>(focused) != &component) {
        return;
    }
    focused = nullptr;
    if (useSdlTextInput) {
        SDL_StopTextInput();
    }
}

}  // namespace engine
