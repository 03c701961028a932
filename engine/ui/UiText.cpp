/*
 * Turns a string into positioned pieces of text and draws them inside a node's rect. Text is
 * parsed into styled runs, each run is split into units that stay together on a line, and each
 * unit is cut into segments so brackets can be trimmed; LayOut collects these as pieces on lines,
 * measured in output pixels. DrawUi keeps the finished lines and lays out again when its stored
 * key differs from the current settings. With best fit on, BestSize runs LayOut at several sizes
 * first, and FitSize answers the same question under a separate key, leaving the drawn lines
 * alone.
 */
#include "engine/ui/UiText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <SDL_ttf.h>

#include "engine/core/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Full-width brackets carry half an em of blank beside their ink; between Chinese and Japanese
// characters that blank reads as a wide gap, so it is trimmed to a hairline.
bool IsFullWidthBracket(char32_t c) {
    // As a char32_t string each bracket is one element, so find compares whole code points. A
    // character not listed keeps its full width.
    constexpr std::u32string_view kBrackets =
        U"\uFF08\uFF09\u300C\u300D\u300E\u300F\u3010\u3011\u300A\u300B"
        U"\u3008\u3009\u3014\u3015\u3016\u3017\uFF3B\uFF3D\uFF5B\uFF5D";
    return kBrackets.find(c) != std::u32string_view::npos;
}

// One run of a unit drawn as a whole: plain text, or one trimmed bracket.
struct Segment {
    // Points into the unit that was cut, so the unit's storage must outlive the segment.
    std::string_view text;
    float width = 0.0f;  // pixels the line advances
    float shift = 0.0f;  // pixels the picture is drawn left of the pen (a trimmed opening bracket)
    bool trimmed = false;
};

// Splits a unit at its full-width brackets and replaces what out held. Plain text between brackets
// stays one run, and the segments come out in reading order, so their widths add up to the unit's
// width.
void CutSegments(TextRenderer& tr, Font& face, std::string_view unit, std::vector<Segment>& out) {
    out.clear();
    std::size_t runStart = 0;
    std::size_t i = 0;
    const auto flush = [&](std::size_t end) {
        // Two brackets in a row, or a bracket at the start, leave nothing between them, and no
        // empty segment is made.
        if (end > runStart) {
            const std::string_view run = unit.substr(runStart, end - runStart);
            out.push_back(Segment{run, tr.Measure(face, run).x});
        }
    };
    while (i < unit.size()) {
        // At least one byte is consumed, so the loop ends even where the sequence length comes
        // back as zero.
        const std::size_t full =
            std::max<std::size_t>(1, Utf8SequenceLength(static_cast<unsigned char>(unit[i])));
        const std::size_t len = std::min(full, unit.size() - i);
        // A sequence cut off by the end of the unit counts as the replacement character, which is
        // no bracket, so it stays in the plain run.
        const char32_t c = len == full ? Utf8Decode(unit.substr(i, len)) : char32_t(0xFFFD);
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        // Without usable glyph metrics, or with no ink, the bracket stays in the plain run at its
        // normal width.
        if (IsFullWidthBracket(c) && face.Native() != nullptr &&
            TTF_GlyphMetrics32(face.Native(), Uint32(c), &minX, &maxX, &minY, &maxY, &advance) == 0 &&
            advance > 0 && maxX > minX) {
            flush(i);
            const std::string_view ch = unit.substr(i, len);
            const float measured = tr.Measure(face, ch).x;
            // The hairline is 8% of the font size but at least one pixel. At size 20 it is 1.6, so
            // ink from 11 to 18 in a measured width of 20 gives left 9.4 and right 19.6: the line
            // advances 10.2 and the picture is drawn 9.4 to the left.
            const float pad = std::max(1.0f, float(face.PixelSize()) * 0.08f);
            // Fonts put the ink at either side of the em (or in its middle): keep the ink and a hairline.
            const float left = std::clamp(float(minX) - pad, 0.0f, measured);
            // Using left as the lower bound keeps the segment's width from going negative.
            const float right = std::clamp(float(maxX) + pad, left, measured);
            out.push_back(Segment{ch, right - left, left, true});
            runStart = i + len;
        }
        i += len;
    }
    flush(unit.size());
}

}  // namespace

// Sums the same segments LayOut uses for a whole unit, so trimmed brackets count at their reduced
// width.
float UiText::UnitWidth(TextRenderer& tr, Font& face, std::string_view unit) {
    std::vector<Segment> segments;
    CutSegments(tr, face, unit, segments);
    float width = 0.0f;
    for (const Segment& seg : segments) {
        width += seg.width;
    }
    return width;
}

// Fills out with lines and returns false when some unit is wider than the wrap width by itself.
// The lines are complete either way, and height is left to the caller to check. There is at least
// one line, even for empty text.
bool UiText::LayOut(Renderer& renderer, UiSystem& ui, Font& face, int fontPixels, float wrapWidth,
                    std::vector<Line>& out, float& outLineHeight) const {
    out.clear();
    out.emplace_back();
    outLineHeight = float(face.LineHeight()) * lineSpacing;
    // A rect with no width (a bare label) is not wrapped: it would stack one character per line.
    const bool wrapLines = wrap && wrapWidth > 0.0f;
    TextRenderer& tr = renderer.Text();
    std::vector<RichRun> runs;
    if (richText) {
        runs = ParseRichText(text);
    } else {
        RichRun plain;
        plain.text = text;
        runs.push_back(std::move(plain));
    }
    bool overflow = false;
    std::vector<LineUnit> units;
    std::vector<Segment> segments;
    for (const RichRun& run : runs) {
        // The unit offset scales with the size really used: with fontSize 20 laid out at 40
        // pixels, an offset of 3 becomes 6 pixels.
        const float raise =
            run.voffsetEm * float(fontPixels) + run.voffsetUnits * (float(fontPixels) / fontSize);
        // Starts a new line when a unit of `width` no longer fits; false for a space that would start one.
        const auto makeRoom = [&](float width, bool space) {
            Line& line = out.back();
            // Only the line's position is tested, so spaces right after an explicit newline are
            // dropped too, while those opening the first line are kept.
            if (space && line.pieces.empty() && out.size() > 1) {
                return false;  // a wrapped line does not start with a space
            }
            // Spaces do not cause a wrap; they may hang past the edge until the next unit does.
            // With a wrap width of 100, a line at 60 and a unit of 45 make 105, so a new line
            // starts. An empty line is not left behind for a unit that is too wide anyway.
            if (!space && wrapLines && line.width > 0.0f && line.width + width > wrapWidth) {
                // Trailing spaces do not count towards the alignment.
                while (!line.pieces.empty() && line.pieces.back().sprite.empty() &&
                       !line.pieces.back().text.empty() && line.pieces.back().text.back() == ' ') {
                    Piece& last = line.pieces.back();
                    const float spaceW = tr.Measure(face, " ").x;
                    last.text.pop_back();
                    last.width -= spaceW;
                    line.width -= spaceW;
                    if (last.text.empty()) {
                        line.pieces.pop_back();
                    }
                }
                // Growing the vector can move its elements, so the reference `line` must not be
                // used after this.
                out.emplace_back();
            }
            if (width > wrapWidth && wrapLines) {
                overflow = true;
            }
            return true;
        };
        // Adds to the last piece when colour, raise and kind match, so neighbouring words are
        // drawn with one call. A trimmed bracket keeps its own piece because its shift would
        // otherwise move the text beside it.
        const auto append = [&](std::string_view chars, const std::string& sprite, float width, float shift,
                                bool trimmed) {
            Line& target = out.back();
            Piece* last = target.pieces.empty() ? nullptr : &target.pieces.back();
            const bool merge = last != nullptr && !trimmed && !last->trimmed && sprite.empty() &&
                               last->sprite.empty() && last->ownColor == run.color.has_value() &&
                               (!run.color || last->color == *run.color) && last->raise == raise;
            if (merge) {
                last->text.append(chars);
                last->width += width;
            } else {
                Piece p;
                p.text = std::string(chars);
                p.sprite = sprite;
                p.ownColor = run.color.has_value();
                p.color = run.color.value_or(Color{});
                // The piece starts where the line ends now; the line's width is advanced
                // afterwards.
                p.x = target.width;
                p.width = width;
                p.raise = raise;
                p.shift = shift;
                p.trimmed = trimmed;
                target.pieces.push_back(std::move(p));
            }
            target.width += width;
        };
        const auto place = [&](std::string_view chars, const std::string& sprite, float width, bool space) {
            if (makeRoom(width, space)) {
                append(chars, sprite, width, 0.0f, false);
            }
        };
        if (!run.sprite.empty()) {
            const Texture& t =
                renderer.Textures().Get(ui.InlineSpritePath(run.sprite), fontPixels, fontPixels);
            // The sprite is as tall as the font size and keeps its proportions: a 64 by 32 picture
            // at size 30 takes 60 pixels. A picture without height is taken as square.
            const float aspect = t.Height() > 0 ? float(t.Width()) / float(t.Height()) : 1.0f;
            place({}, run.sprite, float(fontPixels) * aspect, false);
            continue;
        }
        units.clear();
        SplitLineUnits(run.text, units);
        for (const LineUnit& u : units) {
            if (u.newline) {
                out.emplace_back();
                continue;
            }
            CutSegments(tr, face, u.text, segments);
            float w = 0.0f;
            for (const Segment& seg : segments) {
                w += seg.width;
            }
            // The word begins on the current line if its first character fits there. Five
            // characters of 24 pixels in a width of 50, from an empty line, go 2, 2 and 1. This
            // still counts as fitting, since each character fits alone. Brackets keep their full
            // width here.
            if (!u.space && wrapLines && w > wrapWidth) {
                // A word wider than the line: break it between characters.
                std::size_t i = 0;
                while (i < u.text.size()) {
                    const std::size_t len = std::min(
                        std::max<std::size_t>(1, Utf8SequenceLength(static_cast<unsigned char>(u.text[i]))),
                        u.text.size() - i);
                    const std::string_view ch = u.text.substr(i, len);
                    place(ch, {}, tr.Measure(face, ch).x, false);
                    i += len;
                }
                continue;
            }
            // Room is made once for the whole unit, so its segments cannot be parted by a line
            // break.
            if (makeRoom(w, u.space)) {
                for (const Segment& seg : segments) {
                    append(seg.text, {}, seg.width, seg.shift, seg.trimmed);
                }
            }
        }
    }
    return !overflow;
}

// Returns lo when nothing fits, so the text may still overflow at that size. Halving relies on
// smaller sizes fitting whenever a larger one does: from 10 to 40 it tries 25, then 33 if that
// fits or 17 if not. Scratch is left holding the last size tried, which need not be the best, so
// the caller must lay out again.
int UiText::BestSize(Renderer& renderer, UiSystem& ui, const std::string& file, float k, float boxW,
                     float boxH, int lo, int hi, std::vector<Line>& scratch) const {
    // The largest whole size that fits; sizes are tried by halving the range.
    TextRenderer& tr = renderer.Text();
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // Sizes are searched in canvas units but judged in the pixels they round to: 15 at a scale
        // of 1.5 is tested at 23 pixels.
        const int pixels = std::max(1, int(std::lround(float(mid) * k)));
        Font* f = tr.GetFont(file, pixels);
        bool fits = false;
        if (f != nullptr) {
            float lh = 0.0f;
            fits = LayOut(renderer, ui, *f, pixels, boxW, scratch, lh);
            float widest = 0.0f;
            for (const Line& line : scratch) {
                widest = std::max(widest, line.width);
            }
            // LayOut reports width trouble only when wrapping, so unwrapped lines are compared
            // with the box here. Half a pixel of slack absorbs rounding.
            fits = fits && lh * float(scratch.size()) <= boxH + 0.5f && (wrap || widest <= boxW + 0.5f);
        }
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Gives the size best fit would choose without sizeCap, which is why the key holds zero in that
// place. Without best fit, a font file or any text it returns fontSize.
float UiText::FitSize(Renderer& renderer, UiSystem& ui, float canvasScale, Vec2 unitSize) {
    const std::string* file = ui.FontFile(font);
    if (!bestFit || file == nullptr || text.empty()) {
        return fontSize;
    }
    const float boxW = unitSize.x * canvasScale;
    const float boxH = unitSize.y * canvasScale;
    const LayoutKey current{text,
                            *file,
                            int(std::lround(fontSize * canvasScale)),
                            int(std::lround(boxW)),
                            int(std::lround(boxH)),
                            wrap,
                            richText,
                            bestFit,
                            minSize,
                            maxSize,
                            lineSpacing,
                            0.0f};
    if (!(current == fitKey)) {
        const int lo = std::max(1, int(std::floor(minSize)));
        std::vector<Line> scratch;
        fitSize = float(BestSize(renderer, ui, *file, canvasScale, boxW, boxH, lo,
                                 std::max(lo, int(std::floor(maxSize))), scratch));
        fitKey = current;
    }
    return fitSize;
}

// Sets the text of each component that has a translation key and returns how many there were,
// changed or not. No layout is dropped here: DrawUi notices the new text through its key.
int UiText::TranslateAll(const Node& root, const std::function<std::string(std::string_view key)>& find) {
    int count = 0;
    for (UiText* t : root.GetComponentsInChildren<UiText>(true)) {
        if (!t->translationKey.empty()) {
            t->text = find(t->translationKey);
            ++count;
        }
    }
    return count;
}

void UiText::DrawUi(const UiDrawArgs& args) {
    Color tint = DrawColor();
    tint.a *= args.alpha;
    // Written as a negated comparison so that a NaN size is refused too.
    if (text.empty() || tint.a <= 0.0f || !(fontSize > 0.0f)) {
        return;
    }
    const std::string* file = args.ui.FontFile(font);
    if (file == nullptr) {
        return;
    }
    // The box is measured before the node's own scale, so scaling a node does not cause a new
    // layout; that scale is applied when pieces are placed.
    const float k = args.canvasScale;
    const float boxW = args.unitSize.x * k;
    const float boxH = args.unitSize.y * k;
    const int keyPixels = int(std::lround(fontSize * k));
    const int keyW = int(std::lround(boxW));
    const int keyH = int(std::lround(boxH));
    // Compared field by field so an unchanged text copies no strings each frame.
    const bool same = key.text == text && key.fontFile == *file && key.pixelSize == keyPixels &&
                      key.boxWidth == keyW && key.boxHeight == keyH && key.wrap == wrap &&
                      key.rich == richText && key.bestFit == bestFit && key.minSize == minSize &&
                      key.maxSize == maxSize && key.lineSpacing == lineSpacing && key.sizeCap == sizeCap;
    TextRenderer& tr = args.renderer.Text();
    if (!same) {
        const LayoutKey current{text,     *file,   keyPixels, keyW,    keyH,        wrap,
                                richText, bestFit, minSize,   maxSize, lineSpacing, sizeCap};
        ++layouts;
        float size = fontSize;
        if (bestFit) {
            // A cap of zero or less means no cap. A cap below minSize does not win: with a minimum
            // of 12 and a cap of 9, the range is 12 to 12.
            const float top = sizeCap > 0.0f ? std::min(maxSize, sizeCap) : maxSize;
            const int lo = std::max(1, int(std::floor(minSize)));
            size = float(BestSize(args.renderer, args.ui, *file, k, boxW, boxH, lo,
                                  std::max(lo, int(std::floor(top))), lines));
        }
        pixelSize = std::max(1, int(std::lround(size * k)));
        shownSize = size;
        Font* f = tr.GetFont(*file, pixelSize);
        if (f == nullptr) {
            lines.clear();
            // Storing the key on failure too keeps the layout from being tried again each frame
            // while nothing has changed.
            key = current;
            return;
        }
        // The result is not needed: text that does not fit is still drawn, running past the box.
        LayOut(args.renderer, args.ui, *f, pixelSize, boxW, lines, lineHeight);
        key = current;
    }
    Font* f = tr.GetFont(*file, pixelSize);
    if (f == nullptr) {
        return;
    }
    const float totalH = lineHeight * float(lines.size());
    float top = 0.0f;
    if (verticalAlign == VerticalAlign::Middle) {
        // Negative when the text is taller than the box, so it spills equally above and below: 80
        // pixels of lines in a box of 60 start at -10.
        top = (boxH - totalH) * 0.5f;
    } else if (verticalAlign == VerticalAlign::Bottom) {
        top = boxH - totalH;
    }
    const Vec2 ns = args.nodeScale;
    // Letters take one even scale, the mean of both axes without sign, while positions follow each
    // axis: a scale of 2 by 1 draws letters at 1.5.
    const float scale = (std::fabs(ns.x) + std::fabs(ns.y)) * 0.5f;
    // Shares the extra line spacing between above and below: a font height of 20 with a line
    // height of 30 moves letters down 5.
    const float glyphOffset = (lineHeight - float(f->LineHeight())) * 0.5f;
    const float outlinePx = outlineWidth * k * scale;
    Color outline = outlineColor;
    outline.a *= args.alpha * stateTint.a;
    Color shadow = shadowColor;
    shadow.a *= args.alpha * stateTint.a;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float left = 0.0f;
        if (align == HorizontalAlign::Center) {
            left = (boxW - line.width) * 0.5f;
        } else if (align == HorizontalAlign::Right) {
            left = boxW - line.width;
        }
        const float y = top + lineHeight * float(li) + glyphOffset;
        for (const Piece& p : line.pieces) {
            // y grows downwards, so a positive raise is subtracted.
            const Vec2 at{args.rect.x + (left + p.x - p.shift) * ns.x, args.rect.y + (y - p.raise) * ns.y};
            if (!p.sprite.empty()) {
                const float w = p.width * scale;
                const float h = float(pixelSize) * scale;
                const Texture& t = args.renderer.Textures().Get(args.ui.InlineSpritePath(p.sprite),
                                                                int(std::ceil(w)), int(std::ceil(h)));
                TextureDraw draw;
                // Centres the sprite on the font's own line height.
                draw.dst = ScreenRect{at.x, at.y + (float(f->LineHeight()) * scale - h) * 0.5f, w, h};
                // White keeps the picture's own colours; it takes just the text's opacity.
                draw.tint = Color{1.0f, 1.0f, 1.0f, tint.a};
                args.renderer.DrawTexture(t, draw);
                continue;
            }
            // A run's own colour replaces the tint, yet still fades with its alpha.
            Color c = p.ownColor ? Color{p.color.r, p.color.g, p.color.b, p.color.a * tint.a} : tint;
            TextDraw draw;
            draw.position = at;
            draw.color = c;
            draw.scale = scale;
            const bool outlined = outlinePx > 0.0f && outline.a > 0.0f;
            std::array<Vec2, 8> offsets{};
            if (outlined) {
                // The diagonals use 0.7 so that all eight copies lie about equally far out: 0.7
                // both ways is a distance of 0.99.
                static constexpr float kDirs[8][2] = {{1, 0},        {-1, 0},       {0, 1},
                                                      {0, -1},       {0.7f, 0.7f},  {-0.7f, 0.7f},
                                                      {0.7f, -0.7f}, {-0.7f, -0.7f}};
                for (std::size_t i = 0; i < offsets.size(); ++i) {
                    offsets[i] = {kDirs[i][0] * outlinePx, kDirs[i][1] * outlinePx};
                }
            }
            if (shadow.a > 0.0f && (shadowOffset.x != 0.0f || shadowOffset.y != 0.0f)) {
                // The shadow falls from the whole letter, outline included.
                TextDraw behind = draw;
                behind.position = {at.x + shadowOffset.x * k * scale, at.y + shadowOffset.y * k * scale};
                behind.color = shadow;
                if (outlined) {
                    // Outline and letter share the shadow colour, giving one solid silhouette.
                    tr.DrawOutlined(*f, p.text, behind, shadow, offsets);
                } else {
                    tr.Draw(*f, p.text, behind);
                }
            }
            if (outlined) {
                tr.DrawOutlined(*f, p.text, draw, outline, offsets);
                continue;
            }
            tr.Draw(*f, p.text, draw);
        }
    }
}

}  // namespace engine
