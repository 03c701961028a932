#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The most characters of outside text (a script word, a table cell, a file's bytes) an error line quotes.
inline constexpr std::size_t kExcerptChars = 80;

/// Outside text cut for an error line: itself when at most maxChars characters long, else its first
/// maxChars characters (UTF-8 sequences kept whole), "..." and its whole length ("... [1048576 bytes]").
std::string Clip(std::string_view text, std::size_t maxChars = kExcerptChars);

/// Clip(text) between single quotes: how error lines quote a bad word.
std::string Excerpt(std::string_view text, std::size_t maxChars = kExcerptChars);

}  // namespace engine
