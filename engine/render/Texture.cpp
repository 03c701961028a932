/*
 * Turns an SDL surface into a texture that carries its size, whether it needs blending and, if
 * asked for and possible, a view of its own pixels. FromSurface tries the readable route first and
 * falls back to a plain SDL texture, so a result without a pixel view is normal. The view points
 * into memory owned by the SDL texture and must not outlive it. Refill later rewrites those pixels
 * in place and keeps the opacity flag and SDL's blend mode in step.
 */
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
    // Without an alpha mask only a palette can hold see-through colours. One such entry is enough
    // for false, even if no pixel uses it.
    if (format.Amask == 0) {
        return format.palette == nullptr || format.palette->ncolors == 0
                   ? true
                   : std::all_of(format.palette->colors, format.palette->colors + format.palette->ncolors,
                                 [](const SDL_Color& c) { return c.a == 255; });
    }
    // Other layouts with alpha are not examined. Answering false costs only a blend, while a wrong
    // true would draw see-through pixels as solid.
    if (format.BytesPerPixel != 4 || surface.pixels == nullptr) {
        return false;
    }
    const Uint32 mask = format.Amask;
    for (int y = 0; y < surface.h; ++y) {
        // Rows are stepped by the pitch in bytes, since a row may be padded beyond w * 4.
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

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

std::unique_ptr<Texture> Texture::Readable(SDL_Renderer& renderer, SDL_Surface& surface) {
    // A streaming texture of the software renderer is a plain surface whose pixels stay put for the
    // texture's life, so locking it once gives our blitters the same pixels SDL would read.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> converted;
    SDL_Surface* argb = &surface;
    // SVG rasterisations come as ABGR8888; kept so, SDL's own copies of them stay as they were.
    const Uint32 format = surface.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            return nullptr;
        }
        argb = converted.get();
    }
    Handle native(
        SDL_CreateTexture(&renderer, argb->format->format, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h));
    if (!native || SDL_UpdateTexture(native.get(), nullptr, argb->pixels, argb->pitch) != 0) {
        return nullptr;
    }
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(native.get(), nullptr, &locked, &pitch) != 0) {
        return nullptr;
    }
    SDL_UnlockTexture(native.get());
    const bool allOpaque = AllOpaque(*argb);
    SDL_SetTextureBlendMode(native.get(), allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native.get(), SDL_ScaleModeLinear);
    auto texture = std::make_unique<Texture>(std::move(native), argb->w, argb->h, allOpaque);
    // SDL gives the pitch in bytes and the view counts 4-byte pixels, so 400 becomes 100. The last
    // field marks pixels whose red and blue are swapped.
    texture->pixels = PixelView{static_cast<const std::uint32_t*>(locked), argb->w, argb->h, pitch / 4,
                                argb->format->format == SDL_PIXELFORMAT_ABGR8888};
    return texture;
}

void Texture::Deleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer& renderer, SDL_Surface& surface, bool readable) {
    if (readable) {
        if (auto texture = Readable(renderer, surface)) {
            return texture;
        }
    }
    Handle native(SDL_CreateTextureFromSurface(&renderer, &surface));
    if (!native) {
        return nullptr;
    }
    const bool allOpaque = AllOpaque(surface);
    SDL_SetTextureBlendMode(native.get(), allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native.get(), SDL_ScaleModeLinear);
    return std::make_unique<Texture>(std::move(native), surface.w, surface.h, allOpaque);
}

bool Texture::Refill(const std::uint32_t* argbPixels, int pitch, bool allOpaque) {
    // The incoming pixels are ARGB, so a texture kept as ABGR is turned down: its red and blue
    // would swap. The null rect means the whole texture, so argbPixels must cover all its rows.
    if (pixels.pixels == nullptr || pixels.bgr ||
        SDL_UpdateTexture(handle.get(), nullptr, argbPixels, pitch * int(sizeof(std::uint32_t))) != 0) {
        return false;
    }
    // Reached only after the upload worked, so a failed refill leaves the flag and blend mode as
    // they were.
    if (allOpaque != opaque) {
        opaque = allOpaque;
        SDL_SetTextureBlendMode(handle.get(), allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    return true;
}

Texture::Texture(Handle native, int pixelWidth, int pixelHeight, bool allOpaque)
    : handle(std::move(native)), width(pixelWidth), height(pixelHeight), opaque(allOpaque) {}

}  // namespace engine
