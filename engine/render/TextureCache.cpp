/*
 * Maps picture paths to textures and picks which rasterised size of an SVG to hand out. Resolve
 * loads a path once and gives an index into entries; Get turns that id back into an entry, and
 * GetFromEntry returns a held size or has AddSize make one through Rasterise. Failures end at the
 * shared placeholder, so Get has no null result. Two counters steer the choice: useCounter orders
 * sizes for eviction, and an entry's own uses tells whether its size has settled.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool IsSvg(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".svg";
}

// Zero and negative sizes become 1, so a sprite shrunk to nothing still asks for a valid raster.
int ClampPixels(int pixels) {
    return std::clamp(pixels, 1, TextureCache::kMaxPixels);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer& sdlRenderer, bool keepPixels)
    : renderer(sdlRenderer), readable(keepPixels) {
    SurfacePtr box(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    if (box) {
        SDL_FillRect(box.get(), nullptr, SDL_MapRGBA(box->format, 255, 0, 255, 255));
        placeholder = Texture::FromSurface(renderer, *box, readable);
    }
    if (!placeholder) {
        // Without even this texture nothing can be drawn; keep a null-backed one so calls stay safe.
        placeholder = std::make_unique<Texture>(Texture::Handle(), 16, 16);
    }
}

TextureCache::~TextureCache() = default;

// For 100 the step grows 1, 2, 4, 8 and stops because 8 * 16 is more than 100, so 100 rounds up to
// 104. Below 16 the step stays 1 and the size is kept as it is.
int TextureCache::BucketSize(int pixels) {
    pixels = ClampPixels(pixels);
    // Steps of about an eighth of the size: at most 12.5 % more pixels than asked for.
    int step = 1;
    while (step * 16 <= pixels) {
        step *= 2;
    }
    return std::min((pixels + step - 1) / step * step, kMaxPixels);
}

TextureCache::Entry TextureCache::Load(const std::string& path) {
    const std::string file =
        root.empty() || std::filesystem::path(path).is_absolute() ? path : root + "/" + path;
    Entry entry;
    auto fail = [&](const std::string& reason) {
        LogWarn("render: sprite {} not loaded ({}); drawing a magenta box", path, reason);
        entry.missing = true;
        return std::move(entry);
    };
    auto read = ReadFileBytes(file);
    if (!read) {
        return fail("no such file");
    }
    std::vector<std::uint8_t> bytes = std::move(*read);
    if (bytes.empty()) {
        return fail("empty file");
    }
    if (IsSvg(path)) {
        // SDL_image leaks its parse result when a file holds no drawing; skip what is plainly not SVG.
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (text.find("<svg") == std::string_view::npos) {
            return fail("not an SVG file");
        }
        entry.vector = true;
        entry.svg = std::move(bytes);
        // Try it once now, so a broken file is reported when first asked for.
        auto probe = Rasterise(path, entry, 16, 16);
        if (!probe) {
            return fail(std::string("not a readable SVG: ") + IMG_GetError());
        }
        // Last use 0 makes the probe the first size to be evicted until it is drawn. lastRaster is
        // left alone, so the first look-up can still rasterise at the exact size.
        entry.sizes.push_back(Sized{16, 16, 0, std::move(probe)});
        return entry;
    }
    // The stream reads bytes in place, so the vector must outlive the decoding. The 1 passed to
    // IMG_Load_RW makes it close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SurfacePtr surface(rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr);
    if (!surface) {
        return fail(std::string("not a readable picture: ") + IMG_GetError());
    }
    auto texture = Texture::FromSurface(renderer, *surface, readable);
    if (!texture) {
        return fail(std::string("no texture: ") + SDL_GetError());
    }
    ++loads;
    entry.sizes.push_back(Sized{texture->Width(), texture->Height(), 0, std::move(texture)});
    return entry;
}

std::unique_ptr<Texture> TextureCache::Rasterise(const std::string& path, const Entry& entry, int width,
                                                 int height) {
    (void)path;
    SDL_RWops* rw = SDL_RWFromConstMem(entry.svg.data(), int(entry.svg.size()));
    if (rw == nullptr) {
        return nullptr;
    }
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        return nullptr;
    }
    if (surface->w > width || surface->h > height) {
        // SDL_image rounds some sizes up by a pixel and leaves that row and column empty; a picture one
        // pixel larger than asked would be copied one pixel past its rect.
        SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(
            0, std::min(width, surface->w), std::min(height, surface->h), 32, surface->format->format));
        if (exact) {
            // Without this the blit would blend into the empty surface and alter see-through
            // pixels instead of copying them.
            SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
            SDL_Rect part{0, 0, exact->w, exact->h};
            if (SDL_BlitSurface(surface.get(), &part, exact.get(), nullptr) == 0) {
                surface = std::move(exact);
            }
        }
    }
    ++loads;
    return Texture::FromSurface(renderer, *surface, readable);
}

TextureId TextureCache::Resolve(const std::string& path) {
    // A new path gets the next index, which is where emplace_back then puts its entry. A failed
    // load is stored too, so a missing file is not read again until Clear.
    auto [it, inserted] = byPath.try_emplace(path, std::uint32_t(entries.size()));
    if (inserted) {
        entries.emplace_back(path, Load(path));
    }
    return TextureId{it->second, epoch};
}

const Texture& TextureCache::Get(const std::string& path, int width, int height) {
    return Get(Resolve(path), width, height);
}

const Texture& TextureCache::Get(TextureId id, int width, int height) {
    if (!IsCurrent(id)) {
        return *placeholder;
    }
    auto& [path, entry] = entries[id.index];
    return GetFromEntry(path, entry, width, height);
}

const Texture& TextureCache::GetFromEntry(const std::string& path, Entry& entry, int width, int height) {
    if (entry.missing || (entry.sizes.empty() && !entry.vector)) {
        return *placeholder;
    }
    ++useCounter;
    if (!entry.vector) {
        entry.sizes.front().lastUse = useCounter;
        return *entry.sizes.front().texture;
    }
    ++entry.uses;
    const int exactW = ClampPixels(width);
    const int exactH = ClampPixels(height);
    for (Sized& s : entry.sizes) {
        if (s.width == exactW && s.height == exactH) {
            s.lastUse = useCounter;
            return *s.texture;
        }
    }
    // A fresh entry has lastRaster -60, so its first look-up (1 + 60 = 61) may rasterise the exact
    // size. After a raster at use 1, a new size at use 2 goes to the buckets; exact sizes return
    // from use 61 if nothing was rasterised in between.
    if (entry.uses - entry.lastRaster >= kSettleUses) {
        return AddSize(path, entry, exactW, exactH);
    }
    const int w = BucketSize(width);
    const int h = BucketSize(height);
    // Changing size: a bucket, or a larger size up to twice as big (shrinking looks fine), so a sprite
    // scaled down by a tween reuses what it has.
    Sized* best = nullptr;
    for (Sized& s : entry.sizes) {
        if (s.width == w && s.height == h) {
            best = &s;
            break;
        }
        // Asked for 50, the bucket is 52, so a held size from 50 to 104 a side will do, and the
        // smallest area wins. A match with the bucket itself ends the search at once.
        if (s.width >= exactW && s.height >= exactH && s.width <= 2 * w && s.height <= 2 * h &&
            (best == nullptr || s.width * s.height < best->width * best->height)) {
            best = &s;
        }
    }
    if (best != nullptr) {
        best->lastUse = useCounter;
        return *best->texture;
    }
    return AddSize(path, entry, w, h);
}

const Texture& TextureCache::AddSize(const std::string& path, Entry& entry, int w, int h) {
    if (entry.sizes.size() >= kSizesPerFile) {
        entry.sizes.erase(
            std::min_element(entry.sizes.begin(), entry.sizes.end(),
                             [](const Sized& a, const Sized& b) { return a.lastUse < b.lastUse; }));
    }
    entry.lastRaster = entry.uses;
    auto texture = Rasterise(path, entry, w, h);
    if (!texture) {
        LogWarn("render: sprite {} cannot be drawn at {}x{}; drawing a magenta box", path, w, h);
        // One failed size retires the whole file: later look-ups draw the placeholder until Clear,
        // and dropping the sizes ends references handed out earlier.
        entry.missing = true;
        entry.sizes.clear();
        entry.svg.clear();
        return *placeholder;
    }
    // Filed under the size asked for, not the texture's own, so the same request matches again
    // even if the picture came out smaller.
    entry.sizes.push_back(Sized{w, h, useCounter, std::move(texture)});
    return *entry.sizes.back().texture;
}

bool TextureCache::IsMissing(const std::string& path) const {
    // Looks without loading, so a path not yet resolved gives false.
    auto it = byPath.find(path);
    return it != byPath.end() && entries[it->second].second.missing;
}

void TextureCache::Clear() {
    entries.clear();
    byPath.clear();
    // Indices start again from 0, so without a new epoch an old id could name a different file.
    // The placeholder is kept.
    ++epoch;
}

int TextureCache::TextureCount() const {
    int count = 0;
    for (const auto& [path, entry] : entries) {
        count += int(entry.sizes.size());
    }
    return count;
}

}  // namespace engine
