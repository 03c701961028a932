/*
 * Answers questions about the machine from SDL, the environment, /proc, /sys and the C time
 * functions. The culture is worked out once in the constructor, from the configured override,
 * SDL's locale list and LANG, while battery, model and time are looked up on each call. Where a
 * value can be overridden, the override is tested first, then headless mode where it applies, and
 * the system is asked last. Links pass a scheme check before they reach a custom opener, the
 * headless log or the system's handler.
 */
#include "engine/platform/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

#ifndef LUMBRITH_VERSION
#error "LUMBRITH_VERSION must be set by the build"
#endif

namespace engine {
namespace {

// The cast matters because isalpha is undefined for negative char values, which bytes of UTF-8
// text can have. An empty string passes, so callers check the length as well.
bool AllAlpha(std::string_view s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Whether a program of that name is on the PATH (SDL launches xdg-open in a detached child, so a missing
// one is not reported back).
bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return false;
    }
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // An empty entry, as in "/usr/bin::/bin", traditionally means the current directory; it is
        // skipped here.
        if (!dir.empty()) {
            std::error_code ec;
            const std::filesystem::path file = std::filesystem::path(dir) / program;
            // Both tests are needed, since a directory can carry the execute permission too.
            if (std::filesystem::is_regular_file(file, ec) && access(file.c_str(), X_OK) == 0) {
                return true;
            }
        }
        if (colon == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(colon + 1);
    }
    return false;
}

// The system's handler; false when it surely could not open the link.
bool SystemOpenLink(const std::string& url) {
#if defined(__linux__)
    // Checked first because SDL's return value cannot reveal a missing xdg-open.
    if (!OnPath("xdg-open")) {
        LogWarn("device: cannot open link {}: no xdg-open on this machine", url);
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        LogWarn("device: cannot open link {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Join(const CultureName& name) {
    return name.region.empty() ? name.language : name.language + "-" + name.region;
}

}  // namespace

std::optional<CultureName> Device::ParseCulture(std::string_view text) {
    // Drop the codeset and modifier of POSIX names: "ja_JP.UTF-8@x" -> "ja_JP".
    text = text.substr(0, text.find_first_of(".@"));
    const std::size_t sep = text.find_first_of("-_");
    const std::string_view language = text.substr(0, sep);
    // This is where "C" and "POSIX" drop out, with lengths 1 and 5. Three-letter language codes
    // are refused as well.
    if (language.size() != 2 || !AllAlpha(language)) {
        return std::nullopt;
    }
    CultureName name{Lower(language), {}};
    if (sep != std::string_view::npos) {
        // A script subtag ("zh-Hant-TW") sits between language and region.
        std::string_view rest = text.substr(sep + 1);
        // Takes the first two-letter part as the region: for "zh-Hant-TW" it skips "Hant" and
        // stops at "TW". If none fits, as in "es-419", the language is kept and the region stays
        // empty.
        while (!rest.empty()) {
            const std::size_t next = rest.find_first_of("-_");
            const std::string_view part = rest.substr(0, next);
            if (part.size() == 2 && AllAlpha(part)) {
                name.region = Upper(part);
                break;
            }
            if (next == std::string_view::npos) {
                break;
            }
            rest = rest.substr(next + 1);
        }
    }
    return name;
}

CultureName Device::ResolveCulture(std::string_view override, const std::vector<std::string>& preferred,
                                   const char* langEnv) {
    // An unusable override is logged and then ignored, so a mistyped option falls back to the
    // system's locales instead of failing.
    if (!override.empty()) {
        if (auto name = ParseCulture(override)) {
            return *name;
        }
        LogWarn("device: ignoring unusable locale '{}'", override);
    }
    for (const std::string& locale : preferred) {
        if (auto name = ParseCulture(locale)) {
            return *name;
        }
    }
    if (langEnv != nullptr) {
        if (auto name = ParseCulture(langEnv)) {
            return *name;
        }
    }
    return CultureName{"en", "US"};
}

std::vector<std::string> Device::SystemPreferredLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return out;
    }
    // The array ends with an entry whose language is null. The strings are copied out because the
    // single SDL_free below releases the entries and their text together.
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
        std::string entry = l->language;
        if (l->country != nullptr) {
            entry += "_";
            entry += l->country;
        }
        out.push_back(std::move(entry));
    }
    SDL_free(locales);
    return out;
}

Device::Device(DeviceConfig config) : config(std::move(config)) {
    // The parameter has the same name as the member and has been moved from, so this-> is needed
    // to read the stored value.
    cultureName = ResolveCulture(this->config.localeOverride, SystemPreferredLocales(), std::getenv("LANG"));
    culture = Join(cultureName);
}

std::string Device::RegionCode() const {
    // The fallback applies only here; Culture() still gives "ja" alone when no region is known.
    return cultureName.region.empty() ? std::string("US") : cultureName.region;
}

float Device::BatteryLevel() const {
    // Tested before headless, so a headless run can still report a level that was set.
    if (batteryOverride) {
        return *batteryOverride;
    }
    if (config.headless) {
        return -1.0f;
    }
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    // SDL leaves percent at -1 when it cannot tell the charge, even if a battery is present.
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) {
        return -1.0f;
    }
    // Turns 87 into 0.87; the cap keeps a reading above 100 from exceeding 1.
    return static_cast<float>(std::min(percent, 100)) / 100.0f;
}

std::string Device::Version() {
    return LUMBRITH_VERSION;
}

std::string Device::OperatingSystem() {
    return SDL_GetPlatform();
}

std::string Device::DeviceModel() const {
    if (config.headless) {
        return "Headless";
    }
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model)) {
        // Trims trailing white space, so a name made only of blanks ends up empty and is reported
        // as "Unknown".
        while (!model.empty() && std::isspace(static_cast<unsigned char>(model.back()))) {
            model.pop_back();
        }
    }
    return model.empty() ? std::string("Unknown") : model;
}

std::optional<double> Device::SecondsSinceProcessStart() {
    // The start time is the 22nd field of /proc/self/stat, in clock ticks since boot; the name (field 2)
    // may hold spaces, so fields are counted after its closing bracket.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0.0;
    // An unreadable stat file leaves line empty, so no bracket is found and this test covers that
    // case too.
    if (close == std::string::npos || !(uptimeFile >> uptime)) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    // Counting starts at 3 because the first field after the bracket is the third of the line.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) {
            const long ticks = sysconf(_SC_CLK_TCK);
            char* end = nullptr;
            const double start = std::strtod(field.c_str(), &end);
            if (ticks <= 0 || end == field.c_str()) {
                return std::nullopt;
            }
            // With an uptime of 5000 s, a start of 498000 ticks and 100 ticks per second, the
            // process began at 4980 s and is 20 s old. The clamp stops rounding differences
            // between the two sources from giving a negative age.
            return std::max(0.0, uptime - start / double(ticks));
        }
    }
    return std::nullopt;
}

bool Device::OpenLink(const std::string& url) {
    // Recorded before the checks so that refused links appear in the list too.
    openedLinks.push_back(url);
    const std::string scheme = Lower(url.substr(0, url.find(':')));
    // Without a colon the whole text becomes the scheme, so the colon is tested separately;
    // otherwise a bare "https" would pass.
    const bool allowed =
        url.find(':') != std::string::npos && (scheme == "http" || scheme == "https" || scheme == "mailto");
    // The handler receives a C string, which would end at an embedded NUL and differ from the link
    // that was checked and recorded.
    if (!allowed || url.find('\0') != std::string::npos) {
        LogWarn("device: refusing to open link with scheme '{}'", scheme);
        return false;
    }
    // Comes before the headless test, so a custom opener is called in headless runs too. Without
    // one, a headless run reports success though nothing is opened.
    if (linkOpener) {
        return linkOpener(url);
    }
    if (config.headless) {
        LogInfo("device: link (headless, not opened): {}", url);
        return true;
    }
    return SystemOpenLink(url);
}

long Device::UtcOffsetSeconds(std::time_t utc) const {
    if (utcOffsetOverride) {
        return *utcOffsetOverride;
    }
    std::tm local{};
    localtime_r(&utc, &local);
    return local.tm_gmtoff;
}

std::tm Device::ToLocalTime(std::time_t utc) const {
    std::tm out{};
    if (utcOffsetOverride) {
        // Shifting the moment and reading it as UTC gives local fields without any zone data: with
        // an offset of 32400, moment 0 becomes 09:00 on 1 January 1970. The offset is then stored
        // by hand, because gmtime_r sets it to zero.
        const std::time_t shifted = utc + static_cast<std::time_t>(*utcOffsetOverride);
        gmtime_r(&shifted, &out);
        out.tm_gmtoff = *utcOffsetOverride;
        out.tm_zone = nullptr;
        return out;
    }
    localtime_r(&utc, &out);
    return out;
}

// Reverses ToLocalTime: with an offset of 32400, 09:00 on 1 January 1970 reads as 32400 and comes
// back as 0. Both timegm and mktime may normalise the fields, which touches only this by-value
// copy.
std::time_t Device::LocalToUtc(std::tm local) const {
    if (utcOffsetOverride) {
        return timegm(&local) - static_cast<std::time_t>(*utcOffsetOverride);
    }
    local.tm_isdst = -1;  // let the zone rules decide
    return std::mktime(&local);
}

}  // namespace engine
