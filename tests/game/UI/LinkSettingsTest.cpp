// The link settings the terms and option panels open: reading the designers' file and encoding links.
#include <string>

#include <gtest/gtest.h>

#include "UI/LinkSettings.h"

namespace {

// Characters with a meaning in a URL (: / ? & = + #) stay, while others are escaped byte by byte
// in UTF-8, so 약 becomes three escapes. A % is kept only when two hex digits follow: "%4" has one,
// so its % turns into %25 and gives "%254".
TEST(LinkSettings, EncodesWhatCannotStandInALink) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"https://lumbrith.example/ko/terms", "https://lumbrith.example/ko/terms"},
        {"https://a.example/p?q=1&r=a+b#top", "https://a.example/p?q=1&r=a+b#top"},
        {"https://a.example/my terms", "https://a.example/my%20terms"},
        {"https://a.example/%EC%95%BD", "https://a.example/%EC%95%BD"},  // already escaped: kept
        {"https://a.example/약", "https://a.example/%EC%95%BD"},
        {"https://a.example/100%", "https://a.example/100%25"},  // a lone % is not an escape
        {"https://a.example/%4", "https://a.example/%254"},
        {"https://a.example/\"<x>\"", "https://a.example/%22%3Cx%3E%22"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinkSettings::EncodeUrl(c.in), c.out) << c.in;
    }
}

// Unlike EncodeUrl, this also escapes &, = and /, so the text cannot end the query value it is put
// in. The é is two bytes in UTF-8, hence %C3%A9.
TEST(LinkSettings, EncodesAComponentWhole) {
    EXPECT_EQ(LinkSettings::EncodeComponent("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(LinkSettings::EncodeComponent("Grade-1_ok.~"), "Grade-1_ok.~");
}

TEST(LinkSettings, ReadsLinksAndLeavesBadOnesEmpty) {
    auto s = LinkSettings::Parse(R"json({
        "GAMETERMS_LINK_KO": "https://x.example/ko terms",
        "GAMETERMS_LINK_EN": "javascript:alert(1)",
        "PRIVACYPOLICY_LINK_KO": 42,
        "PRIVACYPOLICY_LINK_EN": "http://x.example/en/privacy",
        "INQUIRY_MAIL": "help@x.example",
        "SOMETHING_ELSE": "https://x.example/"
    })json",
                                 "links.json");
    ASSERT_TRUE(s.has_value()) << s.error();
    EXPECT_EQ(s->GAMETERMS_LINK_KO, "https://x.example/ko%20terms");
    EXPECT_EQ(s->GAMETERMS_LINK_EN, "");  // not a web page: never opened
    // A value that is not a string empties its own field and does not fail the whole parse.
    EXPECT_EQ(s->PRIVACYPOLICY_LINK_KO, "");
    EXPECT_EQ(s->PRIVACYPOLICY_LINK_EN, "http://x.example/en/privacy");
    EXPECT_EQ(s->INQUIRY_MAIL, "help@x.example");
    // A key absent from the file leaves its field empty, and the unknown key in the input is
    // passed over.
    EXPECT_EQ(s->HOMEPAGE_LINK, "");
}

TEST(LinkSettings, ABrokenFileIsAnError) {
    // The last two texts are valid JSON but not an object, which is refused as well.
    for (const char* text : {"", "{", "[1, 2]", "\"https://x.example\""}) {
        EXPECT_FALSE(LinkSettings::Parse(text, "links.json").has_value()) << text;
    }
    EXPECT_FALSE(LinkSettings::Load("/nonexistent/links.json").has_value());
}

TEST(LinkSettings, ShippedFileHasEveryTermsPage) {
    auto s = LinkSettings::Load(LinkSettings::FilePath(LUMBRITH_CONTENT_DIR));
    ASSERT_TRUE(s.has_value()) << s.error();
    for (const std::string* link : {&s->GAMETERMS_LINK_KO, &s->GAMETERMS_LINK_EN, &s->PRIVACYPOLICY_LINK_KO,
                                    &s->PRIVACYPOLICY_LINK_EN}) {
        // rfind with position 0 tests the prefix only. An empty link fails here too, so a missing
        // or rejected entry in the file is noticed, and plain http, which Parse accepts, is not
        // enough.
        EXPECT_EQ(link->rfind("https://", 0), 0u) << *link;
    }
}

}  // namespace
