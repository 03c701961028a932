#include <gtest/gtest.h>

#include <string>

#include "SaveSystem/Base64.h"

namespace {

struct Vector {
    const char* bytes;
    const char* text;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    // RFC 4648, section 10, plus the save file's own name.
    const Vector vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"GameData", "R2FtZURhdGE="},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(Base64::Encode(v.bytes), v.text) << v.bytes;
        EXPECT_EQ(Base64::Decode(v.text), std::string(v.bytes)) << v.text;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<char>(i));
    }
    for (std::size_t len = 0; len <= all.size(); len += 37) {
        const std::string bytes = all.substr(0, len);
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << len;
    }
    // '+' and '/' are the standard alphabet's last two letters (not the URL-safe '-' and '_').
    EXPECT_EQ(Base64::Encode("\xfb\xff"), "+/8=");
}

TEST(Base64, RefusesTextThatIsNotPaddedBase64) {
    const char* invalid[] = {
        "Zg",          // missing padding
        "Zg=",         // short padding
        "Zm9vY",       // length not a multiple of four
        "Zm9v!mFy",    // outside the alphabet
        "Zm9-YmFy",    // URL-safe alphabet
        "Zg==Zg==",    // padding in the middle
        "Z===",        // three padding characters
        "====",        // nothing but padding
        "=Zm9",        // padding first
        "Zm 9v",       // space inside
        "Zm9v\nYmFy",  // line break inside
        "\xc3\xa9\xc3\xa9",
    };
    for (const char* text : invalid) {
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    }
}

TEST(Base64, ToleratesTrailingLineBreaks) {
    EXPECT_EQ(Base64::Decode("Zm9vYmFy\n"), std::string("foobar"));
    EXPECT_EQ(Base64::Decode("Zm8=\r\n"), std::string("fo"));
}

TEST(Base64, WrappedOrUnpaddedTextDecodesToTheSameBytes) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    const Case same[] = {
        {"Zm9vYmFy", "foobar"},
        {"Zg", "f"},
        {"Zg=", "f"},
        {"Zm8", "fo"},
        {"Zm9vYg", "foob"},
        {"Zm9v\nYmFy", "foobar"},
        {"Zm9v\r\nYmFy\r\n", "foobar"},
        {" Zm9v YmE= ", "fooba"},
        {"Zm\n9v\nYg\n", "foob"},
        {"", ""},
    };
    for (const Case& c : same) {
        EXPECT_EQ(Base64::DecodeWrapped(c.text), std::string(c.bytes)) << c.text;
    }
    const char* refused[] = {
        "Z", "Zm9vY", "Zm9v!mFy", "Zm9-YmFy", "Zg==Zg==", "Z===", "====", "=Zm9", "\xc3\xa9\xc3\xa9"};
    for (const char* text : refused) {
        EXPECT_FALSE(Base64::DecodeWrapped(text).has_value()) << text;
    }
}

}  // namespace
