#pragma once

#include <memory>

#include "engine/render/PixelBlend.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// A picture held by the renderer, with its size in pixels.
class Texture {
public:
    struct Deleter {
        void operator()(SDL_Texture* texture) const;
    };
    using Handle = std::unique_ptr<SDL_Texture, Deleter>;

    /// Takes ownership of an SDL texture of the given pixel size; `allOpaque` when no pixel lets
    /// anything through.
    Texture(Handle native, int pixelWidth, int pixelHeight, bool allOpaque = false);

    /// A texture of `renderer` with the surface's pixels, smoothly scaled; null when SDL refuses. With
    /// `readable` (software renderers only) the pixels stay reachable through Pixels() for our own blits.
    static std::unique_ptr<Texture> FromSurface(SDL_Renderer& renderer, SDL_Surface& surface,
                                                bool readable = false);

    /// Width in pixels.
    int Width() const { return width; }
    /// Height in pixels.
    int Height() const { return height; }
    /// True when every pixel is fully opaque, so it can be copied without blending.
    bool Opaque() const { return opaque; }
    /// The SDL texture, for the renderer's own drawing code.
    SDL_Texture* Native() const { return handle.get(); }
    /// Replaces every pixel of a readable texture with ARGB8888 `argbPixels` of its size (rows
    /// `pitch` pixels apart); false when it is not readable or SDL refuses.
    bool Refill(const std::uint32_t* argbPixels, int pitch, bool allOpaque);
    /// The pixels (ARGB8888, or ABGR8888 as SVG comes) when made readable; empty otherwise.
    const PixelView& Pixels() const { return pixels; }

private:
    static std::unique_ptr<Texture> Readable(SDL_Renderer& renderer, SDL_Surface& surface);

    Handle handle;
    int width;
    int height;
    bool opaque;
    PixelView pixels{};
};

}  // namespace engine
