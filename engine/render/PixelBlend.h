#pragma once

#include <cstdint>

namespace engine {

/// A block of ARGB8888 pixels (alpha in the top byte; ABGR8888 when `bgr`) that is only read; rows
/// `pitch` pixels apart.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    bool bgr = false;  ///< red in the low byte, as SVG rasterisations come
};

/// A block of ARGB8888 pixels that is drawn into; rows `pitch` pixels apart.
struct PixelTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

/// A rectangle of whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// Colour and alpha multipliers, 255 leaving a channel as it is.
struct PixelTint {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    /// True when it changes nothing.
    constexpr bool IsWhite() const { return (r & g & b & a) == 255; }
};

/// How a picture is copied one to one: straight (an opaque picture, no see-through tint) or blended.
enum class PixelCopy { Replace, Blend };

/// Copies the part `from` of `src` one to one with its top-left corner at (x, y) of `dst`, only inside
/// `clip`. The arithmetic is that of SDL's software blitters for each source layout, so a frame drawn
/// here matches one drawn by SDL bit for bit: Replace copies (colour tints multiply), Blend mixes by the
/// picture's alpha times the tint's.
void BlitOneToOne(const PixelView& src, PixelRect from, const PixelTarget& dst, int x, int y, PixelRect clip,
                  PixelTint tint, PixelCopy mode);

/// Blends one colour over the rectangle `rect` of `dst`, only inside `clip`, with the arithmetic of SDL's
/// software renderer filling a rectangle in its blend mode (bit for bit): the colour premultiplied by its
/// alpha, each channel then c + d * (255 - a) / 255, the alpha a + dA * (255 - a) / 255.
void FillBlended(const PixelTarget& dst, PixelRect rect, PixelRect clip, PixelTint colour);

/// A picture stretched, turned and mirrored onto the frame.
struct TurnedBlit {
    float x = 0.0f;  ///< the unturned rectangle in target pixels
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    float pivotX = 0.0f;  ///< the target point it turns about
    float pivotY = 0.0f;
    float degrees = 0.0f;  ///< counter-clockwise as seen on the screen (y down)
    bool flipX = false;    ///< mirrored left-right within the rectangle
    bool flipY = false;    ///< mirrored top-bottom within the rectangle
    PixelRect from{};      ///< the part of the source picture drawn
    PixelTint tint{};
};

/// Draws `src` turned, scaled and mirrored in one pass: each target pixel's centre is mapped back into the
/// source and sampled bilinearly with premultiplied alpha (outside the part counts as clear, so the
/// edges come out smooth and no edge colour smears), tinted, and blended over the target inside `clip`.
void BlitTurned(const PixelView& src, const TurnedBlit& draw, const PixelTarget& dst, PixelRect clip);

}  // namespace engine
