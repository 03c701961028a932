#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Font;
class Node;
class TextRenderer;

/// Where lines sit across the rect.
enum class HorizontalAlign { Left, Center, Right };
/// Where the block of lines sits up and down the rect.
enum class VerticalAlign { Top, Middle, Bottom };

/// UTF-8 text inside its node's rect: font family (found through fontconfig) or font file, size in
/// units, colour, alignment, wrapping at spaces (and between Chinese and Japanese characters), optional
/// best fit (the largest size between minSize and maxSize that fits), an optional outline, and rich-text
/// tags (see ParseRichText) with inline sprites. The laid-out lines are kept while nothing that shapes
/// them changes, and the text pictures are kept by the renderer, so an unchanged text costs no layout and
/// no rendering.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;            ///< what is shown (rich text unless `richText` is false)
    std::string translationKey;  ///< the translation row this text shows ("" when set by code)
    std::string font;            ///< family name or font file; "" is the UI system's default family
    float fontSize = 24.0f;      ///< units (the canvas scaler turns it into pixels)
    HorizontalAlign align = HorizontalAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;      ///< break lines to stay within the rect's width
    bool richText = true;  ///< false: tags are shown as they stand
    bool bestFit = false;  ///< shrink (or grow) between minSize and maxSize to fit the rect
    float minSize = 10.0f;
    float maxSize = 40.0f;
    float lineSpacing = 1.0f;  ///< multiplies the font's line height
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  ///< units; 0 draws no outline
    Vec2 shadowOffset{};        ///< units right and down of a drop shadow in `shadowColor`; zero: none
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.6f};
    float sizeCap = 0.0f;  ///< set by a UiTextSizeGroup: best fit grows no larger; 0: no cap

    /// Draws the text.
    void DrawUi(const UiDrawArgs& args) override;

    /// Puts the text of its translation row into every UiText beneath `root` (inactive ones too) that has
    /// a key; `find` gives a key's text in the current language. Returns how many texts were set.
    static int TranslateAll(const Node& root, const std::function<std::string(std::string_view key)>& find);

    /// The largest whole size between minSize and maxSize (not capped) at which the text fits a rect of
    /// `unitSize` units at `canvasScale` pixels per unit; fontSize when best fit is off.
    float FitSize(Renderer& renderer, UiSystem& ui, float canvasScale, Vec2 unitSize);

    /// Pixels a line advances for one unbreakable unit of text (full-width brackets trimmed of their
    /// blank half), as the line layout counts it.
    static float UnitWidth(TextRenderer& tr, Font& face, std::string_view unit);

    /// The size in units the last drawing used (differs from fontSize under best fit).
    float ShownFontSize() const { return shownSize; }
    /// Number of lines the last drawing laid out.
    int LineCount() const { return int(lines.size()); }
    /// How many times the lines were laid out (tests check that an unchanged text is not laid out again).
    int LayoutCount() const { return layouts; }

private:
    struct Piece {
        std::string text;
        std::string sprite;
        Color color{};
        bool ownColor = false;
        float x = 0.0f;      ///< pixels from the line's start
        float width = 0.0f;  ///< pixels
        float raise = 0.0f;  ///< pixels up
        float shift = 0.0f;  ///< pixels the picture is drawn left of x (a trimmed bracket's blank)
        bool trimmed = false;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
    };
    struct LayoutKey {
        std::string text;
        std::string fontFile;
        int pixelSize = 0;
        int boxWidth = 0;
        int boxHeight = 0;
        bool wrap = false;
        bool rich = false;
        bool bestFit = false;
        float minSize = 0.0f;
        float maxSize = 0.0f;
        float lineSpacing = 1.0f;
        float sizeCap = 0.0f;
        bool operator==(const LayoutKey&) const = default;
    };

    bool LayOut(Renderer& renderer, UiSystem& ui, Font& face, int fontPixels, float wrapWidth,
                std::vector<Line>& out, float& outLineHeight) const;

    // The best whole size in [lo, hi] at which the text fits the box (pixels); lo when none fits.
    int BestSize(Renderer& renderer, UiSystem& ui, const std::string& file, float k, float boxW, float boxH,
                 int lo, int hi, std::vector<Line>& scratch) const;

    LayoutKey key{};
    LayoutKey fitKey{};  // what the kept FitSize answer was worked out for
    float fitSize = 0.0f;
    std::vector<Line> lines;
    float lineHeight = 0.0f;
    int pixelSize = 0;
    float shownSize = 0.0f;
    int layouts = 0;
};

}  // namespace engine
