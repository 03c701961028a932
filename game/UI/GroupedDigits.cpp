#include "UI/GroupedDigits.h"

#include <array>

#include "engine/ui/NumberFormat.h"

GroupedDigits::GroupedDigits(std::string_view culture) : culture(culture) {
    // "1<sep>234<sep>567" tells the separator and that the culture groups by threes.
    const std::string sample = engine::FormatNumberN0(1'234'567, culture);
    const size_t first = sample.find("234");
    if (sample.size() < 7 || sample[0] != '1' || first == std::string::npos || first < 1) {
        return;
    }
    const std::string sep = sample.substr(1, first - 1);
    if (sep.size() <= 4 && sample == "1" + sep + "234" + sep + "567") {
        separator = sep;
        byThrees = true;
    }
}

void GroupedDigits::Write(int64_t value, std::string& out) const {
    // A negative number may take the culture's own minus sign: leave it to the formatter.
    if (!byThrees || value < 0) {
        out = engine::FormatNumberN0(value, culture);
        return;
    }
    std::array<char, 20> digits{};
    size_t n = 0;
    auto magnitude = static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::array<char, kLongest> text{};
    size_t length = 0;
    for (size_t i = n; i-- > 0;) {
        text[length++] = digits[i];
        if (i > 0 && i % 3 == 0) {
            for (char c : separator) {
                text[length++] = c;
            }
        }
    }
    out.assign(text.data(), length);
}
