#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace test {

/// Standard Base64 (with padding) for reading and writing save files in tests.
class Base64 {
public:
    /// Encodes bytes.
    static std::string Encode(std::string_view bytes);
    /// Decodes text (whitespace ignored); nullopt when it is not valid Base64.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace test
