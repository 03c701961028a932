#pragma once

#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks): the wrapping of the save file.
class Base64 {
public:
    // Encodes bytes as one line of padded Base64.
    static std::string Encode(std::string_view bytes);

    // Decodes padded Base64, or nothing when the text is not that: a length that is not a multiple of four,
    // a character outside the alphabet, or '=' anywhere but the last one or two places. Trailing line
    // breaks and spaces (an editor's doing) are tolerated; the unused low bits of the last group are ignored.
    static std::optional<std::string> Decode(std::string_view text);

    // Decodes Base64 as editors and other tools wrap it: line breaks and spaces anywhere are skipped and
    // the '=' padding may be left off, so a wrapped or unpadded text reads as the same bytes. Still
    // nothing for a character outside the alphabet, '=' before the end, or a lone last character.
    static std::optional<std::string> DecodeWrapped(std::string_view text);
};
