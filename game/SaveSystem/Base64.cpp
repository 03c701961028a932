/*
 * Converts bytes to padded Base64 and back through two constant tables: a 64-letter alphabet for
 * writing and its inverse, built at compile time, for reading. DecodeWrapped does not decode by
 * itself: it strips whitespace and padding, fills up the last group with letters, calls Decode and
 * cuts the extra bytes. Both decoders report bad text as an empty optional.
 */
#include "SaveSystem/Base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The fill with -1 has to come first: 0 is the value of 'A', so it could not mark a character
// outside the alphabet.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) {
        v = -1;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

bool IsTrailingSpace(char c) {
    return c == '\n' || c == '\r' || c == ' ' || c == '\t';
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups, so 4 bytes give (4 + 2) / 3 * 4 = 8 characters; the writes
    // through o fill exactly this size.
    out.resize((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    char* o = out.data();
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | uint32_t{in[i + 2]};
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    if (n - i == 1) {
        const uint32_t v = uint32_t{in[i]} << 16;
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (n - i == 2) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8);
        *o++ = kAlphabet[(v >> 18) & 63];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    while (!text.empty() && IsTrailingSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Index size - 2 exists because the length is a non-zero multiple of four here.
        padding = (text[text.size() - 2] == '=') ? 2 : 1;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const int8_t v = kDecode[static_cast<unsigned char>(text[i])];
        if (v < 0) {
            return std::nullopt;  // also catches '=' before the end
        }
        // Masks off old bits that were already written out. At most 6 bits wait between letters,
        // so no more than 12 are in use at once.
        acc = ((acc << 6) | static_cast<uint32_t>(v)) & 0xFFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::optional<std::string> Base64::DecodeWrapped(std::string_view text) {
    std::string letters;
    letters.reserve(text.size());
    for (const char c : text) {
        if (!IsTrailingSpace(c)) {
            letters.push_back(c);
        }
    }
    std::size_t end = letters.size();
    for (int pad = 0; pad < 2 && end > 0 && letters[end - 1] == '='; ++pad) {
        --end;
    }
    letters.resize(end);
    // A padded text is whole groups; an unpadded one may end in 2 or 3 letters, never in 1.
    if (letters.size() % 4 == 1) {
        return std::nullopt;
    }
    while (letters.size() % 4 != 0) {
        letters.push_back('A');  // zero bits, dropped again below
    }
    // Each 'A' added costs one byte at the end: "TWE" becomes "TWEA", decodes to 3 bytes and loses
    // 1, which leaves "Ma".
    const std::size_t cut = (end % 4 == 0) ? 0 : 4 - end % 4;
    std::optional<std::string> bytes = Decode(letters);
    if (bytes) {
        bytes->resize(bytes->size() - cut);
    }
    return bytes;
}
