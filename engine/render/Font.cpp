/*
 * Opens a font through SDL_ttf and ties the library's lifetime to the object. Each successful Load
 * holds one TTF_Init, which the destructor gives back.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>

namespace engine {

tl::expected<std::unique_ptr<Font>, std::string> Font::Load(const std::string& path, int pixelSize) {
    if (pixelSize <= 0) {
        return tl::unexpected("font " + path + ": size " + std::to_string(pixelSize) + " is not a size");
    }
    if (TTF_Init() != 0) {
        return tl::unexpected(std::string("font: text drawing did not start: ") + TTF_GetError());
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        // Build the message before TTF_Quit, while the error text still belongs to the failed
        // open.
        std::string reason = "font " + path + " not loaded: " + TTF_GetError();
        TTF_Quit();
        return tl::unexpected(std::move(reason));
    }
    return std::unique_ptr<Font>(new Font(font, path, pixelSize));
}

Font::Font(TTF_Font* font, std::string path, int pixelSize)
    : native(font), filePath(std::move(path)), sizeInPixels(pixelSize) {}

Font::~Font() {
    // The font must be closed first: the last TTF_Quit shuts the library down.
    TTF_CloseFont(native);
    TTF_Quit();  // paired with the TTF_Init in Load
}

int Font::LineHeight() const {
    return TTF_FontLineSkip(native);
}

}  // namespace engine
