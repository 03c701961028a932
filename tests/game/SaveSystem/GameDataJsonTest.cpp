/*
 * Pins down the JSON form of a saved record from both sides: the exact text that Write produces,
 * and what Parse and ParseLocal make of whole, partial and broken texts. The writing tests start
 * from NewGameRecord or FullRecord and compare the text, or the record read back from it. The
 * reading tests often put a fragment beside the three core fields, because Parse refuses a record
 * without them, whereas ParseLocal fills gaps with new-game values. The tests share constants and
 * helpers but no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SaveSystem/GameDataJson.h"
#include "SaveTestRecords.h"

namespace {

using savetest::FullRecord;
using savetest::NewGameRecord;

// The whole text of a new game on the small tables of NewGameRecord: 57 keys in the record's order.
constexpr const char* kNewGameJson =
    R"({"termAgreement":false,"twig":0,"earnedGold":0,"apple":0,"darkGem":0,"diamond":0,"juice":0,)"
    R"("cookie":0,"premiumRewardIndex":0,"premiumRewardDay":260,"rewardIndex":0,"rewardDay":260,)"
    R"("language":3,"isEchoMode":0,"isBGM":1,"isSFX":1,"isShakeCam":1,"didReview":0,)"
    R"("upgradeLevels":[1,1,1],"archievementDatas":[{"count":0,"rewardedCount":0,"rewardUnit":10,)"
    R"("hasWeight":true},{"count":0,"rewardedCount":0,"rewardUnit":5,"hasWeight":false}],)"
    R"("placeSkinNumber":0,"placeUnlock":[1,0],"hewlingSkinNumber":0,"hewlingUnlock":[1,0],)"
    R"("otterSkinNumber":0,"otterUnlock":[1,0],"playerGrade":1,"selectedAxeNumber":0,"axeCounts":[1,0,0],)"
    R"("cooponUnlock":[0,0],"AdditionalTwigRate":0.0,"goldTreePoint":0,"otterAdventPoint":0,)"
    R"("juiceRemainingTime":0,"cookieRemainingTime":0,"speedRemainingTime":0,"earnedGoldByGoldtree":0,)"
    R"("earnedGoldByOtter":0,"earnedAxeByOtter":0,"earnedByArchievement":0,"questIndex":0,)"
    R"("questComplateCount":[0,0,0],"id":"0","score":0,"forestGrade":1,"infinityGrade":1,"infinityScore":0,)"
    R"("huntingPass":0,"selectedAxeSkinNumber":0,"huntingPassAdsPerDayCount":3,)"
    R"("refreshHuntingPassAdsPerDay":260,"rateOverReward":0,"golemPass":0,)"
    R"("artifactCount":[0,0,0,0,0,0,0,0,0,0,0,0],)"
    R"("caveClear":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
    R"("caveCursor":0,"cardPass":0})";

// The smallest text the reader accepts as a record.
constexpr const char* kCore = R"("playerGrade":1,"language":2,"upgradeLevels":[1])";

// Hands back a default GameData when parsing fails, after recording the failure, so the calling
// test goes on to its own checks instead of dereferencing an empty result. error() is asked for
// only when there is no value.
GameData ParseOk(const std::string& text) {
    auto parsed = GameDataJson::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << (parsed ? "" : parsed.error()) << "\n" << text;
    return parsed ? *parsed : GameData{};
}

// Wraps the fields under test in a record that Parse accepts. With "twig":5 the text is
// {"playerGrade":1,"language":2,"upgradeLevels":[1],"twig":5}. With no fields the comma is left
// out, since JSON allows none before the closing brace.
GameData ParseWithCore(const std::string& fields) {
    return ParseOk("{" + std::string(kCore) + (fields.empty() ? "" : "," + fields) + "}");
}

// Compares byte for byte, so a moved key, an added space or another way of printing a number fails
// here even if the text would still read back the same.
TEST(GameDataJson, NewGameTextIsExact) {
    EXPECT_EQ(GameDataJson::Write(NewGameRecord(3)), kNewGameJson);
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(kNewGameJson);
    // Counts the top-level keys, not those inside archievementDatas. A key written twice would be
    // merged by the parser and lower the count.
    EXPECT_EQ(doc.size(), 57u);
}

TEST(GameDataJson, FullRecordRoundTripsExactly) {
    const GameData written = FullRecord();
    const std::string text = GameDataJson::Write(written);
    const GameData read = ParseOk(text);
    EXPECT_TRUE(read.SameStoredFields(written)) << text;
    // Spot checks that a field-by-field comparison bug would not hide.
    EXPECT_EQ(read.earnedGold, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(read.apple, std::numeric_limits<int64_t>::min());
    // This is 2^53 + 1, the first positive whole number a double cannot hold. A reader that passed
    // integers through double would give 9007199254740992.
    EXPECT_EQ(read.darkGem, 9'007'199'254'740'993);
    EXPECT_EQ(read.id, written.id);
    EXPECT_NE(text.find(R"("darkGem":9007199254740993,)"), std::string::npos);
    // The lowest int64_t has no positive counterpart in its type, so a writer that negated it
    // before printing the digits would overflow.
    EXPECT_NE(text.find(R"("apple":-9223372036854775808,)"), std::string::npos);
    // Writing what was read gives the same text again.
    EXPECT_EQ(GameDataJson::Write(read), text);
}

TEST(GameDataJson, TextIsCompactAsciiWithEscapedStrings) {
    const std::string text = GameDataJson::Write(FullRecord());
    for (char c : text) {
        ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) << text;
        // Spaces are refused inside strings too, so this check relies on FullRecord holding no
        // text with a space in it.
        ASSERT_NE(c, ' ');
    }
    EXPECT_NE(text.find(R"("id":"p\"l\\a/y\u00e9r\u0001\u6728")"), std::string::npos) << text;

    GameData g = NewGameRecord(2);
    g.id = "\xf0\x9f\xaa\x93";  // U+1FA93, outside the basic plane: a surrogate pair
    // 0x1FA93 less 0x10000 is 0xFA93. Its upper ten bits, 0x3E, added to 0xD800 give d83e, and its
    // lower ten bits, 0x293, added to 0xDC00 give de93.
    EXPECT_NE(GameDataJson::Write(g).find(R"("id":"\ud83e\ude93")"), std::string::npos);
    EXPECT_EQ(ParseOk(GameDataJson::Write(g)).id, g.id);
}

// The number the text holds for AdditionalTwigRate.
std::string TwigRateText(float value) {
    GameData g = NewGameRecord(2);
    g.AdditionalTwigRate = value;
    const std::string text = GameDataJson::Write(g);
    const std::string key = R"("AdditionalTwigRate":)";
    // The value runs from just after the colon to the next comma. That works because goldTreePoint
    // follows this field in the text; as the last field it would end at a brace instead.
    const std::size_t start = text.find(key) + key.size();
    return text.substr(start, text.find(',', start) - start);
}

TEST(GameDataJson, AdditionalTwigRateAlwaysShowsAPoint) {
    struct Case {
        float value;
        const char* text;
    };
    // The rows fit a choice of the shorter form, made before ".0" is added to digits that lack a
    // point. 1e-04 is shorter than 0.0001, so the exponent form is used and becomes 1.0e-04, while
    // 0.001 is no longer than 1e-03 and stays plain. Likewise 1e7 takes an exponent, but 16777216
    // does not, as its exponent form would need more digits.
    const Case cases[] = {
        {0.0f, "0.0"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {100.0f, "100.0"},
        {-2.25f, "-2.25"},
        {1e10f, "1.0e+10"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-7f, "1.0e-07"},
        {1e-5f, "1.0e-05"},
        {-1e-5f, "-1.0e-05"},
        {2.5e-5f, "2.5e-05"},
        {1e7f, "1.0e+07"},
        {0.0001f, "1.0e-04"},
        {0.001f, "0.001"},
        {1e-45f, "1.0e-45"},
        {16777216.0f, "16777216.0"},
        {-0.0f, "-0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TwigRateText(c.value), c.text);
        GameData g = NewGameRecord(2);
        g.AdditionalTwigRate = c.value;
        const float back = ParseOk(GameDataJson::Write(g)).AdditionalTwigRate;
        EXPECT_EQ(back, c.value) << c.text;
        // -0.0f compares equal to 0.0f, so the sign of zero needs a check of its own.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
}

TEST(GameDataJson, AdditionalTwigRateReadsBackExactlyAcrossTheExponentRange) {
    std::vector<float> values = {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 // Its shortest text, read as a double, rounds to the next float.
                                 0x1.5c87fap-84f};
    // 2^-149 is the smallest float above zero and 2^127 the largest power of two a float holds, so
    // the loop passes through all the subnormal and normal exponents.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        values.push_back(power);
        // The neighbour just below a power of two has a long run of set bits and needs many
        // digits. For 2^-149 that neighbour is 0, which brings both zeros into the test.
        values.push_back(std::nextafter(power, 0.0f));
        values.push_back(power * 1.1f);
    }
    // These are the decimal exponents a float can reach. Both ends stay usable: 1e-45 rounds to
    // the smallest subnormal instead of 0, and 3.3333333e38 is still below the largest float,
    // about 3.4028235e38.
    for (int exponent = -45; exponent <= 38; ++exponent) {
        for (const std::string digits : {"1e", "3.3333333e"}) {
            values.push_back(std::strtof((digits + std::to_string(exponent)).c_str(), nullptr));
        }
    }
    for (const float magnitude : values) {
        for (const float value : {magnitude, -magnitude}) {
            const std::string text = TwigRateText(value);
            const std::size_t point = text.find('.');
            // Without an exponent, find('e') returns npos, the largest size_t, so the comparison
            // still holds for a text such as 0.5. With one, the point must stand before it, as in
            // 1.0e+07.
            EXPECT_TRUE(point != std::string::npos && point < text.find('e')) << text;
            GameData g = NewGameRecord(2);
            g.AdditionalTwigRate = value;
            const float back = ParseOk(GameDataJson::Write(g)).AdditionalTwigRate;
            // Comparing the bits tells 0.0 from -0.0 and allows no rounding. A reader that goes
            // through double and then narrows can round twice and land on the next float, which
            // the hexadecimal value above brings out.
            EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
        }
    }
}

TEST(GameDataJson, WorkingValuesOfAchievementsAreNotWritten) {
    GameData g = NewGameRecord(2);
    ArchievementData& a = g.archievementDatas[0];
    a.calculateRewardUnit = 70;
    a.multiBackup = 3;
    a.level = 4;
    a.rewardedCountTemp = 5;
    a.rewardUnitTemp = 6;
    const std::string text = GameDataJson::Write(g);
    // Equality with an untouched record proves that none of the five values reached the text in
    // any form; the loop after it names the key if one did.
    EXPECT_EQ(text, GameDataJson::Write(NewGameRecord(2)));
    for (const char* key :
         {"calculateRewardUnit", "multiBackup", "level", "rewardedCountTemp", "rewardUnitTemp"}) {
        EXPECT_EQ(text.find(std::string("\"") + key + "\""), std::string::npos) << key;
    }
    // The level of 4 set above is lost on the way, and the reader leaves the default 0.
    EXPECT_EQ(ParseOk(text).archievementDatas[0].level, 0);
}

// The keys come in another order than Write uses, with unknown ones at the top level and inside an
// achievement. "Twig":6 stands after "twig":5, so a reader that ignored case and let the last
// value win would give 6.
TEST(GameDataJson, ReadsKeysInAnyOrderAndIgnoresUnknownOnes) {
    const GameData g =
        ParseOk(R"({"future":{"deep":[1,2,{"x":null}]},"cardPass":7,"upgradeLevels":[3,4],"language":1,)"
                R"("archievementDatas":[{"hasWeight":true,"extra":"?","rewardUnit":9,"count":2}],)"
                R"("playerGrade":12,"twig":5,"Twig":6})");
    EXPECT_EQ(g.cardPass, 7);
    EXPECT_EQ(g.upgradeLevels, (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(g.language, 1);
    EXPECT_EQ(g.playerGrade, 12);
    EXPECT_EQ(g.twig, 5);  // names are matched exactly
    ASSERT_EQ(g.archievementDatas.size(), 1u);
    EXPECT_EQ(g.archievementDatas[0].count, 2);
    // The achievement entry has no rewardedCount, and a key missing inside an entry reads as zero
    // just as one at the top level does.
    EXPECT_EQ(g.archievementDatas[0].rewardedCount, 0);
    EXPECT_EQ(g.archievementDatas[0].rewardUnit, 9);
    EXPECT_TRUE(g.archievementDatas[0].hasWeight);
}

TEST(GameDataJson, MissingKeysReadAsZeroFalseOrEmpty) {
    const GameData g = ParseWithCore("");
    // A default GameData stands for what missing keys read as, so just the three core fields have
    // to be filled in.
    GameData expected;
    expected.playerGrade = 1;
    expected.language = 2;
    expected.upgradeLevels = {1};
    EXPECT_TRUE(g.SameStoredFields(expected));
    // The comparison above would pass whatever the defaults of GameData were. These lines settle
    // that they really are empty and false.
    EXPECT_TRUE(g.id.empty());
    EXPECT_TRUE(g.caveClear.empty());
    EXPECT_FALSE(g.termAgreement);
}

TEST(GameDataJson, FieldOfTheWrongTypeCountsAsMissing) {
    struct Case {
        // The fragment follows the core fields, so it must be valid JSON members without braces or
        // a leading comma.
        const char* fields;
        bool (*check)(const GameData&);
    };
    const Case cases[] = {
        {R"("twig":"12")", [](const GameData& g) { return g.twig == 0; }},
        {R"("twig":true)", [](const GameData& g) { return g.twig == 0; }},
        {R"("diamond":1.5)", [](const GameData& g) { return g.diamond == 0; }},
        {R"("termAgreement":1)", [](const GameData& g) { return !g.termAgreement; }},
        {R"("termAgreement":"true")", [](const GameData& g) { return !g.termAgreement; }},
        {R"("AdditionalTwigRate":"0.5")", [](const GameData& g) { return g.AdditionalTwigRate == 0.0f; }},
        {R"("id":5)", [](const GameData& g) { return g.id.empty(); }},
        {R"("id":null)", [](const GameData& g) { return g.id.empty(); }},
        {R"("placeUnlock":{"0":1})", [](const GameData& g) { return g.placeUnlock.empty(); }},
        {R"("caveClear":3)", [](const GameData& g) { return g.caveClear.empty(); }},
        // An entry of the wrong type stays 0 and the others keep their places.
        {R"("axeCounts":[1,"x",3,null,2.5])",
         [](const GameData& g) {
             // Dropping the bad entries would give {1, 3} and move the 3 from index 2 to index 1,
             // which belongs to another axe.
             return g.axeCounts == std::vector<int32_t>{1, 0, 3, 0, 0};
         }},
        {R"("archievementDatas":[7,{"count":"3","rewardUnit":4,"hasWeight":1}])",
         [](const GameData& g) {
             // The size is tested first, so the indexing after it stays in range. The bare 7
             // becomes an entry of zeros, and in the second entry the string count and the numeric
             // hasWeight are passed over while rewardUnit is read.
             return g.archievementDatas.size() == 2 && g.archievementDatas[0].rewardUnit == 0 &&
                    g.archievementDatas[1].count == 0 && g.archievementDatas[1].rewardUnit == 4 &&
                    !g.archievementDatas[1].hasWeight;
         }},
        // The fields around a bad one are still read.
        {R"("apple":[],"juice":4)", [](const GameData& g) { return g.apple == 0 && g.juice == 4; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(ParseWithCore(c.fields))) << c.fields;
    }
}

TEST(GameDataJson, ALocalTextTakesNewGameValuesForWhatItLacksOrHoldsWrongly) {
    // The new-game values of the fields a local text may lack; arrays stay absent, language 0.
    GameData newGame;
    newGame.playerGrade = 1;
    newGame.isBGM = newGame.isSFX = newGame.isShakeCam = 1;
    newGame.premiumRewardDay = newGame.rewardDay = newGame.refreshHuntingPassAdsPerDay = 260;
    newGame.id = std::string("0");
    newGame.forestGrade = newGame.infinityGrade = 1;
    newGame.huntingPassAdsPerDayCount = 3;
    struct Case {
        const char* text;
        // Applied to a copy of newGame, so a function that does nothing means the text added
        // nothing usable.
        void (*stored)(GameData&);  // what the text holds over the new-game values
    };
    const Case cases[] = {
        {R"({"twig":5})", [](GameData& g) { g.twig = 5; }},
        {R"({"playerGrade":"7","language":"ko","upgradeLevels":5,"twig":5})",
         [](GameData& g) { g.twig = 5; }},
        {R"({"isBGM":true,"id":5,"forestGrade":1.5,"rewardDay":null})", [](GameData&) {}},
        {R"({"isBGM":0,"id":"","forestGrade":0,"huntingPassAdsPerDayCount":0,"upgradeLevels":[]})",
         [](GameData& g) {
             // A value that is present and of the right type is kept even when it is zero or
             // empty: isBGM stays 0 here, where a missing one would become 1.
             g.isBGM = 0;
             g.id.clear();
             g.forestGrade = 0;
             g.huntingPassAdsPerDayCount = 0;
         }},
        {R"({"language":4,"playerGrade":30,"cardPass":2})",
         [](GameData& g) {
             g.language = 4;
             g.playerGrade = 30;
             g.cardPass = 2;
         }},
    };
    for (const Case& c : cases) {
        auto parsed = GameDataJson::ParseLocal(c.text);
        // The message, and with it error(), is evaluated only if the assertion fails, so a
        // successful result is not asked for its error.
        ASSERT_TRUE(parsed.has_value()) << c.text << ": " << parsed.error();
        GameData expected = newGame;
        c.stored(expected);
        EXPECT_TRUE(parsed->SameStoredFields(expected)) << c.text;
    }
    const GameData full = FullRecord();
    auto parsed = GameDataJson::ParseLocal(GameDataJson::Write(full));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->SameStoredFields(full)) << "a whole record reads the same either way";
}

TEST(GameDataJson, ALocalTextMustBeAnObjectWithSomeOfTheRecord) {
    // A known key is what makes a local text acceptable, even if its value is of the wrong type:
    // the test above reads a text whose four known keys all hold unusable values. Here the objects
    // have no known key or are cut short, and the other texts are not objects.
    for (const char* text : {"", "{}", R"({"hello":"world"})", "[1]", "null", R"({"twig":)"}) {
        EXPECT_FALSE(GameDataJson::ParseLocal(text).has_value()) << text;
    }
}

// A whole number outside a field's range goes to the nearest end of that range and does not wrap
// or count as missing. How it is spelled does not matter: 5.0 and 2e2 read as 5 and 200, though
// the 1.5 of the wrong-type test is refused.
TEST(GameDataJson, WholeNumbersBeyondAFieldSaturate) {
    struct Case {
        const char* fields;
        bool (*check)(const GameData&);
    };
    // The checks below are plain function pointers, so their lambdas cannot capture. They can
    // still use these limits because they are constexpr and just their values are read.
    constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {R"("diamond":2147483648)", [](const GameData& g) { return g.diamond == kMax32; }},
        {R"("diamond":-2147483649)", [](const GameData& g) { return g.diamond == kMin32; }},
        {R"("twig":9223372036854775808)", [](const GameData& g) { return g.twig == kMax64; }},
        {R"("twig":18446744073709551615)", [](const GameData& g) { return g.twig == kMax64; }},
        {R"("twig":1e30)", [](const GameData& g) { return g.twig == kMax64; }},
        {R"("twig":-1e30)", [](const GameData& g) { return g.twig == kMin64; }},
        {R"("twig":123456789012345678901234567890)", [](const GameData& g) { return g.twig == kMax64; }},
        {R"("juice":5.0)", [](const GameData& g) { return g.juice == 5; }},
        {R"("juice":2e2)", [](const GameData& g) { return g.juice == 200; }},
        {R"("caveClear":[4294967296,-1])",
         [](const GameData& g) {
             // 4294967296 is 2^32, whose low 32 bits are all zero, so cutting it down to the field
             // would give 0 instead of the maximum.
             return g.caveClear == std::vector<int32_t>{kMax32, -1};
         }},
        {R"("AdditionalTwigRate":1e300)",
         [](const GameData& g) { return g.AdditionalTwigRate == std::numeric_limits<float>::max(); }},
        {R"("AdditionalTwigRate":2)", [](const GameData& g) { return g.AdditionalTwigRate == 2.0f; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.check(ParseWithCore(c.fields))) << c.fields;
    }
}

TEST(GameDataJson, RefusesTextsThatAreNotARecord) {
    // Nine arrays inside the record's own object are refused and seven are read. The key x is
    // unknown to the record, so the limit also covers parts that would be ignored.
    const std::string tooDeep =
        "{" + std::string(kCore) + ",\"x\":" + std::string(9, '[') + std::string(9, ']') + "}";
    const std::string deepEnough =
        "{" + std::string(kCore) + ",\"x\":" + std::string(7, '[') + std::string(7, ']') + "}";
    // The escaped quote checks that a depth count does not take it for the end of the string and
    // then count the bracket after it.
    const std::string brackets = "{" + std::string(kCore) + R"(,"x":"[[[[[[[[[[[[[[[[[[[[[[\"["})";
    // The id alone fills the size limit, and the core fields and braces push the text over it. The
    // JSON is otherwise well formed, so length is the one reason to refuse it.
    std::string huge =
        "{" + std::string(kCore) + R"(,"id":")" + std::string(GameDataJson::kMaxTextBytes, 'a') + "\"}";
    struct Case {
        std::string text;
        const char* why;
    };
    // Each of the three core fields is left out once. The two rows with a wrong type show that a
    // core field holding the wrong kind of value is as good as absent to Parse.
    const Case refused[] = {
        {"", "empty"},
        {"null", "not an object"},
        {"[1,2]", "an array"},
        {"\"text\"", "a string"},
        {"{\"playerGrade\":1,", "cut short"},
        {"{" + std::string(kCore) + "} trailing", "trailing text"},
        {R"({"language":2,"upgradeLevels":[1]})", "no playerGrade"},
        {R"({"playerGrade":1,"upgradeLevels":[1]})", "no language"},
        {R"({"playerGrade":1,"language":2})", "no upgradeLevels"},
        {R"({"playerGrade":"1","language":2,"upgradeLevels":[1]})", "playerGrade a string"},
        {R"({"playerGrade":1,"language":2,"upgradeLevels":1})", "upgradeLevels not an array"},
        {"{" + std::string(kCore) + ",\"id\":\"\xc3\x28\"}", "invalid UTF-8"},
        {"{" + std::string(kCore) + ",\"id\":\"\xed\xa0\x80\"}", "an encoded surrogate"},
        {"{" + std::string(kCore) + ",\"id\":\"\xc0\xaf\"}", "an overlong form"},
        {tooDeep, "nested nine deep"},
        {std::string(100000, '['), "a bracket bomb"},
        {huge, "over 1 MiB"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(GameDataJson::Parse(c.text).has_value()) << c.why;
    }
    EXPECT_TRUE(GameDataJson::Parse(deepEnough).has_value());
    EXPECT_TRUE(GameDataJson::Parse(brackets).has_value()) << "brackets inside a string do not nest";
}

}  // namespace
