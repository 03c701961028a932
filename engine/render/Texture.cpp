#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// Looked at once per texture: a picture with no see-through pixel is copied without blending.
bool AllOpaque(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.Amask == 0) {
        return format.palette == nullptr || format.palette->ncolors == 0
                   ? true
                   : std::all_of(format.palette->colors, format.palette->colors + format.palette->ncolors,
                                 [](const SDL_Color& c) { return c.a == 255; });
    }
    if (format.BytesPerPixel != 4 || surface.pixels == nullptr) {
        return false;
    }
    const Uint32 mask = format.Amask;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface.pixels) + std::ptrdiff_t(y) * surface.pitch;
        for (int x = 0; x < surface.w; ++x) {
            Uint32 p = 0;
            std::memcpy(&p, row + std::ptrdiff_t(x) * 4, sizeof(p));
            if ((p & mask) != mask) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void Texture::Deleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer& renderer, SDL_Surface& surface) {
    Handle handle(SDL_CreateTextureFromSurface(&renderer, &surface));
    if (!handle) {
        return nullptr;
    }
    const bool opaque = AllOpaque(surface);
    SDL_SetTextureBlendMode(handle.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    return std::make_unique<Texture>(std::move(handle), surface.w, surface.h, opaque);
}

Texture::Texture(Handle handle, int width, int height, bool opaque)
    : handle_(std::move(handle)), width_(width), height_(height), opaque_(opaque) {}

}  // namespace engine
