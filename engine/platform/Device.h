#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How the device facts are gathered.
struct DeviceConfig {
    /// The --locale option ("ja-JP"); empty = ask the system.
    std::string localeOverride;
    /// Headless runs never launch links and never read the real battery, so runs replay alike.
    bool headless = false;
};

/// A parsed culture: two-letter lower-case language and, when known, two-letter upper-case region.
struct CultureName {
    std::string language;
    std::string region;
};

/// Facts about the device and the few things the game asks of the OS: culture, battery, reachability,
/// version, links, quitting, the screen's sleep time-out and local time.
class Device {
public:
    /// Screen sleep time-out meaning "never sleep".
    static constexpr int kNeverSleep = -1;

    /// Reads the culture once; the other facts are read when asked.
    explicit Device(DeviceConfig config = {});

    /// The culture as "ll-RR" ("ja-JP"), or "ll" when the system names no region; "en-US" when nothing
    /// usable is known.
    const std::string& Culture() const { return culture; }
    /// Two-letter lower-case language of the culture ("ja").
    std::string LanguageCode() const { return cultureName.language; }
    /// Two-letter upper-case region of the culture ("JP"); "US" when the culture names none, so the
    /// leaderboard tag always carries a two-letter code.
    std::string RegionCode() const;

    /// Battery charge 0..1, or -1 when the device cannot report one (no battery, unknown, headless).
    float BatteryLevel() const;
    /// Sets the battery level reported from now on (tests, headless runs); nullopt = ask the system.
    void SetBatteryLevel(std::optional<float> level) { batteryOverride = level; }

    /// Whether the internet is thought reachable. There is no cheap honest check on a desktop, so this is
    /// a flag (default true); a request that fails still counts as no connection.
    bool IsReachable() const { return reachable; }
    /// Sets the reachability flag (tests, or an engine that learns the network is down).
    void SetReachable(bool value) { reachable = value; }

    /// The running application's version text, e.g. "0.1.0".
    static std::string Version();
    /// The operating system's name, e.g. "Linux".
    static std::string OperatingSystem();
    /// The device model as the system names it, or "Unknown"; "Headless" in headless runs.
    std::string DeviceModel() const;
    /// Seconds since this process started (to the system clock's tick, 10 ms on Linux); nullopt when the
    /// system does not tell.
    static std::optional<double> SecondsSinceProcessStart();
    /// True in a headless run (simulated time, no window).
    bool Headless() const { return config.headless; }

    /// Opens an http, https or mailto link in the system's handler (never when headless); every link
    /// asked for is recorded. Other schemes are refused and logged. Returns false when the link was
    /// refused or nothing on the machine could open it (no browser), so the caller can show the address.
    bool OpenLink(const std::string& url);
    /// Replaces what opens an accepted link (tests, a machine without a browser); it returns whether the
    /// link was opened. An empty function restores the system's handler.
    void SetLinkOpener(std::function<bool(const std::string& url)> opener) { linkOpener = std::move(opener); }
    /// Every link asked for so far, refused ones included, in order.
    const std::vector<std::string>& OpenedLinks() const { return openedLinks; }

    /// Asks the main loop to end the application after this frame.
    void Quit() { quitRequested = true; }
    /// True once Quit was called.
    bool QuitRequested() const { return quitRequested; }

    /// Records the screen's sleep time-out in seconds (kNeverSleep = stay awake).
    void SetSleepTimeout(int seconds) { sleepTimeout = seconds; }
    /// The last sleep time-out set (system default, 0, until set).
    int SleepTimeout() const { return sleepTimeout; }

    /// Fixes the local time zone as an offset from UTC in seconds (tests); nullopt = the system's zone.
    void SetUtcOffsetOverride(std::optional<long> seconds) { utcOffsetOverride = seconds; }
    /// Offset of local time from UTC at the given moment, in seconds (east positive).
    long UtcOffsetSeconds(std::time_t utc) const;
    /// The given UTC moment as local broken-down time.
    std::tm ToLocalTime(std::time_t utc) const;
    /// A local date and time (fields as in std::tm; tm_isdst ignored with an override) as a UTC moment.
    std::time_t LocalToUtc(std::tm local) const;
    /// The current moment as local broken-down time (device clock).
    std::tm LocalNow() const { return ToLocalTime(std::time(nullptr)); }

    /// Parses "ja-JP", "ja_JP", "ja_JP.UTF-8", "ja_JP@euro", "ja"; nullopt for "C", "POSIX" or junk.
    static std::optional<CultureName> ParseCulture(std::string_view text);
    /// Picks the culture: the override, else the first usable preferred locale, else LANG, else en-US.
    static CultureName ResolveCulture(std::string_view override, const std::vector<std::string>& preferred,
                                      const char* langEnv);
    /// The system's preferred locales, best first, as "ll_RR" or "ll".
    static std::vector<std::string> SystemPreferredLocales();

private:
    DeviceConfig config;
    CultureName cultureName;
    std::string culture;
    std::optional<float> batteryOverride;
    std::optional<long> utcOffsetOverride;
    bool reachable = true;
    bool quitRequested = false;
    int sleepTimeout = 0;
    std::vector<std::string> openedLinks;
    std::function<bool(const std::string& url)> linkOpener;
};

}  // namespace engine
