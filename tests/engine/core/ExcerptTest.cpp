/*
 * Checks that Excerpt quotes text up to eighty characters whole, and cuts longer text there and
 * appends its full size in bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Excerpt.h"

namespace {

TEST(Excerpt, QuotesShortTextWholeAndCutsLongTextAtEightyCharacters) {
    const std::string eighty(80, 'a');
    // Eighty characters but 240 bytes, so a limit counted in bytes would wrongly cut it.
    const std::string korean80 = [] {
        std::string s;
        for (int i = 0; i < 80; ++i) {
            s += "\xea\xb0\x80";  // one three-byte character
        }
        return s;
    }();
    struct Case {
        const char* why;
        std::string text;
        std::string quoted;
    };
    // The limit counts characters while the suffix counts bytes: 81 Korean characters give 81 * 3
    // = 243.
    const Case cases[] = {
        {"empty", "", "''"},
        {"a word", "jump", "'jump'"},
        {"exactly eighty", eighty, "'" + eighty + "'"},
        {"eighty-one", eighty + "b", "'" + eighty + "... [81 bytes]'"},
        {"a megabyte", std::string(1 << 20, 'x'), "'" + std::string(80, 'x') + "... [1048576 bytes]'"},
        {"eighty Korean characters are not cut", korean80, "'" + korean80 + "'"},
        {"a cut never splits a character", korean80 + "\xea\xb0\x80", "'" + korean80 + "... [243 bytes]'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Excerpt(c.text), c.quoted) << c.why;
    }
    EXPECT_EQ(engine::Clip("short"), "short");
}

}  // namespace
