#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

/// One piece of a parsed rich text: a run of characters in one colour, or an inline sprite.
struct RichRun {
    std::string text;              ///< UTF-8 characters (empty for a sprite)
    std::string sprite;            ///< inline sprite name (empty for text)
    std::optional<Color> color{};  ///< the tag's colour, or the text's own colour when unset
    float voffsetEm = 0.0f;        ///< raised by this many font sizes
    float voffsetUnits = 0.0f;     ///< raised by this many units
    /// Exact equality.
    bool operator==(const RichRun&) const = default;
};

/// Splits a rich text into runs. Tags understood: `<color=#RRGGBB>` / `<color=#RRGGBBAA>` ... `</color>`
/// (nested), `<sprite name="X">`, `<sprite="X" index=0>`, `<sprite=X>`, `<voffset=0.4em>` or
/// `<voffset=6>` ... `</voffset>`; entities `&lt;`, `&gt;` and `&amp;`. Anything else in angle brackets
/// is shown as it stands. Runs of the same style are merged.
std::vector<RichRun> ParseRichText(std::string_view text);

/// Text from outside the game (player names, typed codes) made safe to show as plain text inside a
/// rich text: no tag in it takes effect.
std::string EscapeRichText(std::string_view text);

/// The characters of a rich text without its tags (what a reader sees, sprites left out).
std::string StripRichText(std::string_view text);

}  // namespace engine
