#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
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

    /// Why a write failed: the system's error number (0 when the system gave none) and a readable reason.
    struct WriteFailure {
        int error = 0;
        std::string reason;
    };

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
    /// ReplaceAtomically without its log line, for a writer that reports failures itself. Safe to call
    /// from another thread than the one using the folder's other operations.
    tl::expected<void, WriteFailure> Replace(std::string_view name, std::string_view bytes, bool flush);
    /// Removes the temporary files ReplaceAtomically leaves behind when a process dies mid-write (call it
    /// only while nothing writes to the folder). Returns how many were removed.
    int RemoveLeftovers();
    /// True for a name ReplaceAtomically gives its temporary files.
    static bool IsTempName(std::string_view file);
    /// Writes and removes a small temporary file for `name`: whether the folder takes new files now.
    tl::expected<void, WriteFailure> CheckWritable(std::string_view name);

    /// Checks that a name is a plain file name: not empty, no '/', '\\', "..", or NUL.
    static tl::expected<void, std::string> CheckName(std::string_view name);

    /// Test hook: the next ReplaceAtomically fails at this step (once), as a full disk or I/O error would.
    void FailNextReplaceAt(std::optional<ReplaceStep> step) {
        faults->nextStep = step ? static_cast<int>(*step) : -1;
    }
    /// Test hook: every write of a file fails with this system error (ENOSPC: a full disk) until cleared.
    void FailWritesWith(std::optional<int> error) { faults->everyWrite = error.value_or(0); }

private:
    explicit DataFolder(std::filesystem::path dir) : dir(std::move(dir)) {}
    tl::expected<std::filesystem::path, std::string> Resolve(std::string_view name) const;
    // Opens a new temporary file for `name` (a name no other writer holds) and gives its descriptor.
    tl::expected<int, WriteFailure> CreateTemp(std::string_view name, std::filesystem::path& temp) const;

    // Between a file's name and the rest of its temporary name.
    static constexpr const char* kTempInfix = ".tmp-";

    // Shared with a writer thread, and kept apart so the folder stays movable.
    struct Faults {
        std::atomic<int> nextStep{-1};
        std::atomic<int> everyWrite{0};
        std::atomic<bool> folderFlushWarned{false};
    };

    std::filesystem::path dir;
    std::unique_ptr<Faults> faults = std::make_unique<Faults>();
};

}  // namespace engine
