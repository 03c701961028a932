#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace engine {

/// The game's private data folder: whole-file storage by plain file name (no sub-folders).
/// Every operation returns its failure as a value with a readable reason; nothing throws.
class DataFolder {
public:
    /// Steps of ReplaceAtomically at which a test can make it fail.
    enum class ReplaceStep { WriteTemp, FlushTemp, Rename };

    /// Opens SDL's private folder for the game (org "Lumbrith", app "Lumbrith"), creating it if missing.
    static tl::expected<DataFolder, std::string> OpenDefault();
    /// Opens an explicit folder (the --data-dir option), creating it and its parents if missing.
    static tl::expected<DataFolder, std::string> Open(const std::filesystem::path& dir);

    /// The folder's path.
    const std::filesystem::path& Path() const { return dir; }

    /// Whole contents of a file, or why it could not be read (missing, unreadable, bad name).
    tl::expected<std::string, std::string> Read(std::string_view name) const;
    /// Writes a whole file in place (truncating it). Prefer ReplaceAtomically for anything precious.
    tl::expected<void, std::string> Write(std::string_view name, std::string_view bytes);
    /// Deletes a file; deleting a file that does not exist succeeds.
    tl::expected<void, std::string> Delete(std::string_view name);
    /// True when a regular file of this name exists (false for bad names).
    bool Exists(std::string_view name) const;
    /// Renames a file within the folder, replacing any file already named `to`.
    tl::expected<void, std::string> Rename(std::string_view from, std::string_view to);
    /// Writes a temporary file, flushes it (when `flush`), renames it over `name` and flushes the folder:
    /// after a crash the file holds either the old bytes or the new ones. On failure the old file is
    /// untouched and the temporary file removed.
    tl::expected<void, std::string> ReplaceAtomically(std::string_view name, std::string_view bytes,
                                                      bool flush = true);

    /// Checks that a name is a plain file name: not empty, no '/', '\\', "..", or NUL.
    static tl::expected<void, std::string> CheckName(std::string_view name);

    /// Test hook: the next ReplaceAtomically fails at this step (once), as a full disk or I/O error would.
    void FailNextReplaceAt(std::optional<ReplaceStep> step) { injectedFailure = step; }

private:
    explicit DataFolder(std::filesystem::path dir) : dir(std::move(dir)) {}
    tl::expected<std::filesystem::path, std::string> Resolve(std::string_view name) const;

    std::filesystem::path dir;
    std::optional<ReplaceStep> injectedFailure;
    std::uint64_t tempCounter = 0;
};

}  // namespace engine
