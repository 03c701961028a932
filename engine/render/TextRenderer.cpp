/*
 * Renders UTF-8 text to white textures with SDL_ttf, caches them, and draws them tinted through
 * the owning Renderer. Outlined text has a second cache: where the text's pixels can be read,
 * outline and fill are composed into one texture; otherwise the copies are drawn one by one. Both
 * caches stamp entries with frameNumber when used, and EndFrame drops those unused for too long.
 * The texture pointers handed out belong to the caches, so they can dangle after a later EndFrame.
 */
#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

int TtfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Packs as ARGB, clamping first so that no channel spills into its neighbour. Red at half alpha
// gives 0x80FF0000, since 127.5 rounds to 128.
std::uint32_t Pack(Color c) {
    const auto ch = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// Lays a white coverage picture tinted `colour` over `out` (straight alpha, ARGB8888), moved by (dx, dy).
void Over(const PixelView& text, std::vector<std::uint32_t>& out, int outW, int dx, int dy,
          std::uint32_t colour) {
    const float ta = float(colour >> 24) / 255.0f;
    const float tc[3] = {float((colour >> 16) & 255u), float((colour >> 8) & 255u), float(colour & 255u)};
    for (int y = 0; y < text.height; ++y) {
        const std::uint32_t* s = text.pixels + std::ptrdiff_t(y) * text.pitch;
        // Nothing is bounds-checked here: the caller must make `out` large enough for the shifted
        // text, as Compose does with its padding.
        std::uint32_t* d = out.data() + std::ptrdiff_t(y + dy) * outW + dx;
        for (int x = 0; x < text.width; ++x) {
            const float sa = float(s[x] >> 24) / 255.0f * ta;
            // Skipping empty coverage also keeps `oa` above zero for the divisions below.
            if (sa <= 0.0f) {
                continue;
            }
            const float da = float(d[x] >> 24) / 255.0f;
            // With straight alpha the colour weights are divided by the resulting alpha. Over an
            // empty pixel `ks` is 1, so the colour stays undimmed; 0.5 over an opaque pixel gives
            // weights of 0.5 each.
            const float oa = sa + da * (1.0f - sa);
            const float kd = da * (1.0f - sa) / oa;
            const float ks = sa / oa;
            std::uint32_t p = std::uint32_t(std::lround(oa * 255.0f)) << 24;
            for (int k = 0; k < 3; ++k) {
                const int shift = 16 - 8 * k;
                const float dc = float((d[x] >> shift) & 255u);
                p |= std::uint32_t(std::lround(std::min(tc[k] * ks + dc * kd, 255.0f))) << shift;
            }
            d[x] = p;
        }
    }
}

}  // namespace

std::size_t TextRenderer::OutlineKeyHash::operator()(const OutlineKey& k) const {
    std::size_t h = std::hash<const void*>()(k.text);
    for (const auto& [x, y] : k.offsets) {
        // Adding 1024 makes small negative offsets non-negative before the cast: (-1, 2) packs as
        // 1023 << 11 | 1026.
        h = h * 1000003u ^ (std::size_t(x + 1024) << 11 | std::size_t(y + 1024));
    }
    return h;
}

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<const void*>()(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::size_t(k.wrapWidth) * 31u + std::size_t(k.align);
    return h;
}

TextRenderer::TextRenderer(Renderer& renderer) : owner(renderer) {}

// Clears users before what they refer to: outline keys hold text texture addresses, and text keys
// hold font addresses.
TextRenderer::~TextRenderer() {
    outlinedTexts.clear();
    cachedTexts.clear();
    fonts.clear();
}

// Loads each path and size pair once. Failures are remembered too, so a bad font is logged once
// and then gives null. EndFrame leaves fonts alone, because the text keys hold their addresses.
Font* TextRenderer::GetFont(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) {
        return it->second.get();
    }
    if (failedFonts.contains(key)) {
        return nullptr;
    }
    auto font = Font::Load(path, pixelSize);
    if (!font) {
        LogWarn("render: {}; its texts are not drawn", font.error());
        failedFonts.emplace(key, font.error());
        return nullptr;
    }
    // Taken before the move below empties the local owner.
    Font* result = font->get();
    fonts.emplace(key, std::move(*font));
    return result;
}

// Gives null for empty text or a failed render. Colour is not part of the key, as the tint is
// applied when drawing, so one picture serves every colour.
const Texture* TextRenderer::TextTexture(Font& font, std::string_view text, TextAlign align, int wrapWidth) {
    if (text.empty()) {
        return nullptr;
    }
    // Negative widths become 0, so they share one entry and never turn into a huge unsigned wrap
    // width.
    Key key{&font, std::string(text), align, std::max(wrapWidth, 0)};
    auto it = cachedTexts.find(key);
    if (it == cachedTexts.end()) {
        // Alignment is state kept on the font, so it is set again before each render.
        TTF_SetFontWrappedAlign(font.Native(), TtfAlign(align));
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font.Native(), key.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(key.wrapWidth));
        ++renderCount;
        std::unique_ptr<Texture> texture;
        if (surface != nullptr) {
            texture = owner.MakeTexture(*surface);
            SDL_FreeSurface(surface);
        } else {
            LogWarn("render: text \"{}\" not drawn: {}", key.text, TTF_GetError());
        }
        // A failed render is kept too (as null), so it is not retried and logged every frame.
        it = cachedTexts.emplace(std::move(key), Cached{std::move(texture), frameNumber}).first;
    }
    it->second.lastFrame = frameNumber;
    return it->second.texture.get();
}

// Wrapped or multi-line text is measured by rendering it into the cache, where a later Draw with
// the same arguments finds it. Text that fails to render still reports one line's height.
Vec2 TextRenderer::Measure(Font& font, std::string_view text, TextAlign align, int wrapWidth) {
    if (!text.empty() && wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
        // One line: the font measures it without rendering.
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font.Native(), std::string(text).c_str(), &w, &h) == 0) {
            return {float(w), float(h)};
        }
    }
    const Texture* texture = TextTexture(font, text, align, wrapWidth);
    if (texture == nullptr) {
        return {0.0f, text.empty() ? 0.0f : float(font.LineHeight())};
    }
    return {float(texture->Width()), float(texture->Height())};
}

void TextRenderer::Draw(Font& font, std::string_view text, const TextDraw& d) {
    const Texture* texture = TextTexture(font, text, d.align, d.wrapWidth);
    // Written as a negation so that a NaN scale is rejected along with zero and negative ones.
    if (texture == nullptr || !(d.scale > 0.0f)) {
        return;
    }
    const float w = float(texture->Width()) * d.scale;
    const float h = float(texture->Height()) * d.scale;
    TextureDraw draw;
    // The position marks the pivot: at x 100 with pivot 0.5 and width 80, the left edge is 60.
    draw.dst = ScreenRect{d.position.x - d.pivot.x * w, d.position.y - d.pivot.y * h, w, h};
    draw.tint = d.color;
    owner.DrawTexture(*texture, draw);
}

void TextRenderer::DrawOutlined(Font& font, std::string_view text, const TextDraw& d, Color outline,
                                std::span<const Vec2> offsets) {
    const Texture* texture = TextTexture(font, text, d.align, d.wrapWidth);
    if (texture == nullptr || !(d.scale > 0.0f)) {
        return;
    }
    if (texture->Pixels().pixels == nullptr || texture->Pixels().bgr) {
        // Copies and text one by one: cheap where the renderer tints on the graphics card.
        TextDraw od = d;
        od.color = outline;
        for (const Vec2 o : offsets) {
            od.position = d.position + o;
            Draw(font, text, od);
        }
        // The fill goes last so that it covers the outline copies.
        Draw(font, text, d);
        return;
    }
    OutlineKey key{texture, {}};
    key.offsets.reserve(offsets.size());
    for (const Vec2 o : offsets) {
        // Offsets are in screen pixels but composing happens at the text's own size: 3 pixels at
        // scale 2 become 1.5, rounded to 2.
        key.offsets.emplace_back(int(std::lround(o.x / d.scale)), int(std::lround(o.y / d.scale)));
    }
    Outlined& entry = outlinedTexts[key];
    // TextTexture gave the text picture this same stamp, so the picture cannot expire before the
    // entry whose key holds its address.
    entry.lastFrame = frameNumber;
    const Texture* composed = Compose(*texture, entry, key, Pack(d.color), Pack(outline));
    if (composed == nullptr) {
        return;
    }
    const float w = float(texture->Width()) * d.scale;
    const float h = float(texture->Height()) * d.scale;
    // The pivot uses the unpadded size, and the padding then grows the rectangle on all sides, so
    // the text lands where Draw would put it.
    const float pad = float(entry.pad) * d.scale;
    TextureDraw draw;
    draw.dst = ScreenRect{d.position.x - d.pivot.x * w - pad, d.position.y - d.pivot.y * h - pad,
                          w + 2.0f * pad, h + 2.0f * pad};
    // The colours and their alpha are already in the composed pixels.
    draw.tint = Color::White();
    owner.DrawTexture(*composed, draw);
}

const Texture* TextRenderer::Compose(const Texture& text, Outlined& entry, const OutlineKey& key,
                                     std::uint32_t fill, std::uint32_t outline) {
    ++useCounter;
    for (Composed& look : entry.looks) {
        // A look whose texture could not be made never matches, so it is composed again on the
        // next draw.
        if (look.texture && look.fill == fill && look.outline == outline) {
            look.lastUse = useCounter;
            return look.texture.get();
        }
    }
    // The largest offset in either direction pads every side: (2, 0) and (-1, -3) give 3, so a 100
    // by 20 text becomes 106 by 26.
    int pad = 0;
    for (const auto& [x, y] : key.offsets) {
        pad = std::max({pad, std::abs(x), std::abs(y)});
    }
    entry.pad = pad;
    const int w = text.Width() + 2 * pad;
    const int h = text.Height() + 2 * pad;
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h), 0u);
    if ((outline >> 24) != 0) {
        for (const auto& [x, y] : key.offsets) {
            Over(text.Pixels(), pixels, w, pad + x, pad + y, outline);
        }
    }
    Over(text.Pixels(), pixels, w, pad, pad, fill);
    ++composeCount;
    // The least recently used look is refilled in place: same size, so its texture is reused.
    Composed& look =
        *std::min_element(entry.looks.begin(), entry.looks.end(),
                          [](const Composed& a, const Composed& b) { return a.lastUse < b.lastUse; });
    look.fill = fill;
    look.outline = outline;
    look.lastUse = useCounter;
    if (!look.texture || look.texture->Width() != w || look.texture->Height() != h ||
        !look.texture->Refill(pixels.data(), w, false)) {
        // The surface borrows the vector's memory, so it must be done with before `pixels` goes
        // out of scope.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        look.texture = surface != nullptr ? owner.MakeTexture(*surface) : nullptr;
        SDL_FreeSurface(surface);
    }
    return look.texture.get();
}

// Ends the frame for both caches. An entry last used in frame 10 stays until frameNumber passes 10
// + kKeepFrames.
void TextRenderer::EndFrame() {
    ++frameNumber;
    // Composed outlines first: their keys name text pictures that may go now.
    std::erase_if(outlinedTexts,
                  [this](const auto& entry) { return frameNumber - entry.second.lastFrame > kKeepFrames; });
    std::erase_if(cachedTexts,
                  [this](const auto& entry) { return frameNumber - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace engine
