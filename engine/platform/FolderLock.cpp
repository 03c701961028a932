#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

tl::expected<FolderLock, FolderLock::Refusal> FolderLock::Take(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        // A lock needs no write access to its file: a read-only folder still keeps two games apart
        // when it has a lock file from before.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        LogWarn("data folder {}: no lock file ({}); a second game on this folder would not be stopped",
                dir.string(), std::strerror(errno));
        return FolderLock(-1);
    }
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return FolderLock(fd);
        }
        if (errno == EINTR) {
            continue;
        }
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return tl::unexpected(
                Refusal{true, "another Lumbrith is already playing from the data folder " + dir.string()});
        }
        return tl::unexpected(
            Refusal{false, "cannot lock the data folder " + dir.string() + ": " + std::strerror(err)});
    }
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd >= 0) {
        ::close(fd);  // closing the last descriptor drops the lock
    }
}

}  // namespace engine
