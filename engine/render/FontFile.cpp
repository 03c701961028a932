/*
 * Asks fontconfig for the best match to a family name and accepts it only if the match really
 * carries that name. Failures come back as text that ends with an install hint, taken from the
 * package table when the family is listed there.
 */
#include "engine/render/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Families the game uses and the Debian packages that carry them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kPackages{{
    {"NanumGothic", "fonts-nanum"},
    {"WenQuanYi Micro Hei", "fonts-wqy-microhei"},
}};

// Steps through both names at once, with -1 marking the end of a name. For "Nanum Gothic" and
// "NanumGothic" the space after the m is skipped, so both sides yield g next; trailing spaces are
// ignored too.
bool SameFamily(std::string_view a, std::string_view b) {
    // Compare ignoring case and spaces: "NanumGothic" and "Nanum Gothic" are the same family.
    auto next = [](std::string_view s, std::size_t& i) {
        while (i < s.size() && s[i] == ' ') {
            ++i;
        }
        // The cast keeps bytes above 127, as in UTF-8 names, from reaching tolower as negative
        // values, which is undefined.
        return i < s.size() ? std::tolower(static_cast<unsigned char>(s[i++])) : -1;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        const int ca = next(a, i);
        const int cb = next(b, j);
        if (ca != cb) {
            return false;
        }
        if (ca == -1) {
            return true;
        }
    }
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

tl::expected<std::string, std::string> FindFontFile(const std::string& family) {
    std::string hint = "install a package that provides it";
    for (const auto& [name, package] : kPackages) {
        if (SameFamily(name, family)) {
            hint = "install the Debian package " + std::string(package);
        }
    }
    auto missing = [&](const std::string& why) {
        return tl::unexpected("font \"" + family + "\" " + why + "; " + hint);
    };
    // Every call loads a configuration of its own and scans the fonts, so it is costly, and the
    // result must be destroyed below.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return missing("cannot be looked up (fontconfig did not start)");
    }
    std::string found;
    {
        // The inner scope releases both patterns before the configuration they came from is
        // destroyed.
        PatternPtr pattern(FcPatternCreate());
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // FcFontMatch expects the configuration's substitutions and then the defaults to have been
        // applied to the pattern.
        FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        PatternPtr match(FcFontMatch(config, pattern.get(), &result));
        // fontconfig always offers some font; only a font of the family asked for counts.
        if (match) {
            bool familyMatches = false;
            FcChar8* name = nullptr;
            // A font may list several family names, for instance one per language, so each index
            // is tried until none is left.
            for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
                familyMatches = familyMatches || SameFamily(reinterpret_cast<const char*>(name), family);
            }
            FcChar8* file = nullptr;
            if (familyMatches && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
                // Copied into a string because the text belongs to the match and dies with it.
                found = reinterpret_cast<const char*>(file);
            }
        }
    }
    FcConfigDestroy(config);
    if (found.empty()) {
        return missing("is not installed");
    }
    return found;
}

}  // namespace engine
