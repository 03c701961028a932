#include "engine/core/Excerpt.h"

#include "engine/core/Utf8.h"

namespace engine {

std::string Clip(std::string_view text, std::size_t maxChars) {
    std::size_t end = 0;
    for (std::size_t chars = 0; end < text.size() && chars < maxChars; ++chars) {
        const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[end]));
        // A stray byte counts as one character; a sequence the end cuts short is taken as it is.
        end += length == 0 ? 1 : length;
    }
    if (end >= text.size()) {
        return std::string(text);
    }
    std::string clipped(text.substr(0, end));
    clipped.append("... [").append(std::to_string(text.size())).append(" bytes]");
    return clipped;
}

std::string Excerpt(std::string_view text, std::size_t maxChars) {
    std::string quoted = "'";
    quoted.append(Clip(text, maxChars)).append("'");
    return quoted;
}

}  // namespace engine
