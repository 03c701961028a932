/*
 * Checks that a folder can be locked by one holder at a time, across processes as well as within
 * one. Forked children play the other game: they try to take or hold the lock and report through
 * an exit code or a pipe. The lock must follow a move and end with its holder, whether that goes
 * out of scope or is killed.
 */
#include "engine/platform/FolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
    const fs::path dir =
        fs::temp_directory_path() / ("lumbrith-lock-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    return dir;
}

// Whether a child process (another game) can take the folder's lock now; 1 yes, 0 refused, -1 error.
int AnotherProcessTakes(const fs::path& dir) {
    // The child leaves through _exit so that it runs none of the test program's exit handlers. Its
    // code 2 stands for a failure other than a held lock and becomes -1 below.
    const pid_t child = ::fork();
    if (child == 0) {
        auto lock = FolderLock::Take(dir);
        ::_exit(lock && lock->Held() ? 1 : (!lock && lock.error().heldByAnother ? 0 : 2));
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status) == 1 ? 1 : (WEXITSTATUS(status) == 0 ? 0 : -1);
}

TEST(FolderLock, OneGamePerFolderUntilTheHolderEnds) {
    const fs::path dir = FreshFolder();
    const fs::path other = FreshFolder();
    {
        auto first = FolderLock::Take(dir);
        ASSERT_TRUE(first) << first.error().reason;
        EXPECT_TRUE(first->Held());
        EXPECT_TRUE(fs::exists(dir / FolderLock::kFileName));

        auto second = FolderLock::Take(dir);  // a second open of the file: refused like another process
        ASSERT_FALSE(second);
        EXPECT_TRUE(second.error().heldByAnother);
        EXPECT_NE(second.error().reason.find(dir.string()), std::string::npos) << second.error().reason;
        EXPECT_EQ(AnotherProcessTakes(dir), 0);
        EXPECT_EQ(AnotherProcessTakes(other), 1) << "another folder is free";

        // From here moved owns the lock, and its destruction at the closing brace is what frees
        // the folder.
        FolderLock moved = std::move(*first);
        EXPECT_TRUE(moved.Held());
        EXPECT_EQ(AnotherProcessTakes(dir), 0) << "a moved lock is still held";
    }
    EXPECT_EQ(AnotherProcessTakes(dir), 1) << "the lock goes with its holder";
    auto again = FolderLock::Take(dir);
    EXPECT_TRUE(again && again->Held());
    fs::remove_all(dir);
    fs::remove_all(other);
}

TEST(FolderLock, AProcessThatDiesLeavesTheFolderFree) {
    const fs::path dir = FreshFolder();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto lock = FolderLock::Take(dir);
        const char byte = lock ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        ::pause();  // killed while it holds the lock
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child has tried the lock, so the checks below cannot run before it is held.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_FALSE(FolderLock::Take(dir));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // The waitpid above has returned, so the kernel has already closed the dead holder's files and
    // no retry is needed.
    auto lock = FolderLock::Take(dir);
    EXPECT_TRUE(lock && lock->Held()) << "the killed holder's lock is gone with it";
    ::close(ready[0]);
    ::close(ready[1]);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
