#pragma once

#include <memory>
#include <string>

#include <tl/expected.hpp>

// SDL_ttf's own tag, declared here so engine headers stay free of SDL.
using TTF_Font = struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the library's name, not ours

namespace engine {

/// One font face at one pixel size.
class Font {
public:
    /// Opens the font file at `pixelSize` (TrueType, OpenType or a collection's first face).
    static tl::expected<std::unique_ptr<Font>, std::string> Load(const std::string& path, int pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The file it was loaded from.
    const std::string& Path() const { return filePath; }
    /// The size asked for, in pixels.
    int PixelSize() const { return sizeInPixels; }
    /// Height of one line in pixels.
    int LineHeight() const;
    /// The SDL_ttf font, for the text drawing code.
    TTF_Font* Native() const { return native; }

private:
    Font(TTF_Font* font, std::string path, int pixelSize);

    TTF_Font* native;
    std::string filePath;
    int sizeInPixels;
};

}  // namespace engine
