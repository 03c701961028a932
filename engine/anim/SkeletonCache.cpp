/*
 * Loads skeleton files on first request and keeps the outcome, good or bad, under the normalised
 * file name. Get hands out a plain pointer into an entry, which stays put because the data sits
 * behind a unique_ptr and entries are not removed here.
 */
#include "engine/anim/SkeletonCache.h"

#include "engine/core/Log.h"

namespace engine {

SkeletonCache& SkeletonCache::Shared() {
    static SkeletonCache cache = [] {
        SkeletonCache c;
        c.SetRoot(LUMBRITH_CONTENT_DIR);
        return c;
    }();
    return cache;
}

tl::expected<const SkeletonData*, std::string> SkeletonCache::Get(std::string_view path) {
    // Keyed by the whole file name: a new root reads its own files, and data already handed out stays.
    const std::filesystem::path file =
        (std::filesystem::path(path).is_absolute() ? std::filesystem::path(path) : root / path)
            .lexically_normal();
    // "skeletons/a/../hero.json" and "skeletons/hero.json" end up as the same key.
    const std::string key = file.string();
    auto it = entries.find(key);
    if (it == entries.end()) {
        auto loaded = SkeletonData::LoadFile(file);
        tl::expected<std::unique_ptr<SkeletonData>, std::string> entry =
            loaded ? tl::expected<std::unique_ptr<SkeletonData>, std::string>(
                         std::make_unique<SkeletonData>(std::move(*loaded)))
                   : tl::unexpected(loaded.error());
        // LoadFile named the data after the full file name; messages should show the path that was
        // asked for.
        if (entry) {
            (*entry)->source = std::string(path);
        } else {
            LogError("anim: {}", entry.error());
        }
        it = entries.emplace(key, std::move(entry)).first;
    }
    if (!it->second) {
        return tl::unexpected(it->second.error());
    }
    return it->second->get();
}

}  // namespace engine
