#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine {

/// A file known to the cache, so drawing code can skip the look-up by name each frame.
struct TextureId {
    std::uint32_t index = 0;
    std::uint32_t epoch = 0;  ///< 0 never names a file; Clear makes older ids stale
    constexpr bool operator==(const TextureId&) const = default;
};

/// Sprites by file: SVG rasterised at exactly the pixel size it is drawn at, so it is copied one to one;
/// while a file keeps being asked for new sizes (a resize or a scale tween) the sizes are rounded up
/// into a few buckets instead, so it is not rasterised every frame. PNG loaded once. A file that
/// is missing or broken is logged once and drawn as a magenta box.
class TextureCache {
public:
    /// A cache for textures of this SDL renderer; `keepPixels` keeps their pixels reachable (software only).
    explicit TextureCache(SDL_Renderer& sdlRenderer, bool keepPixels = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Folder that relative paths are taken from (the content folder); empty for the working folder.
    void SetRoot(std::string folder) { root = std::move(folder); }
    /// The picture at `path` for drawing at about width x height pixels (PNG ignores the size).
    /// Hazard: the reference stays valid only until the next Get or Clear.
    const Texture& Get(const std::string& path, int width, int height);
    /// The id of the file at `path` (loading it the first time).
    TextureId Resolve(const std::string& path);
    /// True while `id` names a file of this cache (Clear ends that).
    bool IsCurrent(TextureId id) const { return id.epoch == epoch && id.index < entries.size(); }
    /// Get by id; a stale id draws the placeholder.
    const Texture& Get(TextureId id, int width, int height);
    /// True if `path` could not be loaded (it is drawn as the placeholder).
    bool IsMissing(const std::string& path) const;
    /// The magenta box drawn for missing pictures.
    const Texture& Placeholder() const { return *placeholder; }
    /// Forgets every texture (they are loaded again when next asked for).
    void Clear();
    /// Textures held now (every size of every file).
    int TextureCount() const;
    /// Rasterisations done so far; tests check that the buckets spare work.
    std::int64_t LoadCount() const { return loads; }

    /// The pixel size an SVG is rasterised at when `pixels` are asked for (never smaller).
    static int BucketSize(int pixels);
    /// Sizes kept per SVG file; the least recently used one goes first.
    static constexpr std::size_t kSizesPerFile = 4;
    /// Largest rasterisation, in pixels per side.
    static constexpr int kMaxPixels = 4096;
    /// A file rasterised within this many of its own look-ups counts as changing size: buckets for now.
    static constexpr std::int64_t kSettleUses = 60;

private:
    struct Sized {
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
        std::unique_ptr<Texture> texture;
    };
    struct Entry {
        bool missing = false;
        bool vector = false;
        std::vector<std::uint8_t> svg;           ///< kept so new sizes need no file read
        std::vector<Sized> sizes;                ///< PNG: one, of its own size
        std::int64_t uses = 0;                   ///< look-ups of this file
        std::int64_t lastRaster = -kSettleUses;  ///< `uses` when a size was last rasterised
    };

    Entry Load(const std::string& path);
    const Texture& GetFromEntry(const std::string& path, Entry& entry, int width, int height);
    const Texture& AddSize(const std::string& path, Entry& entry, int width, int height);
    std::unique_ptr<Texture> Rasterise(const std::string& path, const Entry& entry, int width, int height);

    SDL_Renderer& renderer;
    bool readable = false;
    std::string root;
    std::unordered_map<std::string, std::uint32_t> byPath;
    std::vector<std::pair<std::string, Entry>> entries;
    std::uint32_t epoch = 1;
    std::unique_ptr<Texture> placeholder;
    std::uint64_t useCounter = 0;
    std::int64_t loads = 0;
};

}  // namespace engine
