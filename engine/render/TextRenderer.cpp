#include "engine/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <functional>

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

}  // namespace

std::size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h ^= std::hash<const void*>()(k.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::size_t(k.wrapWidth) * 31u + std::size_t(k.align);
    return h;
}

TextRenderer::TextRenderer(Renderer& renderer) : renderer_(renderer) {}

TextRenderer::~TextRenderer() {
    texts_.clear();
    fonts_.clear();
}

Font* TextRenderer::GetFont(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    if (failedFonts_.contains(key)) {
        return nullptr;
    }
    auto font = Font::Load(path, pixelSize);
    if (!font) {
        LogWarn("render: {}; its texts are not drawn", font.error());
        failedFonts_.emplace(key, font.error());
        return nullptr;
    }
    Font* result = font->get();
    fonts_.emplace(key, std::move(*font));
    return result;
}

const Texture* TextRenderer::TextTexture(Font& font, std::string_view text, TextAlign align, int wrapWidth) {
    if (text.empty()) {
        return nullptr;
    }
    Key key{&font, std::string(text), align, std::max(wrapWidth, 0)};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_SetFontWrappedAlign(font.Native(), TtfAlign(align));
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
            font.Native(), key.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(key.wrapWidth));
        ++renders_;
        std::unique_ptr<Texture> texture;
        if (surface != nullptr) {
            texture = renderer_.MakeTexture(*surface);
            SDL_FreeSurface(surface);
        } else {
            LogWarn("render: text \"{}\" not drawn: {}", key.text, TTF_GetError());
        }
        // A failed render is kept too (as null), so it is not retried and logged every frame.
        it = texts_.emplace(std::move(key), Cached{std::move(texture), frame_}).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture.get();
}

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
    if (texture == nullptr || !(d.scale > 0.0f)) {
        return;
    }
    const float w = float(texture->Width()) * d.scale;
    const float h = float(texture->Height()) * d.scale;
    TextureDraw draw;
    draw.dst = ScreenRect{d.position.x - d.pivot.x * w, d.position.y - d.pivot.y * h, w, h};
    draw.tint = d.color;
    renderer_.DrawTexture(*texture, draw);
}

void TextRenderer::EndFrame() {
    ++frame_;
    std::erase_if(texts_,
                  [this](const auto& entry) { return frame_ - entry.second.lastFrame > kKeepFrames; });
}

}  // namespace engine
