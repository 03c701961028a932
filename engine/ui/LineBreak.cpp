/*
 * Cuts text into units for line wrapping. SplitLineUnits walks the UTF-8 text once, keeping one
 * open word that it closes at blanks, at line feeds and wherever CanBreakBetween allows a break.
 * The two character tables veto breaks that would strand a bracket or punctuation mark.
 */
#include "engine/ui/LineBreak.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr std::u32string_view kOpening =
    U"([{\u00AB\u2018\u201C\u2039\u3008\u300A\u300C\u300E\u3010\u3014\u3016"
    U"\u3018\u301A\u301D\uFF08\uFF3B\uFF5B\uFF5F";
constexpr std::u32string_view kClosing =
    U")]}.,!?:;%\u00BB\u2019\u201D\u203A\u2026\u2025"
    U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F\u303B"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u309D\u309E"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE"
    U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF64";

}  // namespace

bool BreaksAnywhere(char32_t c) {
    // Hangul syllables (U+AC00 to U+D7A3) lie in none of these ranges, which is what keeps Korean
    // words whole.
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

bool IsLineOpening(char32_t c) {
    return kOpening.find(c) != std::u32string_view::npos;
}

bool IsLineClosing(char32_t c) {
    return kClosing.find(c) != std::u32string_view::npos;
}

bool CanBreakBetween(char32_t before, char32_t after) {
    // One such character on either side is enough, so a Latin word may part from an ideograph next
    // to it.
    return (BreaksAnywhere(before) || BreaksAnywhere(after)) && !IsLineOpening(before) &&
           !IsLineClosing(after);
}

// The units are views into the text passed in, so its storage must outlive them.
void SplitLineUnits(std::string_view s, std::vector<LineUnit>& out) {
    std::size_t i = 0;
    std::size_t wordStart = std::string_view::npos;
    char32_t prev = 0;  // the word's last character
    const auto flushWord = [&](std::size_t end) {
        if (wordStart != std::string_view::npos && end > wordStart) {
            out.push_back(LineUnit{s.substr(wordStart, end - wordStart)});
        }
        wordStart = std::string_view::npos;
    };
    while (i < s.size()) {
        // A stray byte counts as one character, so bad text still advances.
        const std::size_t full =
            std::max<std::size_t>(1, Utf8SequenceLength(static_cast<unsigned char>(s[i])));
        const std::size_t len = std::min(full, s.size() - i);
        // A sequence cut off by the end of the text is not decoded; U+FFFD stands in for it and,
        // being outside the break ranges, does not itself open a break.
        const char32_t c = len == full ? Utf8Decode(s.substr(i, len)) : char32_t(0xFFFD);
        if (c == '\n') {
            flushWord(i);
            out.push_back(LineUnit{s.substr(i, 1), false, true});
        } else if (c == ' ' || c == '\t' || c == 0x3000) {
            flushWord(i);
            out.push_back(LineUnit{s.substr(i, len), true, false});
        } else if (wordStart == std::string_view::npos) {
            wordStart = i;
        } else if (CanBreakBetween(prev, c)) {
            // "Hi世界。" becomes "Hi", "世" and "界。": the full stop may not start a line, so it stays
            // in the open word.
            flushWord(i);
            wordStart = i;
        }
        prev = c;
        i += len;
    }
    // The last word has no separator after it to close it.
    flushWord(s.size());
}

}  // namespace engine
