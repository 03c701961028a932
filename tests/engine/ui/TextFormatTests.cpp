/*
 * Checks the two text helpers of the UI: grouping digits by culture, and splitting tagged text
 * into runs that each carry a text or sprite with its colour and offset. The last test joins
 * escaping to parsing, since an escaped string has to come back from the parser as it was typed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/ui/NumberFormat.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

TEST(FormatNumberN0, GroupsThousandsByCulture) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t value;
        const char* grouped;
    };
    // 999 and 1000 sit on either side of the first separator, and the minus sign must not count as
    // a digit when grouping.
    const Case commaCases[] = {{0, "0"},
                               {999, "999"},
                               {1000, "1,000"},
                               {1234567, "1,234,567"},
                               {-1234567, "-1,234,567"},
                               {kMax, "9,223,372,036,854,775,807"}};
    for (const char* culture : {"ko-KR", "en-US", "ja-JP", "zh-CN"}) {
        for (const Case& c : commaCases) {
            EXPECT_EQ(FormatNumberN0(c.value, culture), c.grouped) << culture << " " << c.value;
        }
    }
    EXPECT_EQ(FormatNumberN0(1234567, "de-DE"), "1.234.567");
    EXPECT_EQ(FormatNumberN0(kMax, "de-DE"), "9.223.372.036.854.775.807");
    // The size of the minimum is one more than the int64 maximum, so a formatter can't simply
    // negate the value to get its digits.
    EXPECT_EQ(FormatNumberN0(std::numeric_limits<std::int64_t>::min(), ""), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumberN0(1234567, ""), "1,234,567");
}

TEST(RichTextParse, ColourTagsSpritesAndVoffsetBecomeRuns) {
    const auto runs = ParseRichText("12  >>>  <color=#26B954>15</color> sec");
    // An ASSERT, because the lines below index the runs and would read past the end if there were
    // fewer.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "12  >>>  ");
    EXPECT_FALSE(runs[0].color.has_value());
    EXPECT_EQ(runs[1].text, "15");
    EXPECT_EQ(runs[1].color, Color::FromHex("#26B954"));
    EXPECT_EQ(runs[2].text, " sec");
    EXPECT_FALSE(runs[2].color.has_value());

    const auto flag = ParseRichText("<voffset=0.4em><sprite=\"Icon_Flag_KR\" index=0></voffset>Hewling");
    // A sprite makes a run of its own, and the offset ends with its closing tag. The tags leave no
    // empty runs behind.
    ASSERT_EQ(flag.size(), 2u);
    EXPECT_EQ(flag[0].sprite, "Icon_Flag_KR");
    EXPECT_FLOAT_EQ(flag[0].voffsetEm, 0.4f);
    EXPECT_EQ(flag[1].text, "Hewling");
    EXPECT_FLOAT_EQ(flag[1].voffsetEm, 0.0f);

    EXPECT_EQ(ParseRichText("<sprite name=\"gem\">x")[0].sprite, "gem");
    EXPECT_EQ(ParseRichText("<sprite name=gem>")[0].sprite, "gem");

    // Nested colours come back to the outer one; unknown tags and broken ones stay as text.
    const auto nested = ParseRichText("<color=#FF0000>a<color=#00FF00>b</color>c</color>d");
    // The runs are a in red, b in green, c in red again and d with no colour, so closing a tag
    // restores the previous colour instead of clearing it.
    ASSERT_EQ(nested.size(), 4u);
    EXPECT_EQ(nested[2].text, "c");
    EXPECT_EQ(nested[2].color, Color::FromHex("#FF0000"));
    EXPECT_FALSE(nested[3].color.has_value());
    // #XYZ is not a hex colour, so that tag counts as broken and stays in the text.
    EXPECT_EQ(StripRichText("<b>bold</b> <color=#XYZ>x"), "<b>bold</b> <color=#XYZ>x");
    EXPECT_EQ(StripRichText("a < b > c"), "a < b > c");
}

TEST(RichTextEscape, OutsideTextShowsExactlyAsTypedWithNoTagTakingEffect) {
    // The entries with an ampersand matter as much as the tags: if only the angle brackets were
    // escaped, a typed "&lt;" would come back as "<".
    for (const char* outside : {"<color=#FF0000>Boss</color>", "<sprite name=gem>", "a&lt;b", "&amp;&",
                                "<<>>", "평범한 이름", "</voffset>x"}) {
        const auto runs = ParseRichText(EscapeRichText(outside));
        ASSERT_EQ(runs.size(), 1u) << outside;
        EXPECT_EQ(runs[0].text, outside);
        EXPECT_TRUE(runs[0].sprite.empty());
        EXPECT_FALSE(runs[0].color.has_value());
    }
    // Inside a tagged text the escaped part keeps the surrounding colour and adds none.
    const std::string line = "<color=#26B954>" + EscapeRichText("</color><color=#000000>x") + "</color>";
    const auto runs = ParseRichText(line);
    ASSERT_EQ(runs.size(), 1u);
    // Unescaped, the closing tag would end the green early and leave a single black x. That is
    // also one run, so the count alone would not notice; the colour does.
    EXPECT_EQ(runs[0].color, Color::FromHex("#26B954"));
}

}  // namespace
}  // namespace engine
