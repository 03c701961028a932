/*
 * Checks what the engine reports about the machine it runs on and what it asks of it: culture,
 * battery, version, links, quitting, sleep and local time. Most tests build a Device from a
 * culture and a flag and set further values by hand, so the results do not depend on the host;
 * culture resolution is given its sources directly. Only the last test changes the process
 * environment, and it puts it back at the end.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace engine {
namespace {

// The three sources in their order of precedence, followed by the expected result. A null lang
// stands for a variable that is not set.
struct CultureCase {
    const char* what;
    std::string override;
    std::vector<std::string> preferred;
    const char* lang;
    std::string language;
    std::string region;
};

TEST(DeviceTest, CultureComesFromOverrideThenSystemThenLangThenDefault) {
    const CultureCase cases[] = {
        {"override wins", "ja-JP", {"ko_KR"}, "zh_CN.UTF-8", "ja", "JP"},
        {"override with underscore and odd case", "Ko_kr", {}, nullptr, "ko", "KR"},
        {"unusable override falls through", "xyz", {"fr_FR"}, nullptr, "fr", "FR"},
        {"first usable system locale", "", {"C", "de_AT", "en_GB"}, "ja_JP", "de", "AT"},
        {"system locale without region", "", {"fr"}, "ja_JP", "fr", ""},
        {"script subtag skipped", "", {"zh-Hant-TW"}, nullptr, "zh", "TW"},
        {"LANG with codeset", "", {}, "ja_JP.UTF-8", "ja", "JP"},
        {"LANG with modifier", "", {}, "de_DE@euro", "de", "DE"},
        {"LANG C is no culture", "", {}, "C", "en", "US"},
        {"LANG POSIX is no culture", "", {}, "POSIX", "en", "US"},
        {"nothing at all", "", {}, nullptr, "en", "US"},
        {"empty LANG", "", {}, "", "en", "US"},
    };
    // In the case with C, de_AT and en_GB, C names no culture and is passed over, de_AT is the
    // first usable entry and wins, and neither en_GB nor LANG has a say.
    for (const CultureCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CultureName name = Device::ResolveCulture(c.override, c.preferred, c.lang);
        EXPECT_EQ(name.language, c.language);
        EXPECT_EQ(name.region, c.region);
    }
}

TEST(DeviceTest, CultureTextAndCodes) {
    // The configured culture is normalised, not just stored: the underscore and the lower-case
    // region come back as ja-JP.
    Device japanese(DeviceConfig{"ja_jp", true});
    EXPECT_EQ(japanese.Culture(), "ja-JP");
    EXPECT_EQ(japanese.LanguageCode(), "ja");
    EXPECT_EQ(japanese.RegionCode(), "JP");

    // A culture that names no region still gives the leaderboard a two-letter code.
    Device french(DeviceConfig{"fr", true});
    // Culture leaves a missing region out; only RegionCode fills in US.
    EXPECT_EQ(french.Culture(), "fr");
    EXPECT_EQ(french.RegionCode(), "US");
}

TEST(DeviceTest, HeadlessBatteryIsUnknownUntilSet) {
    Device device(DeviceConfig{"en-US", true});
    // -1 means unknown, which keeps it apart from an empty battery at 0; a known level is a
    // fraction such as 0.42.
    EXPECT_FLOAT_EQ(device.BatteryLevel(), -1.0f);
    device.SetBatteryLevel(0.42f);
    EXPECT_FLOAT_EQ(device.BatteryLevel(), 0.42f);
}

TEST(DeviceTest, VersionIsTheProjectVersion) {
    EXPECT_EQ(Device::Version(), LUMBRITH_VERSION);
    EXPECT_FALSE(Device::Version().empty());
}

TEST(DeviceTest, HeadlessLinksAreRecordedAndOnlyWebAndMailSchemesAccepted) {
    Device device(DeviceConfig{"en-US", true});
    EXPECT_TRUE(device.OpenLink("https://example.com/notice?lang=en"));
    EXPECT_TRUE(device.OpenLink("mailto:someone@example.com?subject=Hi"));
    // The scheme is matched without regard to case, while the link is recorded as it was written.
    EXPECT_TRUE(device.OpenLink("HTTP://example.com"));
    EXPECT_FALSE(device.OpenLink("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenLink("javascript:alert(1)"));
    EXPECT_FALSE(device.OpenLink("no scheme at all"));
    // Refused links are in the list too, in the order of the calls, so OpenedLinks tells what was
    // asked for and not what opened.
    const std::vector<std::string> expected = {"https://example.com/notice?lang=en",
                                               "mailto:someone@example.com?subject=Hi",
                                               "HTTP://example.com",
                                               "file:///etc/passwd",
                                               "javascript:alert(1)",
                                               "no scheme at all"};
    EXPECT_EQ(device.OpenedLinks(), expected);
}

// A link nothing could open is reported back, so the game can show the address instead; a refused
// scheme never reaches the handler.
TEST(DeviceTest, LinkOpenerDecidesWhetherAnAcceptedLinkOpened) {
    struct Case {
        const char* url;
        bool handlerOpens;
        bool reported;
        int handlerCalls;
    };
    const Case cases[] = {
        {"https://example.com/terms", true, true, 1},
        {"https://example.com/terms", false, false, 1},
        {"mailto:someone@example.com", false, false, 1},
        {"file:///etc/passwd", true, false, 0},
    };
    for (const Case& c : cases) {
        // The flag is false here, where the other tests pass true, and the installed opener's
        // answer becomes the result of OpenLink for an accepted scheme.
        Device device(DeviceConfig{"en-US", false});
        int calls = 0;
        const bool opens = c.handlerOpens;
        device.SetLinkOpener([&calls, opens](const std::string&) {
            ++calls;
            return opens;
        });
        EXPECT_EQ(device.OpenLink(c.url), c.reported) << c.url;
        EXPECT_EQ(calls, c.handlerCalls) << c.url;
        // One entry in each case, whether the link opened, failed to open or was refused before
        // the opener was called.
        EXPECT_EQ(device.OpenedLinks().size(), 1u) << c.url;
    }
}

TEST(DeviceTest, QuitAndSleepAreRecorded) {
    Device device(DeviceConfig{"en-US", true});
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
    device.SetSleepTimeout(Device::kNeverSleep);
    EXPECT_EQ(device.SleepTimeout(), Device::kNeverSleep);
}

TEST(DeviceTest, LocalTimeFollowsTheUtcOffset) {
    Device device(DeviceConfig{"ko-KR", true});
    // 2022-01-01 15:30:00 UTC.
    const std::time_t utc = 1641051000;
    struct Case {
        long offset;
        int year, month, day, hour, minute;
    };
    const Case cases[] = {
        {9L * 3600, 2022, 1, 2, 0, 30},                    // Seoul: already the next day
        {0, 2022, 1, 1, 15, 30},                           // UTC
        {-(15L * 3600 + 31L * 60), 2021, 12, 31, 23, 59},  // far west: still the old year
        {5 * 3600 + 45 * 60, 2022, 1, 1, 21, 15},          // a quarter-hour zone
    };
    // Worked through for the far west: 15:30 UTC less 15 h 31 min is one minute before midnight,
    // so 23:59 on 31 December 2021. The quarter-hour zone adds 5 h 45 min and gives 21:15 on the
    // same day.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        device.SetUtcOffsetOverride(c.offset);
        EXPECT_EQ(device.UtcOffsetSeconds(utc), c.offset);
        const std::tm local = device.ToLocalTime(utc);
        // std::tm counts years from 1900 and months from 0, hence the two corrections.
        EXPECT_EQ(local.tm_year + 1900, c.year);
        EXPECT_EQ(local.tm_mon + 1, c.month);
        EXPECT_EQ(local.tm_mday, c.day);
        EXPECT_EQ(local.tm_hour, c.hour);
        EXPECT_EQ(local.tm_min, c.minute);
        EXPECT_EQ(device.LocalToUtc(local), utc) << "local time must convert back";
    }
    // Local midnight of 1 January 2022 in Seoul is 15:00 UTC the day before.
    device.SetUtcOffsetOverride(9 * 3600);
    // Value-initialised, so month 0 (January) and the time 00:00:00 are already in place. Weekday
    // and day of the year stay 0 as well, so the conversion has to work from the date and time
    // alone.
    std::tm newYear{};
    newYear.tm_year = 122;
    newYear.tm_mday = 1;
    // 1640995200 is midnight UTC on 1 January 2022; nine hours, or 32400 seconds, earlier is
    // 1640962800.
    EXPECT_EQ(device.LocalToUtc(newYear), 1640995200 - 9 * 3600);
}

TEST(DeviceTest, WithoutOverrideTheSystemZoneIsUsed) {
    // A POSIX zone string needs no zone database: nine hours east of UTC.
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards old only
    // tells whether TZ was set at all.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "KST-9", 1);
    ::tzset();
    Device device(DeviceConfig{"ko-KR", true});
    const std::time_t utc = 1641051000;  // 2022-01-01 15:30:00 UTC
    // POSIX writes the sign as the hours to add to local time to reach UTC, so KST-9 is an offset
    // of +32400 seconds and 15:30 becomes 00:30 on the 2nd.
    EXPECT_EQ(device.UtcOffsetSeconds(utc), 9 * 3600);
    const std::tm local = device.ToLocalTime(utc);
    EXPECT_EQ(local.tm_mday, 2);
    EXPECT_EQ(local.tm_hour, 0);
    EXPECT_EQ(device.LocalToUtc(local), utc);
    // The zone belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are non-fatal, so a failing one still gets here.
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace engine
