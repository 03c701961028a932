#pragma once

#include <filesystem>
#include <string>

#include <tl/expected.hpp>

namespace engine {

/// One game per data folder: an advisory lock on a small file in the folder, held for as long as this
/// object lives. The system drops it when the process dies, however it dies, so a killed run never
/// leaves the folder locked.
class FolderLock {
public:
    /// Name of the lock file inside the folder.
    static constexpr const char* kFileName = "lumbrith.lock";

    /// Why the lock was not taken.
    struct Refusal {
        /// True when another process holds the lock; false when the lock file itself failed.
        bool heldByAnother = false;
        std::string reason;
    };

    /// Takes the folder's lock without waiting. A folder where the lock file cannot be made (read-only)
    /// is locked through an existing lock file when there is one; otherwise the lock is an empty one
    /// (Held() false) and the reason is logged: such a folder takes no saves either.
    static tl::expected<FolderLock, Refusal> Take(const std::filesystem::path& dir);

    FolderLock(FolderLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// True while this process holds the folder's lock.
    bool Held() const { return fd >= 0; }

private:
    explicit FolderLock(int fd) : fd(fd) {}
    int fd = -1;
};

}  // namespace engine
