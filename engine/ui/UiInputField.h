#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

/// Which characters an input field takes before its own validation is asked.
enum class InputContent { Standard, IntegerNumber, Alphanumeric };

/// A one-line text box. A tap focuses it (the windowed game opens the platform's text input); typed
/// characters pass the content rule, then `validate`, then the length limit, one by one; a rejected
/// character is dropped and the rest go on. Its text child shows the text as plain text (tags escaped);
/// the placeholder child shows while it is empty.
class UiInputField : public UiSelectable {
public:
    InputContent content = InputContent::Standard;
    /// Per-character check: false drops the character. Unset takes every character.
    std::function<bool(std::string_view textSoFar, char32_t character)> validate;
    int characterLimit = 0;                       ///< characters (not bytes) kept at most; 0 for no limit
    std::string textPath = "Text";                ///< child with the UiText showing the text
    std::string placeholderPath = "Placeholder";  ///< child shown while the text is empty

    /// Raised with the text after each change by typing.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when editing ends (submit, a tap elsewhere, focus lost).
    Event<const std::string&> onEndEdit;

    UiInputField() { registerControl = false; }

    /// The text.
    const std::string& Text() const { return text; }
    /// Replaces the text (cut to the limit; no validation, no event).
    void SetText(std::string_view value);
    /// Types UTF-8 text as a user would; returns how many characters were taken.
    int TypeText(std::string_view utf8);
    /// Deletes the last character.
    void Backspace();
    /// True while focused.
    bool IsFocused() const { return focused; }

    /// Focuses it (and the UI system's text input).
    void OnClick() override;
    /// Called by the UI system when focus arrives or leaves.
    void SetFocused(bool value);
    /// Shows the current text.
    void Awake() override { Refresh(); }
    /// Ends editing when hidden.
    void OnDisable() override;

private:
    bool Accepts(char32_t c) const;
    void Refresh();
    std::string text;
    bool focused = false;
};

}  // namespace engine
