#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Length of the UTF-8 sequence a lead byte starts (1 to 4), or 0 for a stray continuation byte or worse.
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 0;
}

/// The code point of one whole UTF-8 sequence (1 to 4 bytes, as Utf8SequenceLength measured it).
constexpr char32_t Utf8Decode(std::string_view seq) {
    const auto b = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(seq[k])); };
    switch (seq.size()) {
        case 0:
            return 0xFFFD;
        case 1:
            return b(0);
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        default:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

}  // namespace engine
