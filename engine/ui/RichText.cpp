/*
 * Turns marked-up text into runs that each carry one style and hold either text or a sprite name.
 * The parser scans once from left to right: recognised tags change a stack of styles or add a
 * sprite, and everything else is appended under the style on top. Text that is not a valid tag
 * stays visible as typed. EscapeRichText prepares plain text for this parser, and StripRichText
 * keeps only the text of the parsed runs.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

// The formatting in force at one point of the text. An empty color means that no color tag
// applies; the vertical offset is kept separately in em and in units, since the two are not
// converted here.
struct Style {
    std::optional<Color> color;
    float voffsetEm = 0.0f;
    float voffsetUnits = 0.0f;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Removes one pair of matching quotes. A lone or mismatched quote stays, which makes
    // ParseFloat reject the value.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    // substr shortens the length to what is there, so a text shorter than the prefix just compares
    // unequal.
    return s.substr(0, prefix.size()) == prefix;
}

// The value of `key=` inside a tag body ("sprite name=\"x\" index=0"), or nullopt.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view key) {
    std::size_t pos = 0;
    while ((pos = body.find(key, pos)) != std::string_view::npos) {
        // The key must start the body or follow a space, and '=' must come right after it, so
        // looking for "name" passes over "filename=x".
        const bool wordStart = pos == 0 || body[pos - 1] == ' ';
        std::size_t eq = pos + key.size();
        if (wordStart && eq < body.size() && body[eq] == '=') {
            std::size_t start = eq + 1;
            std::size_t end = start;
            if (start < body.size() && (body[start] == '"' || body[start] == '\'')) {
                const char q = body[start];
                end = body.find(q, start + 1);
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                return body.substr(start + 1, end - start - 1);
            }
            while (end < body.size() && body[end] != ' ') {
                ++end;
            }
            return body.substr(start, end - start);
        }
        pos += key.size();
    }
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0.0f;
    const auto* first = s.data();
    const auto* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    // The whole text must be a number: "1.5x" fails because characters are left over, and an empty
    // text fails with an error code. from_chars also ignores the locale, so the decimal sign is
    // always a point.
    if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    return v;
}

// Serves for one Run, which moves the runs out. The source is held as a view and must outlive the
// parser.
class Parser {
public:
    explicit Parser(std::string_view source) : src(source) {}

    std::vector<RichRun> Run() {
        std::size_t i = 0;
        while (i < src.size()) {
            const char c = src[i];
            if (c == '<') {
                const std::size_t close = src.find('>', i + 1);
                // When there is no '>' or the tag is refused, only the '<' is appended and the
                // scan goes on right behind it. In "a < b" followed by a color tag, the first '<'
                // therefore becomes text and the real tag is still found.
                if (close != std::string_view::npos && Tag(src.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            } else if (c == '&') {
                // Entities are decoded straight into the output, so a '<' made here is not read
                // again as the start of a tag. An '&' that starts none of the three is kept as
                // text.
                if (StartsWith(src.substr(i), "&lt;")) {
                    Append("<");
                    i += 4;
                    continue;
                }
                if (StartsWith(src.substr(i), "&gt;")) {
                    Append(">");
                    i += 4;
                    continue;
                }
                if (StartsWith(src.substr(i), "&amp;")) {
                    Append("&");
                    i += 5;
                    continue;
                }
            }
            // Going byte by byte keeps UTF-8 intact, because the bytes of one character are
            // appended in order under the same style, and neither '<' nor '&' occurs inside a
            // multi-byte sequence.
            Append(src.substr(i, 1));
            ++i;
        }
        return std::move(runs);
    }

private:
    Style Current() const { return styles.empty() ? Style{} : styles.back(); }

    void Append(std::string_view chars) {
        const Style s = Current();
        // Extends the last run when the style is unchanged, so single characters do not each
        // become a run. A sprite run is not extended, as text after it needs a run of its own.
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().color == s.color &&
            runs.back().voffsetEm == s.voffsetEm && runs.back().voffsetUnits == s.voffsetUnits) {
            runs.back().text.append(chars);
            return;
        }
        runs.push_back(RichRun{std::string(chars), {}, s.color, s.voffsetEm, s.voffsetUnits});
    }

    // Applies a tag; false when it is not one we know (it is then shown as text).
    bool Tag(std::string_view body) {
        body = Trim(body);
        if (body == "/color") {
            // A closing tag counts as known even with nothing open: PopKind then changes nothing
            // and the tag is not shown.
            PopKind(kinds, 'c');
            return true;
        }
        if (body == "/voffset") {
            PopKind(kinds, 'v');
            return true;
        }
        if (StartsWith(body, "color=")) {
            auto parsed = Color::FromHex(Unquote(body.substr(6)));
            if (!parsed) {
                return false;
            }
            // Starts from a copy of the current style, so a color set inside a voffset keeps the
            // offset.
            Style s = Current();
            s.color = *parsed;
            Push(s, 'c');
            return true;
        }
        if (StartsWith(body, "voffset=")) {
            std::string_view v = Unquote(body.substr(8));
            Style s = Current();
            // "-0.25em" sets the em offset to -0.25, while "12px" and "12" both set 12 units. The
            // length test demands something in front of the suffix.
            if (v.size() > 2 && v.substr(v.size() - 2) == "em") {
                auto f = ParseFloat(v.substr(0, v.size() - 2));
                if (!f) {
                    return false;
                }
                s.voffsetEm = *f;
            } else {
                if (v.size() > 2 && v.substr(v.size() - 2) == "px") {
                    v = v.substr(0, v.size() - 2);
                }
                auto f = ParseFloat(v);
                if (!f) {
                    return false;
                }
                s.voffsetUnits = *f;
            }
            Push(s, 'v');
            return true;
        }
        if (StartsWith(body, "sprite")) {
            std::optional<std::string_view> name;
            // Two spellings are read: the name directly after '=', quoted or ending at the first
            // space, and the name attribute after "sprite ". A longer word such as "sprites"
            // matches neither, leaves the name unset and is refused below.
            if (StartsWith(body, "sprite=")) {
                std::string_view rest = body.substr(7);
                if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
                    const std::size_t end = rest.find(rest.front(), 1);
                    if (end == std::string_view::npos) {
                        return false;
                    }
                    name = rest.substr(1, end - 1);
                } else {
                    name = rest.substr(0, rest.find(' '));
                }
            } else if (StartsWith(body, "sprite ")) {
                name = Attribute(body, "name");
            }
            if (!name || name->empty()) {
                return false;
            }
            const Style s = Current();
            // The text stays empty, which is why StripRichText drops sprites. The sprite takes the
            // style in force, but opens no level that would need closing.
            runs.push_back(RichRun{{}, std::string(*name), s.color, s.voffsetEm, s.voffsetUnits});
            return true;
        }
        return false;
    }

    // Both stacks grow and shrink together: kinds[i] tells which tag pushed styles[i], and PopKind
    // relies on this.
    void Push(const Style& s, char kind) {
        styles.push_back(s);
        kinds.push_back(kind);
    }

    // Closes the innermost open tag of this kind; styles opened after it stay, re-based on what was below.
    void PopKind(std::string& openKinds, char kind) {
        for (std::size_t i = openKinds.size(); i-- > 0;) {
            if (openKinds[i] != kind) {
                continue;
            }
            // Each entry is a full style including what it inherited, so the values to fall back
            // to are those of the entry just beneath, or the defaults at the bottom.
            const Style below = i == 0 ? Style{} : styles[i - 1];
            const Style closed = styles[i];
            styles.erase(styles.begin() + std::ptrdiff_t(i));
            openKinds.erase(i, 1);
            // After the erase, index i is the first style opened later. Those left above are all
            // of the other kind, so their value of this kind was inherited and must be replaced.
            // Opening red, then voffset 5, then closing the color leaves one entry with offset 5
            // and no color.
            for (std::size_t j = i; j < styles.size(); ++j) {
                if (kind == 'c' && styles[j].color == closed.color) {
                    styles[j].color = below.color;
                }
                if (kind == 'v') {
                    styles[j].voffsetEm = below.voffsetEm;
                    styles[j].voffsetUnits = below.voffsetUnits;
                }
            }
            return;
        }
    }

    std::string_view src;
    std::vector<RichRun> runs;
    std::vector<Style> styles;
    std::string kinds;
};

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text) {
    return Parser(text).Run();
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Escaping '&' as well lets a literal "&lt;" survive: it becomes "&amp;lt;" and parses
        // back to "&lt;". A '>' can stay, since without a '<' before it no tag begins.
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const RichRun& run : ParseRichText(text)) {
        // Entities come out decoded, so "a &lt; b" gives "a < b"; the result is plain text and
        // needs escaping before it is parsed again.
        out += run.text;
    }
    return out;
}

}  // namespace engine
