#pragma once

#include <algorithm>
#include <array>
#include <string>

// A display name in the four languages, in language-number order: 1 Korean, 2 English, 3 Japanese,
// 4 Chinese. Read with the player's language number, never with a raw index.
using DisplayName = std::array<std::string, 4>;

// The text for a language number; numbers outside 1..4 (a damaged save) fall back to the nearest language.
inline const std::string& NameIn(const DisplayName& name, int language) {
    return name[static_cast<std::size_t>(std::clamp(language, 1, 4) - 1)];
}
