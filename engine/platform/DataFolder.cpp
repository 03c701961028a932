/*
 * Stores whole files by plain name in one folder, using POSIX calls and returning failures as
 * values. A name is checked before it is joined to the folder path, so a call that gets a bad name
 * stops before it touches the disk. Replace writes the bytes to a uniquely named temporary file
 * beside the target, then renames it into place; ReplaceAtomically adds logging to that path.
 * CheckWritable borrows the same temporary file creation as a probe, and RemoveLeftovers
 * recognises abandoned temporaries by the name pattern. Replace and CheckWritable also read the
 * shared atomic fault settings, which can force failures.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Takes the error number as an argument because later calls, such as a close or an unlink, can
// overwrite errno.
std::string ErrnoText(const std::string& what, const std::filesystem::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// Closes a POSIX descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    // A copy would close the same descriptor number twice, and the second close could hit an
    // unrelated file that had since been given that number.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    // Calling this directly lets a caller see a close error, which the destructor drops. Setting
    // fd to -1 makes a second call, including the destructor's, a no-op that returns 0.
    int Close() {
        int rc = 0;
        if (fd >= 0) {
            rc = ::close(fd);
        }
        fd = -1;
        return rc;
    }

private:
    int fd;
};

// Loops because write may accept only part of the data: with 10 bytes and a first write of 4, p
// moves on by 4 and 6 remain. On false, errno still holds the reason, so callers must read it
// before making another system call. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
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
    // O_TRUNC discards the old contents as soon as the open succeeds, so a later failure leaves a
    // short file behind. O_CLOEXEC keeps the descriptor out of programs this process starts.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
        return tl::unexpected(ErrnoText("cannot create", path, errno));
    }
    if (!WriteAll(fd.Get(), bytes)) {
        return tl::unexpected(ErrnoText("cannot write", path, errno));
    }
    // Closed by hand because some file systems report a delayed write error only at close.
    if (fd.Close() != 0) {
        return tl::unexpected(ErrnoText("cannot close", path, errno));
    }
    return {};
}

}  // namespace

tl::expected<DataFolder, std::string> DataFolder::OpenDefault() {
    // SDL allocates this string, so SDL_free must release it. The path built at the end copies the
    // text before that happens.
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
    // When creation failed, the short circuit skips is_directory, which would otherwise overwrite
    // ec and lose the creation error. A clear ec inside this branch therefore means the path
    // exists but is something else.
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
    // The system calls take C strings and would stop at the NUL, acting on a shorter name than the
    // one checked.
    if (name.find('\0') != std::string_view::npos) {
        return tl::unexpected(std::string("file name contains NUL"));
    }
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return tl::unexpected("file name has a path separator: " + std::string(name));
    }
    // Refuses ".." anywhere in the name, so "a..b" is rejected as well as "..". A lone "." would
    // name the folder itself.
    if (name.find("..") != std::string_view::npos || name == ".") {
        return tl::unexpected("file name may leave the folder: " + std::string(name));
    }
    return {};
}

// Turns a name into a path for the file operations and logs a rejection, so callers only pass the
// error on. Exists and CheckWritable call CheckName directly and so reject a bad name without a
// log line.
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
    // A directory can be opened read-only without error, so the type is checked on the open
    // descriptor. Asking the descriptor rather than the path guarantees that the file checked is
    // the file read.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return tl::unexpected("not a regular file: " + path->string());
    }
    std::string bytes;
    char buffer[64 * 1024];
    // Reads until end of file instead of relying on a size taken beforehand, so a file whose
    // length changes meanwhile is still read to its end. An empty file gives an empty string, not
    // an error.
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
    // ENOENT counts as success because the file is already absent, which is the state the caller
    // wants.
    if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
        std::string reason = ErrnoText("cannot delete", *path, errno);
        LogError("data folder: {}", reason);
        return tl::unexpected(reason);
    }
    return {};
}

bool DataFolder::Exists(std::string_view name) const {
    if (!CheckName(name)) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(dir / std::string(name), ec);
}

tl::expected<void, std::string> DataFolder::Rename(std::string_view from, std::string_view to) {
    // Both names are checked before anything is renamed, so a bad target name leaves the source
    // where it was.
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
    // Replace does the work and returns an error number with a reason; only the reason is passed
    // on here.
    auto replaced = Replace(name, bytes, flush);
    if (!replaced) {
        LogError("data folder: replacing {} failed, old file kept: {}", (dir / std::string(name)).string(),
                 replaced.error().reason);
        return tl::unexpected(replaced.error().reason);
    }
    return {};
}

// Returns an open descriptor that the caller must close, and sets temp to the path that the caller
// must rename or unlink. After a failure, temp holds the last path tried and no file was created
// there.
tl::expected<int, DataFolder::WriteFailure> DataFolder::CreateTemp(std::string_view name,
                                                                   std::filesystem::path& temp) const {
    // A random part besides the process id: a leftover of a killed run that reused this process id, or
    // of an earlier writer of this run, never blocks a new name.
    thread_local std::mt19937_64 names(
        std::uint64_t{std::random_device{}()} ^ (static_cast<std::uint64_t>(::getpid()) << 32) ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    int err = 0;
    // Only a name collision is worth another random name. Other errors, such as a missing folder
    // or a full disk, would recur, so they end the loop at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[40];
        // The longest result fits the buffer: 5 characters of infix, up to 11 for the process id,
        // a dash, 16 hex digits and the terminator make 34 of 40. IsTempName parses this layout,
        // so the two must change together.
        std::snprintf(suffix, sizeof suffix, "%s%d-%016llx", kTempInfix, static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(names()));
        temp = dir / (std::string(name) + suffix);
        // O_EXCL makes the open fail if the name exists, so two writers can never share one
        // temporary file.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return fd;
        }
        err = errno;
        if (err != EEXIST) {
            break;
        }
    }
    return tl::unexpected(WriteFailure{err, ErrnoText("cannot create", temp, err)});
}

// The temporary file lives in the same folder as the target because rename cannot cross file
// systems. Until the rename the target is untouched, so each earlier failure only has to remove
// the temporary file.
tl::expected<void, DataFolder::WriteFailure> DataFolder::Replace(std::string_view name,
                                                                 std::string_view bytes, bool flush) {
    auto target = Resolve(name);
    if (!target) {
        // Error number 0 marks a failure found by the name check rather than reported by the
        // system.
        return tl::unexpected(WriteFailure{0, target.error()});
    }
    std::filesystem::path temp;
    auto tempFd = CreateTemp(name, temp);
    if (!tempFd) {
        return tl::unexpected(tempFd.error());
    }
    // The exchange reads and disarms the step in one operation, so a single replacement takes it.
    // A call that fails before this point leaves it armed. The everyWrite value is only read and
    // stays in force.
    const int failAt = faults->nextStep.exchange(-1);
    const int failAll = faults->everyWrite.load();

    // Unlinking can change errno, so callers save the error number before calling this. It may run
    // while the descriptor is still open: POSIX lets an open file be unlinked, and Fd closes it
    // afterwards.
    auto fail = [&](int err, std::string reason) -> tl::expected<void, WriteFailure> {
        ::unlink(temp.c_str());
        return tl::unexpected(WriteFailure{err, std::move(reason)});
    };

    {
        // Takes ownership of the descriptor; the inner scope ensures it is closed before the
        // rename.
        Fd fd(*tempFd);
        if (failAt == static_cast<int>(ReplaceStep::WriteTemp)) {
            return fail(EIO, "cannot write " + temp.string() + ": injected failure");
        }
        if (failAll != 0) {
            return fail(failAll, ErrnoText("cannot write", temp, failAll));
        }
        if (!WriteAll(fd.Get(), bytes)) {
            const int err = errno;
            return fail(err, ErrnoText("cannot write", temp, err));
        }
        if (failAt == static_cast<int>(ReplaceStep::FlushTemp)) {
            return fail(EIO, "cannot flush " + temp.string() + ": injected failure");
        }
        // Must come before the rename. Otherwise the new name could reach the disk ahead of the
        // data, and a power cut could leave an empty or partial file under the real name.
        if (flush && ::fsync(fd.Get()) != 0) {
            const int err = errno;
            return fail(err, ErrnoText("cannot flush", temp, err));
        }
        if (fd.Close() != 0) {
            const int err = errno;
            return fail(err, ErrnoText("cannot close", temp, err));
        }
    }
    if (failAt == static_cast<int>(ReplaceStep::Rename)) {
        return fail(EIO, "cannot rename " + temp.string() + ": injected failure");
    }
    if (::rename(temp.c_str(), target->c_str()) != 0) {
        const int err = errno;
        return fail(err, ErrnoText("cannot rename", temp, err) + " -> " + target->string());
    }
    if (flush) {
        // The rename itself is only durable once the folder's entry is on disk. The new file is in place
        // whatever happens here; only its durability across a power cut is in doubt, which is said once.
        Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        // EINVAL is what fsync gives for a descriptor that does not support syncing, so it is
        // passed over. The exchange comes last in the condition, so the warning is used up only by
        // a failure that is really logged.
        if ((!folder.Valid() || ::fsync(folder.Get()) != 0) && errno != EINVAL &&
            !faults->folderFlushWarned.exchange(true)) {
            LogWarn("data folder: cannot flush folder {}: {}", dir.string(), std::strerror(errno));
        }
    }
    return {};
}

// Takes "save.json.tmp-812-00ab" apart as the name "save.json", the decimal id "812" and the hex
// part "00ab". RemoveLeftovers deletes what matches, so loosening the pattern would put ordinary
// files at risk.
bool DataFolder::IsTempName(std::string_view file) {
    // "<name>.tmp-<process id>-<random or counter>", as CreateTemp (and earlier builds) name them.
    const std::size_t infix = file.rfind(kTempInfix);
    // Position 0 would mean there is no file name before the infix.
    if (infix == std::string_view::npos || infix == 0) {
        return false;
    }
    const std::string_view rest = file.substr(infix + std::strlen(kTempInfix));
    const std::size_t dash = rest.find('-');
    // Both parts must be non-empty; all_of would accept an empty one.
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) {
        return false;
    }
    const auto digits = [](std::string_view part, bool hex) {
        return std::all_of(part.begin(), part.end(),
                           [hex](char c) { return (c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f'); });
    };
    return digits(rest.substr(0, dash), false) && digits(rest.substr(dash + 1), true);
}

int DataFolder::RemoveLeftovers() {
    int removed = 0;
    std::error_code ec;
    // The error_code overloads keep the walk from throwing. An error while opening or advancing
    // ends the loop, and the count so far is still returned.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept separate from ec so that a failed type query skips one entry instead of ending the
        // walk.
        std::error_code typeEc;
        if (!IsTempName(it->path().filename().string()) || !it->is_regular_file(typeEc)) {
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
        } else {
            LogWarn("data folder: cannot remove the leftover {}: {}", it->path().string(),
                    std::strerror(errno));
        }
    }
    return removed;
}

// Uses a temporary name, so an existing file called name is never opened or changed. Success
// describes this moment only; a later write can still fail.
tl::expected<void, DataFolder::WriteFailure> DataFolder::CheckWritable(std::string_view name) {
    if (auto ok = CheckName(name); !ok) {
        return tl::unexpected(WriteFailure{0, ok.error()});
    }
    std::filesystem::path temp;
    auto tempFd = CreateTemp(name, temp);
    if (!tempFd) {
        return tl::unexpected(tempFd.error());
    }
    Fd fd(*tempFd);
    // A few bytes, flushed: a full disk takes an empty file but not its first block.
    const int failAll = faults->everyWrite.load();
    int err = failAll;
    // With an injected error the real write is skipped. Otherwise errno is saved here, before the
    // close and unlink below can replace it.
    if (err == 0 && (!WriteAll(fd.Get(), "probe\n") || ::fsync(fd.Get()) != 0)) {
        err = errno;
    }
    fd.Close();
    ::unlink(temp.c_str());
    if (err != 0) {
        return tl::unexpected(WriteFailure{err, ErrnoText("cannot write", temp, err)});
    }
    return {};
}

}  // namespace engine
