#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "engine/anim/SkeletonData.h"

namespace engine {

/// Skeleton files by content path ("skeletons/hero.json"), each read once. Data stays loaded for the
/// life of the cache (also when the root changes), so components may keep plain pointers to it; a file
/// that fails is remembered with its error (logged once, not read again).
class SkeletonCache {
public:
    /// The cache the components use; its root starts at the game's content folder.
    static SkeletonCache& Shared();

    /// Folder relative paths are read from.
    void SetRoot(std::filesystem::path folder) { root = std::move(folder); }
    /// Folder relative paths are read from.
    const std::filesystem::path& Root() const { return root; }
    /// The skeleton at a content path (loaded the first time), or the reason it cannot be had.
    tl::expected<const SkeletonData*, std::string> Get(std::string_view path);
    /// Files read so far (successful or not).
    int Count() const { return static_cast<int>(entries.size()); }

private:
    std::filesystem::path root;
    std::map<std::string, tl::expected<std::unique_ptr<SkeletonData>, std::string>, std::less<>> entries;
};

}  // namespace engine
