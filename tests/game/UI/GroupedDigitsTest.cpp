// The score's digits written without allocating read exactly as the culture's own "{0:N0}", and reuse
// the storage they are written into.
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "UI/GroupedDigits.h"
#include "engine/ui/NumberFormat.h"

namespace {

TEST(GroupedDigits, WriteAsTheCulturesOwnFormatInReusedStorage) {
    const char* cultures[] = {"en-US", "ko-KR", "ja-JP", "zh-CN", "de-DE", "fr-FR", ""};
    // 999 and 1'000 lie on either side of the first separator, and the largest value needs 19
    // digits and six separators.
    const int64_t values[] = {0,
                              7,
                              999,
                              1'000,
                              54'444,
                              123'456'789,
                              9'000'000'000'000'000'000,
                              std::numeric_limits<int64_t>::max(),
                              -1'234};
    for (const char* culture : cultures) {
        const GroupedDigits digits(culture);
        EXPECT_TRUE(digits.ByThrees()) << culture;
        std::string out;
        // Room for the longest result is reserved before the address is taken, so a later change
        // of address means Write replaced the buffer.
        out.reserve(GroupedDigits::kLongest);
        const char* storage = out.data();
        for (const int64_t v : values) {
            digits.Write(v, out);
            EXPECT_EQ(out, engine::FormatNumberN0(v, culture)) << culture << " " << v;
            // A negative value is held only to its text. It comes last, so a buffer it replaces
            // cannot upset the address check of another value.
            if (v >= 0) {
                EXPECT_EQ(out.data(), storage) << culture << " " << v << ": the storage was replaced";
            }
        }
    }
}

}  // namespace
