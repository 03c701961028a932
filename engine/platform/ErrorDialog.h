#pragma once

#include <string>

namespace engine {

/// Shows a small system window with a title, a message and an OK button, and waits for it to be closed.
/// False when no window can be shown (no display); the caller has already said it on the terminal.
bool ShowErrorDialog(const std::string& title, const std::string& message);

}  // namespace engine
