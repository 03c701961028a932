/*
 * Keeps whole files by plain name inside one folder, using POSIX calls for the file work. Open and
 * OpenDefault make sure the folder exists before handing out a DataFolder. Read, Write, Delete,
 * Rename and ReplaceAtomically first turn names into paths through Resolve and stop there if
 * CheckName refuses one. Write truncates the target directly, while ReplaceAtomically fills a
 * temporary file beside it and renames that over the target.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string ErrnoText(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// Closes a POSIX descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    int Close() {
        int rc = 0;
        if (fd >= 0) {
            rc = ::close(fd);
        }
        // Cleared even when close failed, so the destructor can't close a number that a later open
        // may have been given.
        fd = -1;
        return rc;
    }

private:
    int fd;
};

// write may take fewer bytes than asked: with 10 bytes and a first write of 6, p moves on by 6 and
// left becomes 4. Empty input makes no call and succeeds. On false, errno still holds the cause
// for the caller's message.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

tl::expected<void, std::string> WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_TRUNC empties an existing file as soon as the open succeeds, so a failure further down
    // leaves it empty or partly written.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
        return tl::unexpected(ErrnoText("cannot create", path, errno));
    }
    if (!WriteAll(fd.Get(), bytes)) {
        return tl::unexpected(ErrnoText("cannot write", path, errno));
    }
    // Some file systems report a failed write only at close, so the result is checked here instead
    // of being left to the destructor.
    if (fd.Close() != 0) {
        return tl::unexpected(ErrnoText("cannot close", path, errno));
    }
    return {};
}

}  // namespace

tl::expected<DataFolder, std::string> DataFolder::OpenDefault() {
    std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("Lumbrith", "Lumbrith"), &SDL_free);
    if (!pref) {
        std::string reason = std::string("no private data folder: ") + SDL_GetError();
        LogError("{}", reason);
        return tl::unexpected(reason);
    }
    return Open(std::filesystem::path(pref.get()));
}

tl::expected<DataFolder, std::string> DataFolder::Open(const std::filesystem::path& dir) {
    if (dir.empty()) {
        return tl::unexpected(std::string("data folder path is empty"));
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        std::string reason = "cannot use data folder " + dir.string() + ": " +
                             (ec ? ec.message() : std::string("not a directory"));
        LogError("{}", reason);
        return tl::unexpected(reason);
    }
    return DataFolder(dir);
}

tl::expected<void, std::string> DataFolder::CheckName(std::string_view name) {
    if (name.empty()) {
        return tl::unexpected(std::string("empty file name"));
    }
    // c_str() ends at the first NUL, so such a name would reach the system calls cut short and
    // stand for another file.
    if (name.find('\0') != std::string_view::npos) {
        return tl::unexpected(std::string("file name contains NUL"));
    }
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return tl::unexpected("file name has a path separator: " + std::string(name));
    }
    // Two dots in a row are refused even inside a longer name such as "a..b"; a lone "." would
    // mean the folder itself.
    if (name.find("..") != std::string_view::npos || name == ".") {
        return tl::unexpected("file name may leave the folder: " + std::string(name));
    }
    return {};
}

tl::expected<std::filesystem::path, std::string> DataFolder::Resolve(std::string_view name) const {
    if (auto ok = CheckName(name); !ok) {
        LogError("data folder: rejected file name: {}", ok.error());
        return tl::unexpected(ok.error());
    }
    return dir / std::string(name);
}

tl::expected<std::string, std::string> DataFolder::Read(std::string_view name) const {
    auto path = Resolve(name);
    if (!path) {
        return tl::unexpected(path.error());
    }
    Fd fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        return tl::unexpected(ErrnoText("cannot open", *path, errno));
    }
    struct stat st {};
    // A folder can be opened read-only too, so the kind is checked. Asking the open descriptor
    // rather than the path makes the answer about the very file being read.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return tl::unexpected("not a regular file: " + path->string());
    }
    std::string bytes;
    char buffer[64 * 1024];
    // Reads until read gives 0 at the end of the file, without relying on the size from fstat. An
    // empty file gives an empty string, not an error.
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return tl::unexpected(ErrnoText("cannot read", *path, errno));
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

tl::expected<void, std::string> DataFolder::Write(std::string_view name, std::string_view bytes) {
    auto path = Resolve(name);
    if (!path) {
        return tl::unexpected(path.error());
    }
    auto written = WriteFile(*path, bytes);
    if (!written) {
        LogError("data folder: {}", written.error());
    }
    return written;
}

tl::expected<void, std::string> DataFolder::Delete(std::string_view name) {
    auto path = Resolve(name);
    if (!path) {
        return tl::unexpected(path.error());
    }
    if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
        std::string reason = ErrnoText("cannot delete", *path, errno);
        LogError("data folder: {}", reason);
        return tl::unexpected(reason);
    }
    return {};
}

// Uses CheckName directly, so asking about a bad name isn't logged as it would be through Resolve.
// With ec, a failed lookup gives false instead of an exception.
bool DataFolder::Exists(std::string_view name) const {
    if (!CheckName(name)) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / std::string(name), ec);
}

tl::expected<void, std::string> DataFolder::Rename(std::string_view from, std::string_view to) {
    auto source = Resolve(from);
    if (!source) {
        return tl::unexpected(source.error());
    }
    auto target = Resolve(to);
    if (!target) {
        return tl::unexpected(target.error());
    }
    if (::rename(source->c_str(), target->c_str()) != 0) {
        std::string reason = ErrnoText("cannot rename", *source, errno) + " -> " + target->string();
        LogError("data folder: {}", reason);
        return tl::unexpected(reason);
    }
    return {};
}

tl::expected<void, std::string> DataFolder::ReplaceAtomically(std::string_view name, std::string_view bytes,
                                                              bool flush) {
    auto target = Resolve(name);
    if (!target) {
        return tl::unexpected(target.error());
    }
    // Unique per process and call, so two writers never share a temporary file; a leftover of a crashed
    // run that happens to have the same name is stepped over, not removed (it is not ours).
    std::filesystem::path temp;
    int tempFd = -1;
    for (int attempt = 0; attempt < 8 && tempFd < 0; ++attempt) {
        // For name "save", process 41 and counter 3 this gives "save.tmp-41-3". The counter grows
        // on each attempt, so a retry tries a new name.
        temp = dir / (std::string(name) + ".tmp-" + std::to_string(::getpid()) + "-" +
                      std::to_string(++tempCounter));
        // O_EXCL makes the open fail with EEXIST if the file exists; other errors end the loop,
        // with errno kept for the message.
        tempFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (tempFd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (tempFd < 0) {
        std::string reason = ErrnoText("cannot create", temp, errno);
        LogError("data folder: replacing {} failed, old file kept: {}", target->string(), reason);
        return tl::unexpected(reason);
    }
    // Taken and cleared together so the hook fires once; a call that stopped before this point
    // leaves it set for the next one.
    const std::optional<ReplaceStep> failAt = injectedFailure;
    injectedFailure.reset();

    // Callers build the reason before this runs, so unlink can't disturb the errno it came from.
    // Fd may still hold the file open, which POSIX allows.
    auto fail = [&](std::string reason) -> tl::expected<void, std::string> {
        ::unlink(temp.c_str());
        LogError("data folder: replacing {} failed, old file kept: {}", target->string(), reason);
        return tl::unexpected(std::move(reason));
    };

    {
        Fd fd(tempFd);
        if (failAt == ReplaceStep::WriteTemp) {
            return fail("cannot write " + temp.string() + ": injected failure");
        }
        if (!WriteAll(fd.Get(), bytes)) {
            return fail(ErrnoText("cannot write", temp, errno));
        }
        if (failAt == ReplaceStep::FlushTemp) {
            return fail("cannot flush " + temp.string() + ": injected failure");
        }
        // The bytes must be on disk before the rename, or a crash could leave the target's name on
        // a file with missing data. With flush false that protection is given up.
        if (flush && ::fsync(fd.Get()) != 0) {
            return fail(ErrnoText("cannot flush", temp, errno));
        }
        if (fd.Close() != 0) {
            return fail(ErrnoText("cannot close", temp, errno));
        }
    }
    if (failAt == ReplaceStep::Rename) {
        return fail("cannot rename " + temp.string() + ": injected failure");
    }
    // Temporary and target share a folder, so the rename replaces the old file in one step and a
    // reader sees one or the other whole.
    if (::rename(temp.c_str(), target->c_str()) != 0) {
        return fail(ErrnoText("cannot rename", temp, errno) + " -> " + target->string());
    }
    if (flush) {
        // The rename itself is only durable once the folder's entry is on disk.
        Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.Valid() || ::fsync(folder.Get()) != 0) {
            // The new file is in place; only its durability across a power cut is in doubt.
            LogWarn("data folder: cannot flush folder {}: {}", dir.string(), std::strerror(errno));
        }
    }
    return {};
}

}  // namespace engine
