/*
 * Draws into 32-bit pixel buffers on the CPU: straight copies, blended fills and turned, scaled
 * pictures. The straight copy clips first, then hands each row in chunks to a row function chosen
 * by tint, channel order and copy mode. Those row functions do groups of four pixels with SSE2 and
 * finish with a scalar function of the same arithmetic, so a change to one must be made in the
 * other. The turned copy instead walks the target pixels, maps each back into the source and mixes
 * the four nearest texels.
 */
#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using u32 = std::uint32_t;

// Rounds down: 254 gives 0, 255 gives 1 and 255 * 255 gives 255. The product still fits 32 bits at
// x = 65535.
constexpr u32 Div255(u32 x) {
    return (x * 0x8081u) >> 23;  // exact for x <= 65535
}

// SDL's blend of an untinted picture with per-pixel alpha (its MMX blitter, bit for bit): each channel
// is (s * a >> 8) + (d * (255 - a) >> 8), the alpha channel (255 * a >> 8) + (dA * (255 - a) >> 8).
u32 BlendPlainPixel(u32 s, u32 d) {
    const u32 a = s >> 24;
    if (a == 0) {
        return d;
    }
    // Solid pixels need their own case, because the shift by 8 would darken them: 255 * 255 >> 8
    // is 254.
    if (a == 255) {
        return s;
    }
    u32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const u32 sc = (s >> shift) & 255u;
        const u32 dc = (d >> shift) & 255u;
        // The alpha channel is itself a, so it is scaled by 255 rather than by a second time a.
        // For a colour of 200 at a = 128 over 100, the result is 100 + 49 = 149.
        const u32 m = shift == 24 ? 255u : a;
        out |= std::min(((sc * m) >> 8) + ((dc * (a ^ 255u)) >> 8), 255u) << shift;
    }
    return out;
}

// SDL's blend of an untinted picture whose channels are in another order (its generic N-to-N blitter):
// d + ((s - d) * a >> 8), the alpha a + (dA * (255 - a) >> 8). `s` is already in the target's order.
u32 BlendSwappedPixel(u32 s, u32 d) {
    const u32 a = s >> 24;
    if (a == 0) {
        return d;
    }
    if (a == 255) {
        return s;
    }
    // The colour weights a and 256 - a add up to 256, so blending a colour over itself leaves it
    // unchanged. At a = 128, 100 over 200 gives 150.
    u32 out = (a + (((d >> 24) * (255u - a)) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= ((((d >> shift) & 255u) * (256u - a) + ((s >> shift) & 255u) * a) >> 8) << shift;
    }
    return out;
}

// Alpha and green stay in place: 0x11223344 becomes 0x11443322. Applying it twice restores the
// pixel.
constexpr u32 SwapRedBlue(u32 p) {
    return (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

// SDL's generic blend with colour and alpha modulation: modulate, premultiply, then s + (255 - a) * d / 255.
u32 BlendTintedPixel(u32 s, u32 d, PixelTint t) {
    // The tint's alpha scales the pixel's alpha first, and the colours are then premultiplied by
    // the result. A solid red of 200 with tint alpha 128 gives a = 128 and r = 100; over a red of
    // 100 that adds 49, making 149.
    const u32 a = Div255((s >> 24) * t.a);
    const u32 r = Div255(Div255(((s >> 16) & 255u) * t.r) * a);
    const u32 g = Div255(Div255(((s >> 8) & 255u) * t.g) * a);
    const u32 b = Div255(Div255((s & 255u) * t.b) * a);
    const u32 k = 255u - a;
    // No clamp is needed before packing: each premultiplied colour is at most a and each target
    // share at most 255 - a, so a sum can't pass 255 and carry into the next channel.
    return (a + Div255(k * (d >> 24))) << 24 | (r + Div255(k * ((d >> 16) & 255u))) << 16 |
           (g + Div255(k * ((d >> 8) & 255u))) << 8 | (b + Div255(k * (d & 255u)));
}

// SDL's modulated copy without blending.
u32 ModulatePixel(u32 s, PixelTint t) {
    return Div255((s >> 24) * t.a) << 24 | Div255(((s >> 16) & 255u) * t.r) << 16 |
           Div255(((s >> 8) & 255u) * t.g) << 8 | Div255((s & 255u) * t.b);
}

#if defined(__SSE2__)
// Four pixels at a time: pixels fully clear keep the frame, fully solid ones are copied, and the others
// take `blendHalf(source, frame)`, which blends two pixels widened to 16 bits a channel.
template <class BlendHalf>
int BlendRow4(const u32* s, u32* d, int n, BlendHalf blendHalf) {
    // Returns how many pixels were handled, a multiple of four; the caller does the remaining
    // ones.
    const __m128i zero = _mm_setzero_si128();
    const __m128i solid = _mm_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Only the alpha byte is kept, so a 32-bit compare yields a mask of all ones or all zeros
        // for the whole pixel.
        const __m128i alpha = _mm_and_si128(sp, solid);
        const __m128i keep = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(keep) == 0xFFFF) {
            continue;
        }
        const __m128i take = _mm_cmpeq_epi32(alpha, solid);
        if (_mm_movemask_epi8(take) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Interleaving with zero widens each byte to 16 bits; the low half holds pixels 0 and 1,
        // the high half pixels 2 and 3.
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        // A mixed group was blended as a whole, so clear and solid pixels are put back from the
        // frame and the source here. Without this, the rounding in the blend would alter them.
        out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(keep, take), out),
                           _mm_or_si128(_mm_and_si128(keep, dp), _mm_and_si128(take, sp)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    return i;
}

// The plain pixel's arithmetic, two pixels at a time.
int BlendPlainRow4(const u32* s, u32* d, int n) {
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i ff = _mm_set1_epi16(255);
    return BlendRow4(s, d, n, [&](__m128i s16, __m128i d16) {
        // Copies each pixel's alpha, its highest lane, into all four of its lanes.
        const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        // OR with 255 in the alpha lane makes the factor there 255, like the scalar m. The largest
        // product, 65025, fits an unsigned 16-bit lane, so the low half of the multiply is the
        // whole result.
        const __m128i sm = _mm_srli_epi16(_mm_mullo_epi16(s16, _mm_or_si128(a16, alphaLane)), 8);
        const __m128i dm = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a16, ff)), 8);
        return _mm_add_epi16(sm, dm);
    });
}

// (d * (256 - a) + s * a) >> 8 per colour channel, a + (dA * (255 - a) >> 8) for alpha: every sum fits
// 16 bits, so it needs no signed arithmetic.
int BlendSwappedRow4(const u32* s, u32* d, int n) {
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    // The alpha lanes hold 255 instead of 256, because the target's alpha is weighted by 255 - a
    // while its colours use 256 - a.
    const __m128i k256 = _mm_set_epi16(255, 256, 256, 256, 255, 256, 256, 256);
    return BlendRow4(s, d, n, [&](__m128i s16, __m128i d16) {
        const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        // Colour lanes: d * (256 - a) + s * a; the alpha lane: dA * (255 - a), then a is added.
        const __m128i dm = _mm_mullo_epi16(d16, _mm_sub_epi16(k256, a16));
        // Clears s * a in the alpha lane, where a is added whole after the shift.
        const __m128i sm = _mm_andnot_si128(alphaLane, _mm_mullo_epi16(s16, a16));
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(dm, sm), 8);
        return _mm_add_epi16(sum, _mm_and_si128(alphaLane, a16));
    });
}

__m128i Div255x8(__m128i x) {
    // The high half of the product is already a shift by 16, and 7 more make the 23 of Div255. The
    // multiply must be the unsigned one, since both factors can have their top bit set.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

int BlendTintedRow4(const u32* s, u32* d, int n, PixelTint t) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i solid = _mm_set1_epi32(int(0xFF000000u));
    const __m128i ff = _mm_set1_epi16(255);
    // Lanes run from high to low as a, r, g, b, the order a widened pixel has.
    const __m128i mod = _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                                      short(t.g), short(t.b));
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Unlike BlendRow4, there is no shortcut for solid pixels: the tint may change their
        // colour or make them translucent.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, solid), zero)) == 0xFFFF) {
            continue;  // clear stays clear whatever the tint
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i s16 = h == 0 ? _mm_unpacklo_epi8(sp, zero) : _mm_unpackhi_epi8(sp, zero);
            const __m128i d16 = h == 0 ? _mm_unpacklo_epi8(dp, zero) : _mm_unpackhi_epi8(dp, zero);
            const __m128i m = Div255x8(_mm_mullo_epi16(s16, mod));
            const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
            // Colours are multiplied by the tinted alpha. The alpha lane is multiplied by 255 and
            // divided by it again, so it passes through unchanged.
            const __m128i pre =
                Div255x8(_mm_mullo_epi16(m, _mm_or_si128(_mm_and_si128(a16, colourLanes), alphaLane)));
            const __m128i rest = Div255x8(_mm_mullo_epi16(d16, _mm_sub_epi16(ff, a16)));
            halves[h] = _mm_add_epi16(pre, rest);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(halves[0], halves[1]));
    }
    return i;
}
#endif

void BlendPlainRow(const u32* s, u32* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    // For n = 10 the vector loop does 8 pixels and the scalar loop the last 2; without SSE2 the
    // scalar loop does them all.
    i = BlendPlainRow4(s, d, n);
#endif
    for (; i < n; ++i) {
        d[i] = BlendPlainPixel(s[i], d[i]);
    }
}

void BlendSwappedRow(const u32* s, u32* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    i = BlendSwappedRow4(s, d, n);
#endif
    for (; i < n; ++i) {
        d[i] = BlendSwappedPixel(s[i], d[i]);
    }
}

void BlendTintedRow(const u32* s, u32* d, int n, PixelTint t) {
    int i = 0;
#if defined(__SSE2__)
    i = BlendTintedRow4(s, d, n, t);
#endif
    for (; i < n; ++i) {
        d[i] = BlendTintedPixel(s[i], d[i], t);
    }
}

// Rectangles that don't meet give a width or height of 0, never a negative one. {0, 0, 10, 10} and
// {20, 0, 5, 5} give x 20 and width 0.
PixelRect Intersect(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

void BlitOneToOne(const PixelView& src, PixelRect from, const PixelTarget& dst, int x, int y, PixelRect clip,
                  PixelTint tint, PixelCopy mode) {
    if (src.pixels == nullptr || dst.pixels == nullptr || tint.a == 0) {
        return;
    }
    // The part within the source, then its landing place within the clip (as SDL clips a blit).
    if (from.x < 0) {
        // The landing place moves by the amount cut off, so x must be adjusted before from.x is
        // reset. With from.x = -3, width 10 and x = 20, this leaves from.x 0, width 7 and x 23.
        from.w += from.x;
        x -= from.x;
        from.x = 0;
    }
    if (from.y < 0) {
        from.h += from.y;
        y -= from.y;
        from.y = 0;
    }
    from.w = std::min(from.w, src.width - from.x);
    from.h = std::min(from.h, src.height - from.y);
    // After this, every pixel of area lies in the clip, the target and the landing rectangle, so
    // the row loops need no bounds checks.
    const PixelRect area = Intersect(Intersect(clip, {0, 0, dst.width, dst.height}), {x, y, from.w, from.h});
    if (area.w <= 0 || area.h <= 0 || from.w <= 0 || from.h <= 0) {
        return;
    }
    // Skips the source columns that the clip cut away: with x = -4 and area.x = 0, reading starts
    // 4 pixels into the part.
    const int sx = from.x + (area.x - x);
    const int sy = from.y + (area.y - y);
    constexpr int kChunk = 256;
    // A fixed stack buffer for reordered pixels, which is why rows go in chunks: a row of 600 is
    // done as 256, 256 and 88.
    u32 swapped[kChunk];
    for (int row = 0; row < area.h; ++row) {
        const u32* rowStart = src.pixels + std::ptrdiff_t(sy + row) * src.pitch + sx;
        u32* rowOut = dst.pixels + std::ptrdiff_t(area.y + row) * dst.pitch + area.x;
        for (int done = 0; done < area.w; done += kChunk) {
            const int n = std::min(kChunk, area.w - done);
            const u32* s = rowStart + done;
            u32* d = rowOut + done;
            if (src.bgr) {
                for (int i = 0; i < n; ++i) {
                    // The source is read-only, so the swap goes to the buffer; from here on s is
                    // in the target's channel order whichever way it came.
                    swapped[i] = SwapRedBlue(s[i]);
                }
                s = swapped;
            }
            if (mode == PixelCopy::Replace) {
                if (tint.IsWhite()) {
                    // Source and target rows must not overlap, as memcpy requires.
                    std::memcpy(d, s, std::size_t(n) * sizeof(u32));
                } else {
                    for (int i = 0; i < n; ++i) {
                        d[i] = ModulatePixel(s[i], tint);
                    }
                }
            } else if (!tint.IsWhite()) {
                BlendTintedRow(s, d, n, tint);
            } else if (src.bgr) {
                // The swap is already done, but an untinted picture from this order still needs
                // its own formula, because the two blends round differently.
                BlendSwappedRow(s, d, n);
            } else {
                BlendPlainRow(s, d, n);
            }
        }
    }
}

void FillBlended(const PixelTarget& dst, PixelRect rect, PixelRect clip, PixelTint colour) {
    const PixelRect area = Intersect(Intersect(clip, {0, 0, dst.width, dst.height}), rect);
    if (dst.pixels == nullptr || area.w <= 0 || area.h <= 0 || colour.a == 0) {
        return;
    }
    const u32 a = colour.a;
    const u32 inva = 255u - a;
    // The colour is the same for every pixel, so it is premultiplied once. A red of 200 at alpha
    // 128 becomes 100, and over a red of 100 each pixel gets 49 + 100 = 149.
    const u32 r = Div255(colour.r * a);
    const u32 g = Div255(colour.g * a);
    const u32 b = Div255(colour.b * a);
    for (int row = 0; row < area.h; ++row) {
        u32* d = dst.pixels + std::ptrdiff_t(area.y + row) * dst.pitch + area.x;
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep = _mm_set1_epi16(short(inva));
        // The same premultiplied values as the scalar loop uses, laid out for two pixels at a
        // time.
        const __m128i add =
            _mm_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b));
        for (; i + 4 <= area.w; i += 4) {
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i lo =
                _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), keep)), add);
            const __m128i hi =
                _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), keep)), add);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < area.w; ++i) {
            const u32 p = d[i];
            d[i] = (Div255(inva * (p >> 24)) + a) << 24 | (Div255(inva * ((p >> 16) & 255u)) + r) << 16 |
                   (Div255(inva * ((p >> 8) & 255u)) + g) << 8 | (Div255(inva * (p & 255u)) + b);
        }
    }
}

void BlitTurned(const PixelView& src, const TurnedBlit& t, const PixelTarget& dst, PixelRect clip) {
    // The negated comparisons also reject NaN sizes, and one NaN or infinite field is enough to
    // make the sum below not finite.
    if (src.pixels == nullptr || dst.pixels == nullptr || t.tint.a == 0 || !(t.w > 0.0f) || !(t.h > 0.0f) ||
        !std::isfinite(t.x + t.y + t.w + t.h + t.pivotX + t.pivotY + t.degrees)) {
        return;
    }
    PixelRect from = Intersect(t.from, {0, 0, src.width, src.height});
    if (from.w <= 0 || from.h <= 0) {
        return;
    }
    const double rad = double(t.degrees) * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(rad));
    const float s = float(std::sin(rad));
    // A target point p maps to the unturned rectangle by turning back about the pivot:
    // u = c*(px-cx) - s*(py-cy) + cx - x, v = s*(px-cx) + c*(py-cy) + cy - y, then into source pixels.
    const float kx = float(from.w) / t.w;
    // Source texels per target pixel: a part 64 high drawn 32 high gives 2.
    const float ky = float(from.h) / t.h;
    // Source coordinates as affine functions of the target pixel centre: sx = ax*px + bx*py + cx0.
    float ax = c * kx;
    float bx = -s * kx;
    float cx0 = (-c * t.pivotX + s * t.pivotY + t.pivotX - t.x) * kx;
    float ay = s * ky;
    float by = c * ky;
    float cy0 = (-s * t.pivotX - c * t.pivotY + t.pivotY - t.y) * ky;
    if (t.flipX) {  // u -> width - u
        ax = -ax;
        bx = -bx;
        // Mirroring replaces a coordinate by the width minus itself, so both slopes and the
        // constant change: with width 64, 10 becomes 54.
        cx0 = float(from.w) - cx0;
    }
    if (t.flipY) {
        ay = -ay;
        by = -by;
        cy0 = float(from.h) - cy0;
    }
    // The target box the turned rectangle covers, one pixel wider for the soft edge.
    const float corners[4][2] = {{t.x, t.y}, {t.x + t.w, t.y}, {t.x, t.y + t.h}, {t.x + t.w, t.y + t.h}};
    float minX = 1e30f;
    float minY = 1e30f;
    float maxX = -1e30f;
    float maxY = -1e30f;
    for (const auto& p : corners) {
        // The corners turn forward, the inverse of the mapping above. With y growing downwards a
        // positive angle is counter-clockwise: at 90 degrees a corner one to the right of the
        // pivot lands one above it.
        const float dx = p[0] - t.pivotX;
        const float dy = p[1] - t.pivotY;
        const float qx = t.pivotX + dx * c + dy * s;
        const float qy = t.pivotY - dx * s + dy * c;
        minX = std::min(minX, qx);
        maxX = std::max(maxX, qx);
        minY = std::min(minY, qy);
        maxY = std::max(maxY, qy);
    }
    // For minX 10.3 and maxX 20.6 the box starts at 9 and is 21 - 10 + 2 = 13 wide, one spare
    // column on either side.
    const PixelRect box = Intersect(
        Intersect(clip, {0, 0, dst.width, dst.height}),
        {int(std::floor(minX)) - 1, int(std::floor(minY)) - 1,
         int(std::ceil(maxX)) - int(std::floor(minX)) + 2, int(std::ceil(maxY)) - int(std::floor(minY)) + 2});
    if (box.w <= 0 || box.h <= 0) {
        return;
    }
    // Premultiplied result = sum of w * a * c over the four texels; the tint folds into the last step.
    const float kc = float(t.tint.a) / (255.0f * 255.0f * 255.0f);
    // For a bgr source, the scalar sums named red hold blue until the swap at the end, so the
    // tint's red and blue trade places here.
    const float kr = kc * float(src.bgr ? t.tint.b : t.tint.r);
    const float kg = kc * float(t.tint.g);
    const float kb = kc * float(src.bgr ? t.tint.r : t.tint.b);
#if defined(__SSE2__)
    // Lanes b, g, r, a; source pixels laid out ABGR are swapped to this order before scaling.
    const __m128 scaleSimd =
        _mm_set_ps(float(t.tint.a) / 255.0f, kc * float(t.tint.r), kg, kc * float(t.tint.b));
#endif
    const float fw = float(from.w);
    const float fh = float(from.h);
    // Texel indices below count from the part's own corner, not the picture's.
    const u32* base = src.pixels + std::ptrdiff_t(from.y) * src.pitch + from.x;
    const std::ptrdiff_t pitch = src.pitch;
    for (int py = box.y; py < box.y + box.h; ++py) {
        const float cy = float(py) + 0.5f;
        // Only the pixels whose sample lands within half a texel of the part: solve per row.
        float lo = float(box.x);
        float hi = float(box.x + box.w);
        // Narrows lo and hi to the pixels for which one source coordinate can hit the part; it is
        // called once for each axis, and the results intersect.
        const auto limit = [&](float a, float rowBase, float range) {
            // rowBase + a * (px + 0.5) within (-0.5, range + 0.5)
            if (std::fabs(a) < 1e-12f) {
                // With no slope the coordinate is constant along the row, so the row is either
                // kept as it is or emptied.
                if (rowBase <= -0.5f || rowBase >= range + 0.5f) {
                    hi = lo;
                }
                return;
            }
            float p0 = (-0.5f - rowBase) / a;
            float p1 = (range + 0.5f - rowBase) / a;
            // A negative slope reaches the far limit first.
            if (p0 > p1) {
                std::swap(p0, p1);
            }
            // One pixel of slack absorbs float rounding; the exact test is made per pixel in the
            // loop.
            lo = std::max(lo, p0 - 1.0f);
            hi = std::min(hi, p1 + 1.0f);
        };
        limit(ax, bx * cy + cx0, fw);
        limit(ay, by * cy + cy0, fh);
        if (!(hi > lo)) {
            continue;
        }
        const int x0 = std::max(box.x, int(lo));
        const int x1 = std::min(box.x + box.w, int(hi) + 1);
        u32* row = dst.pixels + std::ptrdiff_t(py) * dst.pitch;
        for (int px = x0; px < x1; ++px) {
            const float cx = float(px) + 0.5f;
            // Texel centres lie at halves, so subtracting 0.5 makes whole numbers fall on them: a
            // coordinate of 10.5 gives su = 10 and takes texel 10 alone.
            const float su = ax * cx + bx * cy + cx0 - 0.5f;
            const float sv = ay * cx + by * cy + cy0 - 0.5f;
            // Within these limits at least one of the columns ix and ix + 1, and one of the two
            // rows, belongs to the part.
            if (!(su > -1.0f && sv > -1.0f && su < fw && sv < fh)) {
                continue;
            }
            // For su = -0.25 this gives ix = -1 and fx = 0.75, so column 0 counts for three
            // quarters and the edge fades out.
            const int ix = int(su + 1.0f) - 1;  // floor, as su > -1
            const int iy = int(sv + 1.0f) - 1;
            const float fx = su - float(ix);
            const float fy = sv - float(iy);
            u32 q[4];
            // All four texels are inside the part, so they can be read directly.
            if (ix >= 0 && iy >= 0 && ix + 1 < from.w && iy + 1 < from.h) {
                const u32* p = base + iy * pitch + ix;
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[pitch];
                q[3] = p[pitch + 1];
            } else {
                // At the part's rim: texels outside it are clear.
                const auto at = [&](int x, int y) {
                    // Testing against the part rather than the picture keeps neighbouring images
                    // in the same picture from showing at the edges.
                    return x < 0 || y < 0 || x >= from.w || y >= from.h ? 0u : base[y * pitch + x];
                };
                q[0] = at(ix, iy);
                q[1] = at(ix + 1, iy);
                q[2] = at(ix, iy + 1);
                q[3] = at(ix + 1, iy + 1);
            }
            if (((q[0] | q[1] | q[2] | q[3]) >> 24) == 0) {
                continue;
            }
            // The weights add up to 1: fx = 0.25 and fy = 0.5 give 0.375, 0.125, 0.375 and 0.125.
            const float w[4] = {(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
#if defined(__SSE2__)
            // The four texels as floats (b, g, r, a); their alpha lane replaced by 1, so the weighted sum
            // gives the premultiplied colour in b, g, r and the coverage in a.
            const __m128i zero = _mm_setzero_si128();
            const __m128i top = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(q[1]), int(q[0])), zero);
            const __m128i bottom = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(q[3]), int(q[2])), zero);
            const __m128i lanes[4] = {_mm_unpacklo_epi16(top, zero), _mm_unpackhi_epi16(top, zero),
                                      _mm_unpacklo_epi16(bottom, zero), _mm_unpackhi_epi16(bottom, zero)};
            const __m128 colourMask = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
            const __m128 oneAlpha = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
            __m128 acc = _mm_setzero_ps();
            for (int k = 0; k < 4; ++k) {
                const __m128 texel = _mm_or_ps(_mm_and_ps(_mm_cvtepi32_ps(lanes[k]), colourMask), oneAlpha);
                // Each texel is weighted by its own alpha before summing, so the hidden colour of
                // a clear texel doesn't tint the edge.
                acc = _mm_add_ps(acc, _mm_mul_ps(texel, _mm_set1_ps(w[k] * float(q[k] >> 24))));
            }
            if (src.bgr) {
                // Exchanges lanes 0 and 2, leaving green and coverage in place; it must precede
                // the scaling, whose lanes are in b, g, r, a order.
                acc = _mm_shuffle_ps(acc, acc, _MM_SHUFFLE(3, 0, 1, 2));
            }
            const __m128 source = _mm_mul_ps(acc, scaleSimd);
            const float coverage = _mm_cvtss_f32(_mm_shuffle_ps(source, source, _MM_SHUFFLE(3, 3, 3, 3)));
            // Less than half a step of alpha counts as nothing, and the target pixel keeps its
            // exact value.
            if (coverage < 0.5f) {
                continue;
            }
            const __m128 under = _mm_cvtepi32_ps(
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(row[px])), zero), zero));
            const __m128 mixed =
                _mm_add_ps(_mm_add_ps(source, _mm_mul_ps(under, _mm_set1_ps(1.0f - coverage / 255.0f))),
                           _mm_set1_ps(0.5f));
            // Truncating after the added 0.5 rounds half up, and the saturating packs then cap
            // each channel at 255.
            const __m128i packed = _mm_cvttps_epi32(mixed);
            row[px] = u32(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(packed, zero), zero)));
            // With SSE2 the pixel is finished here; the scalar version below serves builds without
            // it.
            continue;
#endif
            float sa = 0.0f;
            float sr = 0.0f;
            float sg = 0.0f;
            float sb = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // The same alpha-weighted sums as the vector lanes, with colours still in the
                // source's order.
                const float wa = w[k] * float(q[k] >> 24);
                sa += wa;
                sr += wa * float((q[k] >> 16) & 255u);
                sg += wa * float((q[k] >> 8) & 255u);
                sb += wa * float(q[k] & 255u);
            }
            sa *= float(t.tint.a) * (1.0f / 255.0f);
            if (sa < 0.5f) {
                continue;
            }
            sr *= kr;
            sg *= kg;
            sb *= kb;
            if (src.bgr) {
                // Comes after the scaling, because kr and kb were already exchanged to suit the
                // unswapped sums.
                std::swap(sr, sb);
            }
            const u32 d = row[px];
            // The share of the target that stays visible: at sa = 127.5 it is 0.5, so a
            // premultiplied 100 over 100 gives 150.
            const float keep = 1.0f - sa * (1.0f / 255.0f);
            const auto mix = [keep](float sc, u32 dc) {
                // Half up, as the lanes above round (every sum here is at least 0).
                return std::min(static_cast<u32>(std::lround(sc + float(dc) * keep)), 255u);
            };
            row[px] = mix(sa, d >> 24) << 24 | mix(sr, (d >> 16) & 255u) << 16 |
                      mix(sg, (d >> 8) & 255u) << 8 | mix(sb, d & 255u);
        }
    }
}

}  // namespace engine
