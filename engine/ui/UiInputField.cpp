/*
 * Edits the text of a one-line field and mirrors it into child nodes. Typing, deleting and
 * replacing the whole text change one UTF-8 string a character at a time, then call Refresh, which
 * updates the label child and the placeholder. Typing and deleting also raise onValueChanged;
 * replacing does not. Focus goes through the UI system when the context has one, and the change to
 * unfocused raises onEndEdit in SetFocused.
 */
#include "engine/ui/UiInputField.h"

#include "engine/core/Utf8.h"
#include "engine/scene/Context.h"
#include "engine/scene/Node.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9 and only C3
// counts, so the result is 1.
int CountChars(std::string_view s) {
    int n = 0;
    for (const char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

}  // namespace

bool UiInputField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F) {
        return false;  // control characters never enter a one-line field
    }
    switch (content) {
        case InputContent::IntegerNumber:
            // A minus passes only while the text is empty, so "-5-" typed into an empty field
            // becomes "-5".
            if (!((c >= '0' && c <= '9') || (c == '-' && text.empty()))) {
                return false;
            }
            break;
        case InputContent::Alphanumeric:
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                return false;
            }
            break;
        case InputContent::Standard:
            break;
    }
    return !validate || validate(text, c);
}

void UiInputField::SetText(std::string_view value) {
    text.clear();
    int count = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t len = Utf8SequenceLength(static_cast<unsigned char>(value[i]));
        if (len == 0 || i + len > value.size()) {
            ++i;  // broken UTF-8 is dropped, not shown
            continue;
        }
        if (characterLimit > 0 && count >= characterLimit) {
            break;
        }
        text.append(value.substr(i, len));
        ++count;
        i += len;
    }
    Refresh();
}

int UiInputField::TypeText(std::string_view utf8) {
    int taken = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t len = Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
        if (len == 0 || i + len > utf8.size()) {
            ++i;
            continue;
        }
        const std::string_view seq = utf8.substr(i, len);
        i += len;
        // Checked before Accepts, so a full field ends the loop at the next character, whether or
        // not the rules would take it.
        if (characterLimit > 0 && CountChars(text) >= characterLimit) {
            break;
        }
        if (!Accepts(Utf8Decode(seq))) {
            continue;
        }
        text.append(seq);
        ++taken;
    }
    if (taken > 0) {
        Refresh();
        onValueChanged.Invoke(text);
    }
    return taken;
}

void UiInputField::Backspace() {
    if (text.empty()) {
        return;
    }
    // Step back to the lead byte so the character goes whole: in "aé" (61 C3 A9) end moves from 2
    // to 1 and "a" is left.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.erase(end);
    Refresh();
    onValueChanged.Invoke(text);
}

void UiInputField::OnClick() {
    if (ctx().ui != nullptr) {
        ctx().ui->Focus(this);
    } else {
        SetFocused(true);
    }
}

void UiInputField::SetFocused(bool value) {
    // Setting the same value again must not raise onEndEdit a second time.
    if (focused == value) {
        return;
    }
    focused = value;
    if (!value) {
        onEndEdit.Invoke(text);
    }
}

void UiInputField::OnDisable() {
    if (focused && ctx().ui != nullptr && ctx().ui->FocusedField() == this) {
        ctx().ui->Focus(nullptr);
    }
    focused = false;
    UiSelectable::OnDisable();
}

void UiInputField::Refresh() {
    // An empty path or a child that isn't found leaves this part out without an error.
    if (Node* shown = textPath.empty() ? nullptr : node().Find(textPath)) {
        if (auto* t = shown->GetComponent<UiText>()) {
            t->text = EscapeRichText(text);
        }
    }
    if (Node* placeholder = placeholderPath.empty() ? nullptr : node().Find(placeholderPath)) {
        placeholder->SetActive(text.empty());
    }
}

}  // namespace engine
