#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// One piece of a text that a line never breaks inside: a word, a Chinese or Japanese character with
/// the punctuation and brackets that cling to it, a run of spaces, or a line feed.
struct LineUnit {
    std::string_view text;
    bool space = false;
    bool newline = false;
};

/// True for Chinese and Japanese characters (and their punctuation), between which a line may break
/// without a space; Korean and Latin words break at spaces.
bool BreaksAnywhere(char32_t c);
/// True for what must not end a line: opening brackets and quotes ("《", "（", "「", "(", ...).
bool IsLineOpening(char32_t c);
/// True for what must not start a line: closing brackets and quotes, commas, full stops, the long
/// vowel mark and small kana ("》", "）", "」", "、", "。", ...).
bool IsLineClosing(char32_t c);
/// True when a line may break between two characters standing side by side with no space between
/// (ICU's line breaking rules; Korean breaks only at spaces).
bool CanBreakBetween(char32_t before, char32_t after);
/// Cuts UTF-8 text into the units a line may break between (appended to `out`); a short bracketed word
/// such as "（必須）" stays one unit.
void SplitLineUnits(std::string_view text, std::vector<LineUnit>& out);

}  // namespace engine
