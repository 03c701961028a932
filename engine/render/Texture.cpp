#include "engine/render/Texture.h"

#include <SDL2/SDL.h>

namespace engine {

void Texture::Deleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Renderer& renderer, SDL_Surface& surface) {
    Handle handle(SDL_CreateTextureFromSurface(&renderer, &surface));
    if (!handle) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(handle.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
    return std::make_unique<Texture>(std::move(handle), surface.w, surface.h);
}

Texture::Texture(Handle handle, int width, int height)
    : handle_(std::move(handle)), width_(width), height_(height) {}

}  // namespace engine
