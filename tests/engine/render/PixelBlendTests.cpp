/*
 * Compares hand-written pixel copies and fills with SDL's software drawing, then checks when the
 * renderer may leave out its clear. The comparisons start two surfaces with equal pixels, let SDL
 * draw on one and the engine on the other, and compare them. Straight copies and fills must match
 * in every bit; turned copies may differ slightly and are compared away from edges. The clear
 * tests instead run whole frames and read the clear counter and single pixels. Random pictures use
 * fixed seeds, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PixelBlend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Lets a unique_ptr own an SDL surface. The pointer calls it only when it holds something.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The result is null when SDL cannot make the surface, so callers check it before use.
SurfacePtr MakeSurface(int w, int h, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

// The pitch is in bytes and may be more than four times the width, so the step to a row is made on
// a byte pointer before the cast to pixels.
std::uint32_t* Row(SDL_Surface& s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch);
}

// Random pixels with plenty of fully clear and fully solid ones, as pictures have.
void Fill(SDL_Surface& s, std::mt19937& rng, bool opaque) {
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            // Two numbers are drawn for every pixel, whatever the outcome. About a quarter of the
            // pixels become solid, a quarter clear, and the rest keep a random alpha.
            std::uint32_t p = rng();
            const std::uint32_t pick = rng() % 4;
            if (opaque || pick == 0) {
                p |= 0xFF000000u;
            } else if (pick == 1) {
                // Only the alpha is wiped. The leftover colour stays under a clear pixel, so a
                // blend that lets it leak through is caught.
                p &= 0x00FFFFFFu;
            }
            Row(s, y)[x] = p;
        }
    }
}

// Pitch becomes a row length in pixels, hence the division by 4. The last flag tells the blitter
// that red and blue are swapped compared with ARGB.
PixelView View(SDL_Surface& s) {
    return PixelView{static_cast<const std::uint32_t*>(s.pixels), s.w, s.h, s.pitch / 4,
                     s.format->format == SDL_PIXELFORMAT_ABGR8888};
}

// Carries no layout flag, so it is given ARGB surfaces only.
PixelTarget Target(SDL_Surface& s) {
    return PixelTarget{static_cast<std::uint32_t*>(s.pixels), s.w, s.h, s.pitch / 4};
}

// Our one-to-one copies give SDL's software blitter results bit for bit, clipping included.
TEST(PixelBlend, OneToOneCopiesMatchSdlExactly) {
    struct Case {
        const char* name;
        Uint32 format;
        PixelCopy mode;
        PixelTint tint;
        // The part is in picture coordinates, while x and y place its corner in the frame. A part
        // starting at -3 loses three columns and moves right by as many: with x = 2, picture
        // column 0 lands in frame column 5.
        PixelRect from;
        int x;
        int y;
        // In frame coordinates. In the "part, clipped" case the copy would start at (10, 9) but
        // the clip starts at (12, 10), so the first pixel drawn comes from (4 + 2, 3 + 1) = (6, 4)
        // in the picture.
        PixelRect clip;
    };
    // The whole frame. Both sides are odd, as are the picture's 23 x 17, so a loop that handles
    // several pixels at once has leftovers to deal with.
    const PixelRect all{0, 0, 37, 29};
    const PixelTint white{};
    const Case cases[] = {
        {"plain", SDL_PIXELFORMAT_ARGB8888, PixelCopy::Blend, white, {0, 0, 23, 17}, 5, 4, all},
        {"svg layout", SDL_PIXELFORMAT_ABGR8888, PixelCopy::Blend, white, {0, 0, 23, 17}, 5, 4, all},
        {"tinted", SDL_PIXELFORMAT_ARGB8888, PixelCopy::Blend, {200, 90, 30, 255}, {0, 0, 23, 17}, 3, 2, all},
        {"faded", SDL_PIXELFORMAT_ARGB8888, PixelCopy::Blend, {255, 255, 255, 77}, {0, 0, 23, 17}, 3, 2, all},
        {"svg tinted and faded",
         SDL_PIXELFORMAT_ABGR8888,
         PixelCopy::Blend,
         {10, 240, 99, 130},
         {0, 0, 23, 17},
         3,
         2,
         all},
        {"opaque", SDL_PIXELFORMAT_ARGB8888, PixelCopy::Replace, white, {0, 0, 23, 17}, 1, 1, all},
        {"svg opaque", SDL_PIXELFORMAT_ABGR8888, PixelCopy::Replace, white, {0, 0, 23, 17}, 1, 1, all},
        {"opaque tinted",
         SDL_PIXELFORMAT_ABGR8888,
         PixelCopy::Replace,
         {90, 180, 255, 255},
         {0, 0, 23, 17},
         1,
         1,
         all},
        {"part, clipped",
         SDL_PIXELFORMAT_ARGB8888,
         PixelCopy::Blend,
         white,
         {4, 3, 15, 11},
         10,
         9,
         {12, 10, 9, 6}},
        {"hanging off the frame",
         SDL_PIXELFORMAT_ABGR8888,
         PixelCopy::Blend,
         {255, 128, 255, 200},
         {0, 0, 23, 17},
         -7,
         20,
         all},
        {"part hanging off the picture",
         SDL_PIXELFORMAT_ARGB8888,
         PixelCopy::Blend,
         white,
         {-3, 10, 30, 30},
         2,
         0,
         all},
        {"fully clipped",
         SDL_PIXELFORMAT_ARGB8888,
         PixelCopy::Blend,
         white,
         {0, 0, 23, 17},
         0,
         0,
         {30, 20, 5, 5}},
        {"empty clip", SDL_PIXELFORMAT_ARGB8888, PixelCopy::Blend, white, {0, 0, 23, 17}, 0, 0, {4, 4, 0, 0}},
        {"zero size", SDL_PIXELFORMAT_ARGB8888, PixelCopy::Blend, white, {2, 2, 0, 5}, 0, 0, all},
        {"alpha 0",
         SDL_PIXELFORMAT_ARGB8888,
         PixelCopy::Blend,
         {255, 255, 255, 0},
         {0, 0, 23, 17},
         0,
         0,
         all},
    };
    // One generator serves all the cases in turn, so inserting a case changes the random pixels of
    // those after it.
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SurfacePtr src = MakeSurface(23, 17, c.format);
        SurfacePtr want = MakeSurface(all.w, all.h, SDL_PIXELFORMAT_ARGB8888);
        SurfacePtr got = MakeSurface(all.w, all.h, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && want && got);
        // Replace is tried on solid pictures only; blended copies get the full mix of alphas.
        Fill(*src, rng, c.mode == PixelCopy::Replace);
        Fill(*want, rng, false);
        // Without this SDL would blend the copy, as it does by default for surfaces with alpha,
        // and the two frames would start out different.
        SDL_SetSurfaceBlendMode(want.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(want.get(), nullptr, got.get(), nullptr);

        // SDL takes the blend mode, tint and alpha of a blit from the source surface, so they are
        // set there and not on the frame.
        SDL_SetSurfaceBlendMode(src.get(),
                                c.mode == PixelCopy::Replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src.get(), c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(src.get(), c.tint.a);
        const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        // The clip, in contrast, belongs to the surface drawn on.
        SDL_SetClipRect(want.get(), &clip);
        SDL_Rect from{c.from.x, c.from.y, c.from.w, c.from.h};
        // SDL reads only the position here; the size comes from the source part.
        SDL_Rect to{c.x, c.y, 0, 0};
        // When the SDL copy is skipped its frame keeps the starting pixels, so these cases demand
        // that our copy draws nothing.
        if (c.from.w > 0 && c.from.h > 0 && c.clip.w > 0) {  // SDL reads an empty rect as "everything"
            SDL_BlitSurface(src.get(), &from, want.get(), &to);
        }
        BlitOneToOne(View(*src), c.from, Target(*got), c.x, c.y, c.clip, c.tint, c.mode);

        int differing = 0;
        for (int y = 0; y < all.h; ++y) {
            for (int x = 0; x < all.w; ++x) {
                // The whole frame is compared, alpha included, so a stray pixel outside the clip
                // counts as much as a wrong blend.
                differing += Row(*want, y)[x] != Row(*got, y)[x];
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// Turned and mirrored pictures against SDL's own turning: inside the picture, away from its edges and
// from where its colours meet, the pixels agree; outside it the frame is untouched.
// See-through fills give SDL's software renderer results bit for bit, over every kind of pixel beneath,
// at the edges of the rectangle as it rounds them and inside a clip.
TEST(PixelBlend, SeeThroughFillsMatchSdlExactly) {
    struct Case {
        const char* name;
        PixelTint colour;
        SDL_FRect rect;
        std::optional<PixelRect> clip;
    };
    const Case cases[] = {
        {"the blur's dark veil", {26, 18, 11, 160}, {0, 0, 37, 29}, {}},
        {"nearly clear", {255, 255, 255, 1}, {0, 0, 37, 29}, {}},
        {"nearly solid", {10, 200, 90, 254}, {0, 0, 37, 29}, {}},
        {"half, fractional edges", {200, 90, 30, 128}, {2.6f, 3.4f, 20.7f, 11.9f}, {}},
        {"clipped, odd widths", {0, 0, 255, 77}, {1, 1, 35, 27}, PixelRect{3, 2, 13, 9}},
        {"past the frame", {99, 0, 0, 200}, {-4.5f, -3, 50, 40}, {}},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SurfacePtr want = MakeSurface(37, 29, SDL_PIXELFORMAT_ARGB8888);
        SurfacePtr got = MakeSurface(37, 29, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(want && got);
        Fill(*want, rng, false);
        for (int y = 0; y < want->h; ++y) {
            // Copied row by row because each surface has its own pitch. Unlike a blit, this needs
            // no blend mode to keep the alpha.
            std::memcpy(Row(*got, y), Row(*want, y), std::size_t(want->w) * 4);
        }
        {
            // The renderer draws straight into this surface's memory, so the surface has to
            // outlive it; that is why the renderer lives in an inner block.
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want.get());
            ASSERT_NE(sdl, nullptr);
            if (c.clip) {
                const SDL_Rect r{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
                SDL_RenderSetClipRect(sdl, &r);
            }
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            SDL_RenderFillRectF(sdl, &c.rect);
            // SDL queues drawing commands. The flush makes them reach the surface before its
            // pixels are compared.
            SDL_RenderFlush(sdl);
            SDL_DestroyRenderer(sdl);
        }
        // As the software renderer rounds a rectangle: towards zero, at least a pixel.
        const PixelRect rect{int(c.rect.x), int(c.rect.y), std::max(int(c.rect.w), 1),
                             std::max(int(c.rect.h), 1)};
        // For example, {2.6, 3.4, 20.7, 11.9} becomes {2, 3, 20, 11}, which covers columns 2 to 21
        // and rows 3 to 13. Without a clip the whole frame is passed, since our fill always takes
        // one.
        BlendFill(Target(*got), rect, c.clip.value_or(PixelRect{0, 0, 37, 29}), c.colour);
        int differing = 0;
        for (int y = 0; y < want->h; ++y) {
            for (int x = 0; x < want->w; ++x) {
                differing += Row(*want, y)[x] != Row(*got, y)[x] ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(PixelBlend, TurnedAndMirroredCopiesAgreeWithSdlAwayFromEdges) {
    constexpr int kW = 64;
    constexpr int kH = 64;
    // Left half red, right half blue, the top quarter see-through green.
    SurfacePtr picture = MakeSurface(20, 12, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Red and blue make a mirrored or half-turned picture visible, the green band on top
            // shows an upside-down one, and its alpha of 128 brings blending into the test.
            Row(*picture, y)[x] = y < 3 ? 0x8000FF00u : x < 10 ? 0xFFFF0000u : 0xFF0000FFu;
        }
    }
    struct Case {
        const char* name;
        float degrees;
        bool flipX;
        bool flipY;
        PixelTint tint;
        std::optional<PixelRect> clip;
    };
    const Case cases[] = {
        {"mirrored", 0.0f, true, false, {}, {}},
        {"turned 90", 90.0f, false, false, {}, {}},
        {"turned 180 and flipped", 180.0f, false, true, {}, {}},
        {"turned -90, tinted", -90.0f, false, false, {255, 128, 64, 200}, {}},
        {"turned 30", 30.0f, false, false, {}, {}},
        {"turned 90, clipped", 90.0f, false, false, {}, PixelRect{30, 0, 34, 64}},
    };
    for (const Case& c : cases) {
        SurfacePtr want = MakeSurface(kW, kH, SDL_PIXELFORMAT_ARGB8888);
        SurfacePtr got = MakeSurface(kW, kH, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(want && got);
        // Both frames start solid grey, so pixels painted outside the turned picture show up as
        // differences.
        SDL_FillRect(want.get(), nullptr, 0xFF333333u);
        SDL_FillRect(got.get(), nullptr, 0xFF333333u);
        {
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want.get());
            ASSERT_NE(sdl, nullptr);
            SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, picture.get());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(t, c.tint.a);
            if (c.clip) {
                const SDL_Rect r{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
                SDL_RenderSetClipRect(sdl, &r);
            }
            const SDL_Rect dst{22, 26, 20, 12};
            // The centre is relative to the destination: (22 + 10, 26 + 6) = (32, 32), the turning
            // point passed to our own copy below.
            const SDL_Point centre{10, 6};
            const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
            // SDL turns clockwise for positive angles and our copy counterclockwise, hence the
            // minus sign.
            SDL_RenderCopyEx(sdl, t, nullptr, &dst, -double(c.degrees), &centre, SDL_RendererFlip(flip));
            SDL_RenderFlush(sdl);
            // The texture goes first, because destroying a renderer also frees the textures that
            // belong to it.
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(sdl);
        }
        TurnedBlit draw;
        draw = TurnedBlit{22, 26, 20, 12, 32, 32, c.degrees, c.flipX, c.flipY, {0, 0, 20, 12}, c.tint};
        BlitTurned(View(*picture), draw, Target(*got), c.clip.value_or(PixelRect{0, 0, kW, kH}));

        const auto same = [&](SDL_Surface& s, int x, int y) {
            // A pixel whose neighbours all have its colour lies away from every edge.
            const std::uint32_t p = Row(s, y)[x];
            // Looks at the 5 x 5 block around the pixel, so the caller has to stay two pixels away
            // from the border or the reads leave the surface.
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (Row(s, y + dy)[x + dx] != p) {
                        return false;
                    }
                }
            }
            return true;
        };
        int compared = 0;
        for (int y = 2; y < kH - 2; ++y) {
            for (int x = 2; x < kW - 2; ++x) {
                // Edges are judged on SDL's frame alone, so an error in ours cannot exclude itself
                // from the comparison.
                if (!same(*want, x, y)) {
                    continue;
                }
                ++compared;
                const std::uint32_t a = Row(*want, y)[x];
                const std::uint32_t b = Row(*got, y)[x];
                for (int shift = 0; shift < 32; shift += 8) {
                    // Each of the four channels may be off by 2, which leaves room for a different
                    // rounding when see-through colours are mixed.
                    ASSERT_NEAR(int((a >> shift) & 255u), int((b >> shift) & 255u), 2)
                        << c.name << " at " << x << "," << y;
                }
            }
        }
        // Keeps the test from passing because nearly everything was skipped: of the 60 x 60 = 3600
        // pixels visited, more than 2048 must have been compared.
        EXPECT_GT(compared, kW * kH / 2) << c.name;
    }
}

// A see-through fill gives the software renderer's own blended fill bit for bit, at every alpha and over
// frames holding every kind of pixel, clipped and cut at the frame's edges.
TEST(PixelBlend, BlendedFillsMatchSdlExactly) {
    struct Case {
        const char* name;
        // Whole pixels here, so nothing is rounded. {-4, -3, 60, 50} sticks out on all four sides
        // of the 37 x 29 frame and must be cut back to it.
        PixelRect rect;
        std::optional<PixelRect> clip;
    };
    const Case cases[] = {
        {"inside", {3, 2, 29, 21}, std::nullopt},
        {"whole frame and past it", {-4, -3, 60, 50}, std::nullopt},
        {"odd widths", {5, 7, 3, 9}, std::nullopt},
        {"clipped", {0, 0, 37, 29}, PixelRect{6, 4, 17, 13}},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        // Steps of 11 give 24 values from 1 to 254, leaving out fully clear and fully solid.
        for (int alpha = 1; alpha < 255; alpha += 11) {
            SCOPED_TRACE(std::string(c.name) + " alpha " + std::to_string(alpha));
            // Values in braces are evaluated from left to right, so the colours are the same on
            // every run. Each cast keeps the low byte.
            const SDL_Color colour{Uint8(rng()), Uint8(rng()), Uint8(rng()), Uint8(alpha)};
            SurfacePtr want = MakeSurface(37, 29, SDL_PIXELFORMAT_ARGB8888);
            SurfacePtr got = MakeSurface(37, 29, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(want && got);
            Fill(*want, rng, false);
            SDL_SetSurfaceBlendMode(want.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(want.get(), nullptr, got.get(), nullptr);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want.get());
            ASSERT_NE(sdl, nullptr);
            if (c.clip) {
                const SDL_Rect clip{c.clip->x, c.clip->y, c.clip->w, c.clip->h};
                SDL_RenderSetClipRect(sdl, &clip);
            }
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
            const SDL_Rect r{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
            SDL_RenderFillRect(sdl, &r);
            SDL_RenderFlush(sdl);
            SDL_DestroyRenderer(sdl);
            BlendFill(Target(*got), c.rect, c.clip.value_or(PixelRect{0, 0, 37, 29}),
                      PixelTint{colour.r, colour.g, colour.b, colour.a});
            int wrong = 0;
            for (int y = 0; y < 29; ++y) {
                for (int x = 0; x < 37; ++x) {
                    // The counter moves only on a mismatch. Every wrong pixel is counted, but just
                    // the first three are printed, which keeps a broken fill from flooding the
                    // log.
                    if (Row(*want, y)[x] != Row(*got, y)[x] && wrong++ < 3) {
                        ADD_FAILURE() << "(" << x << ", " << y << "): SDL " << std::hex << Row(*want, y)[x]
                                      << ", ours " << Row(*got, y)[x];
                    }
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(PixelBlend, NonsenseTurnsDrawNothing) {
    SurfacePtr picture = MakeSurface(8, 8, SDL_PIXELFORMAT_ARGB8888);
    SurfacePtr frame = MakeSurface(16, 16, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture && frame);
    SDL_FillRect(picture.get(), nullptr, 0xFFFF0000u);
    SDL_FillRect(frame.get(), nullptr, 0xFF000000u);
    const PixelRect all{0, 0, 16, 16};
    // Every value here is usable, and each bad copy below changes one of them, so that one alone
    // must stop the drawing.
    const TurnedBlit good{4, 4, 8, 8, 8, 8, 45, false, false, {0, 0, 8, 8}, {}};
    std::vector<TurnedBlit> bad(5, good);
    bad[0].w = 0.0f;                 // zero size
    bad[1].degrees = std::nanf("");  // nonsense angle
    bad[2].tint.a = 0;               // invisible
    bad[3].from = {8, 8, 4, 4};      // a part outside the picture
    // The picture's columns and rows run from 0 to 7, so a part starting at 8 shares no pixel with
    // it.
    bad[4].x = 1e9f;                 // far off the frame
    for (const TurnedBlit& b : bad) {
        BlitTurned(View(*picture), b, Target(*frame), all);
    }
    BlitTurned(View(*picture), good, Target(*frame), {0, 0, 0, 0});  // fully clipped
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // All the attempts draw on the same frame, so a failure names the pixel but not the
            // input that painted it.
            ASSERT_EQ(Row(*frame, y)[x], 0xFF000000u) << x << "," << y;
        }
    }
}

// The clear waits for the first drawing and is skipped when that drawing hides the whole frame.
TEST(DeferredClear, SkippedOnlyUnderAFullFrameOpaqueDrawing) {
    auto made = Renderer::Create(RendererConfig{.headless = true, .width = 40, .height = 30});
    ASSERT_TRUE(made) << made.error();
    // The first star reaches the owning pointer, the second the renderer itself. The result has to
    // stay alive as long as this reference.
    Renderer& r = **made;
    const Color grey{0.2f, 0.2f, 0.2f};
    const Color sky{0.5f, 0.8f, 1.0f};
    struct Case {
        const char* name;
        ScreenRect fill;
        Color colour;
        bool clipped;
        bool cleared;
        Color corner;  // what the top-left pixel shows
    };
    // Half sky over grey gives 0.5 * 0.5 + 0.5 * 0.2 = 0.35 for red, and likewise 0.5 and 0.6,
    // which is right only if the grey was really laid down first. The fill that is a pixel short
    // leaves out column 0, just where the corner is read.
    const Case cases[] = {
        {"full-frame opaque fill", {0, 0, 40, 30}, sky, false, false, sky},
        {"larger than the frame", {-5, -5, 60, 60}, sky, false, false, sky},
        {"see-through fill", {0, 0, 40, 30}, sky.WithAlpha(0.5f), false, true, {0.35f, 0.5f, 0.6f}},
        {"a pixel short", {1, 0, 39, 30}, sky, false, true, grey},
        {"clipped", {0, 0, 40, 30}, sky, true, true, grey},
        {"invisible fill, then nothing", {0, 0, 40, 30}, Color::Clear(), false, true, grey},
    };
    for (const Case& c : cases) {
        // The counter runs on for the renderer's whole life, so only the difference over one frame
        // means anything.
        const std::int64_t before = r.ClearCount();
        r.BeginFrame(grey);
        if (c.clipped) {
            r.SetClip(ScreenRect{10, 10, 5, 5});
        }
        r.FillRect(c.fill, c.colour);
        // Dropped so that no case can hand its clip on to the next.
        r.SetClip(std::nullopt);
        r.EndFrame();
        EXPECT_EQ(r.ClearCount() - before, c.cleared ? 1 : 0) << c.name;
        const Color got = r.ReadPixel(0, 0);
        EXPECT_NEAR(got.r, c.corner.r, 0.02f) << c.name;
        EXPECT_NEAR(got.g, c.corner.g, 0.02f) << c.name;
        EXPECT_NEAR(got.b, c.corner.b, 0.02f) << c.name;
    }
    // An opaque picture of the frame's size: hiding the frame skips the clear; half a pixel off, the
    // uncovered column shows the clear colour, not the last frame.
    SurfacePtr solid = MakeSurface(40, 30, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(solid);
    SDL_FillRect(solid.get(), nullptr, 0xFF00FF00u);
    std::unique_ptr<Texture> picture = r.MakeTexture(*solid);
    // Being opaque is a precondition for the cases below: under a see-through picture the clear
    // could not be skipped.
    ASSERT_TRUE(picture && picture->Opaque());
    struct Placed {
        const char* name;
        ScreenRect dst;
        bool cleared;
        int clearColumn;  // -1: every pixel green
    };
    // The shifted picture ends at -0.5 + 40.4 = 39.9, short of 40, so column 39 is not fully
    // covered and must show grey.
    const Placed placed[] = {
        {"covering", {0, 0, 40, 30}, false, -1},
        {"half a pixel left", {-0.5f, 0, 40.4f, 30}, true, 39},
        {"covering again", {0, 0, 40, 30}, false, -1},
    };
    // The order matters: the first frame leaves column 39 green, so a clear wrongly skipped in the
    // second would show as green there.
    for (const Placed& p : placed) {
        const std::int64_t before = r.ClearCount();
        r.BeginFrame(grey);
        r.DrawTexture(*picture, TextureDraw{.dst = p.dst});
        r.EndFrame();
        EXPECT_EQ(r.ClearCount() - before, p.cleared ? 1 : 0) << p.name;
        const Color edge = r.ReadPixel(39, 15);
        EXPECT_NEAR(edge.g, p.clearColumn == 39 ? grey.g : 1.0f, 0.02f) << p.name;
        EXPECT_NEAR(r.ReadPixel(20, 15).g, 1.0f, 0.02f) << p.name;
    }
    // A frame with no drawing at all still shows its clear colour.
    r.BeginFrame(sky);
    // With nothing drawn, ending the frame has to carry out the waiting clear. The frame before
    // was green, so a blue near 1 cannot be left over from it.
    r.EndFrame();
    EXPECT_NEAR(r.ReadPixel(20, 20).b, 1.0f, 0.02f);
}

}  // namespace
}  // namespace engine
