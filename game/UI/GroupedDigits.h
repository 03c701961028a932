#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes whole numbers the way the culture's "{0:N0}" does, without allocating: the thousands separator
// is learnt once from the culture's own formatting, and each number is written into a string whose
// storage is reused. Counters that redraw every frame (the infinity score counting up) use it. A culture
// that does not group by threes is written by the culture's formatter instead, which allocates.
class GroupedDigits {
public:
    explicit GroupedDigits(std::string_view culture);

    // Writes `value` over `out`. With `out` holding kLongest characters of storage and a culture that
    // groups by threes, nothing is allocated.
    void Write(int64_t value, std::string& out) const;

    // The longest text of a 64-bit number with a separator of up to four bytes.
    static constexpr size_t kLongest = 20 + 6 * 4;

    const std::string& Separator() const { return separator; }
    bool ByThrees() const { return byThrees; }

private:
    std::string culture;
    std::string separator;
    bool byThrees = false;
};
