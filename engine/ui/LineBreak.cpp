/*
 * Cuts UTF-8 text into the units a line can be filled with: words, single spaces and newlines.
 * SplitLineUnits decodes the text into characters, has BreakOpportunities mark where a line may
 * start, then cuts words at those marks. The marks come from ICU's line breaker, or from spaces
 * alone without it, and are then narrowed for Korean and for short bracketed words.
 * CanBreakBetween puts a single pair through the same marking, while the other public tests look
 * only at one character.
 */
#include "engine/ui/LineBreak.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Only IsLineOpening and IsLineClosing read these two tables; BreakOpportunities goes by ICU's
// properties, so an edit here moves no break in SplitLineUnits.
constexpr std::u32string_view kOpening =
    U"([{\u00AB\u2018\u201C\u2039\u3008\u300A\u300C\u300E\u3010\u3014\u3016"
    U"\u3018\u301A\u301D\uFF08\uFF3B\uFF5B\uFF5F";
constexpr std::u32string_view kClosing =
    U")]}.,!?:;%\u00BB\u2019\u201D\u203A\u2026\u2025"
    U"\u3001\u3002\u3005\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301B\u301E\u301F\u303B"
    U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u309D\u309E"
    U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FB\u30FC\u30FD\u30FE"
    U"\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF60\uFF61\uFF64";

// A bracketed word of at most this many characters inside its brackets moves to the next line whole:
// "（必須）" never ends one line with "（必".
constexpr std::size_t kShortBracketed = 3;

struct Char {
    std::size_t at = 0;   // byte offset in the text
    std::size_t len = 0;  // bytes
    char32_t c = 0;
};

// A no-break space (U+00A0) is not listed, so it stays inside its word.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

bool OpensPair(char32_t c) {
    return u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK) == U_LB_OPEN_PUNCTUATION;
}

bool ClosesPair(char32_t c) {
    // ICU puts ')' and ']' in a class apart from the other closing marks, so both classes are
    // tested.
    const int32_t lb = u_getIntPropertyValue(UChar32(c), UCHAR_LINE_BREAK);
    return lb == U_LB_CLOSE_PUNCTUATION || lb == U_LB_CLOSE_PARENTHESIS;
}

// Cuts UTF-8 into characters; a stray or cut-off byte counts as one U+FFFD, so bad text still advances.
std::vector<Char> Decode(std::string_view s) {
    std::vector<Char> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t full =
            std::max<std::size_t>(1, Utf8SequenceLength(static_cast<unsigned char>(s[i])));
        const std::size_t len = std::min(full, s.size() - i);
        char32_t c = len == full ? Utf8Decode(s.substr(i, len)) : char32_t(0xFFFD);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = 0xFFFD;
        }
        out.push_back(Char{i, len, c});
        i += len;
    }
    return out;
}

// ICU's line breaker for the root locale: its rules already keep closing brackets, small kana and the
// long-vowel mark off a line's start and opening brackets off its end. One per thread, made once.
icu::BreakIterator* LineBreaker() {
    // Kept per thread because setText and next change the iterator. A failed creation is kept as
    // null too, so a thread logs it once and stays with the fallback.
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            LogError("text: no line breaker ({}); lines break only at spaces", u_errorName(status));
            made.reset();
        }
        return made;
    }();
    return breaker.get();
}

// breakBefore[i]: a line may start at character i (never at 0).
std::vector<bool> BreakOpportunities(const std::vector<Char>& chars) {
    std::vector<bool> breakBefore(chars.size(), false);
    if (chars.size() < 2) {
        return breakBefore;
    }
    icu::UnicodeString u16;
    std::vector<std::size_t> charAt;  // UTF-16 index -> character index
    for (std::size_t k = 0; k < chars.size(); ++k) {
        u16.append(UChar32(chars[k].c));
        // A character above U+FFFF takes two UTF-16 units, and both map to its index: 'a',
        // U+1F600, 'b' gives 0, 1, 1, 2, and the entry added after the loop maps the end boundary
        // to 3.
        while (charAt.size() < std::size_t(u16.length())) {
            charAt.push_back(k);
        }
    }
    charAt.push_back(chars.size());
    if (icu::BreakIterator* breaker = LineBreaker()) {
        breaker->setText(u16);
        for (int32_t b = breaker->first(); b != icu::BreakIterator::DONE; b = breaker->next()) {
            const std::size_t k = charAt[std::size_t(b)];
            // ICU also reports the text's start and end as boundaries; neither lies between two
            // characters, so both are dropped.
            if (k > 0 && k < chars.size()) {
                breakBefore[k] = true;
            }
        }
    } else {
        for (std::size_t k = 1; k < chars.size(); ++k) {
            breakBefore[k] = IsSpace(chars[k - 1].c);
        }
    }
    for (std::size_t k = 1; k < chars.size(); ++k) {
        // Korean keeps its words whole and breaks at spaces, as Korean screens are read.
        const char32_t before = chars[k - 1].c;
        // Clears ICU's breaks between syllables and where Hangul meets another script, but keeps
        // those after a space. A break cleared after a newline does no harm, since SplitLineUnits
        // ends the word there anyway.
        if (!IsSpace(before) && (IsHangul(before) || IsHangul(chars[k].c))) {
            breakBefore[k] = false;
        }
    }
    for (std::size_t k = 0; k < chars.size(); ++k) {
        if (!OpensPair(chars[k].c)) {
            continue;
        }
        // The closing bracket may stand at most kShortBracketed + 1 places after the opening one.
        // A nested opening bracket ends the search, and the inner pair gets its own turn.
        for (std::size_t j = k + 1; j < chars.size() && j <= k + kShortBracketed + 1; ++j) {
            const char32_t c = chars[j].c;
            if (IsSpace(c) || c == '\n' || OpensPair(c)) {
                break;
            }
            if (ClosesPair(c)) {
                // For "（必須）" at k = 0 the closer is at j = 3, so marks 1 to 3 are cleared; the
                // breaks before the opening and after the closing bracket stay as they were.
                std::fill(breakBefore.begin() + std::ptrdiff_t(k) + 1,
                          breakBefore.begin() + std::ptrdiff_t(j) + 1, false);
                break;
            }
        }
    }
    return breakBefore;
}

}  // namespace

// Looks at the character alone, so a closing mark such as U+3002 also answers true although it
// should not start a line.
bool BreaksAnywhere(char32_t c) {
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

// The offsets in the pair are placeholders, as the marking reads only the characters. Just two
// characters are seen, so a bracketed word that SplitLineUnits keeps whole can still answer true
// between its inner characters.
bool CanBreakBetween(char32_t before, char32_t after) {
    const std::vector<Char> pair{Char{0, 1, before}, Char{1, 1, after}};
    return !IsSpace(before) && !IsSpace(after) && BreakOpportunities(pair)[1];
}

// Appends to `out` without clearing it. The units cover the text in order with no byte left out,
// spaces and newlines included.
void SplitLineUnits(std::string_view s, std::vector<LineUnit>& out) {
    const std::vector<Char> chars = Decode(s);
    const std::vector<bool> breakBefore = BreakOpportunities(chars);
    std::size_t wordStart = std::string_view::npos;
    const auto flushWord = [&](std::size_t end) {
        if (wordStart != std::string_view::npos && end > wordStart) {
            out.push_back(LineUnit{s.substr(wordStart, end - wordStart)});
        }
        wordStart = std::string_view::npos;
    };
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const Char& ch = chars[k];
        if (ch.c == '\n') {
            flushWord(ch.at);
            out.push_back(LineUnit{s.substr(ch.at, 1), false, true});
        } else if (IsSpace(ch.c)) {
            flushWord(ch.at);
            out.push_back(LineUnit{s.substr(ch.at, ch.len), true, false});
        } else if (wordStart == std::string_view::npos) {
            // The first character of a word needs no mark, as the unit before it has already been
            // closed.
            wordStart = ch.at;
        } else if (breakBefore[k]) {
            flushWord(ch.at);
            wordStart = ch.at;
        }
    }
    // The last word has no space, newline or break after it to close it.
    flushWord(s.size());
}

}  // namespace engine
