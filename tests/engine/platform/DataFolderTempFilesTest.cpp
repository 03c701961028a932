/*
 * Exercises how DataFolder replaces a file in one piece by way of temporary files, in a real
 * folder made anew for each test. Files are planted through Write and replaced through
 * ReplaceAtomically or Replace, and the folder listing is then compared, since a stray temporary
 * file is as much a failure as wrong contents. Disk errors are injected with FailWritesWith, which
 * stays in force until it is cleared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The temporary files of an atomic replace: names that never collide, leftovers of a killed run that
// the next start removes, and the failures a full or read-only disk gives.
class DataFolderTempFiles : public ::testing::Test {
protected:
    // The random number and the test's name keep runs out of each other's folders. When opening
    // fails, the fatal assertion makes the framework skip the test body, so no test dereferences
    // an empty folder.
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("lumbrith-tempfiles-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        auto opened = DataFolder::Open(root);
        ASSERT_TRUE(opened) << opened.error();
        folder.emplace(std::move(*opened));
    }
    // Runs after a failed test as well. The error_code form does not throw on a filesystem error,
    // and a folder the test has already deleted is no problem for it.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Directory iteration has no fixed order, so the names are sorted to make the lists
    // comparable.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder->Path())) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    // Optional because it can only be opened once SetUp has chosen root.
    std::optional<DataFolder> folder;
};

TEST_F(DataFolderTempFiles, LeftoversOfThisProcessIdNeverBlockASave) {
    // A killed run that had this process id, or an earlier writer of this run, left these behind.
    const std::string pid = std::to_string(::getpid());
    // Occupies the names for this process id with the counters 1 to 40, so a writer that simply
    // counted up from 1 would collide at once.
    for (int n = 1; n <= 40; ++n) {
        ASSERT_TRUE(folder->Write("save.tmp-" + pid + "-" + std::to_string(n), "half a save"));
    }
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(folder->ReplaceAtomically("save", "whole save " + std::to_string(round)));
    }
    // The last of the three rounds wins. The 40 planted files and the save make 41 entries, so the
    // replaces neither used up a planted name nor left one of their own.
    EXPECT_EQ(folder->Read("save").value(), "whole save 2");
    EXPECT_EQ(Entries().size(), 41u) << "the leftovers are left for the next start, nothing else is added";
}

TEST_F(DataFolderTempFiles, TheNextStartRemovesEveryLeftoverAndNothingElse) {
    struct Case {
        const char* name;
        bool leftover;
    };
    const Case cases[] = {
        {"R2FtZURhdGE=.tmp-4211-1", true},                   // the counter names of earlier builds
        {"R2FtZURhdGE=.tmp-4211-9f86d081884c7d65", true},    // the random names
        {"players.json.tmp-77-3", true},                     // another file of the folder, same way written
        {"R2FtZURhdGE=", false},                             // the save itself
        {"R2FtZURhdGE=.unreadable-20260304-050607", false},  // a damaged save kept aside
        {"R2FtZURhdGE=.tmp-", false},
        {"R2FtZURhdGE=.tmp-12", false},
        {"R2FtZURhdGE=.tmp-x-1", false},
        {"R2FtZURhdGE=.tmp-12-XYZ", false},
        {".tmp-12-1", false},
        {"lumbrith.lock", false},
    };
    std::vector<std::string> kept;
    int leftovers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is judged twice: by IsTempName alone, and then as a real file when the folder
        // is swept below.
        EXPECT_EQ(DataFolder::IsTempName(c.name), c.leftover);
        ASSERT_TRUE(folder->Write(c.name, "bytes"));
        if (c.leftover) {
            ++leftovers;
        } else {
            kept.emplace_back(c.name);
        }
    }
    // The name has the form of a leftover, so the sweep must look at the kind of entry and not
    // only at its name.
    fs::create_directory(folder->Path() / "R2FtZURhdGE=.tmp-1-2");  // not a file: not ours to remove
    kept.emplace_back("R2FtZURhdGE=.tmp-1-2");
    std::sort(kept.begin(), kept.end());

    EXPECT_EQ(folder->RemoveLeftovers(), leftovers);
    EXPECT_EQ(Entries(), kept);
    // A second sweep finds nothing more, and does not count the directory it left standing.
    EXPECT_EQ(folder->RemoveLeftovers(), 0);
}

TEST_F(DataFolderTempFiles, AFailingDiskFailsEveryWriteWithItsErrorAndKeepsTheOldFile) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {{ENOSPC, "No space left on device"}, {EROFS, "Read-only file system"}, {EIO, ""}};
    ASSERT_TRUE(folder->ReplaceAtomically("save", "the good save"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        folder->FailWritesWith(c.error);
        // Repeated because one failure must not change the next: each attempt reports the same
        // error and leaves no temporary file to pile up.
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto replaced = folder->Replace("save", "a newer save", true);
            ASSERT_FALSE(replaced);
            EXPECT_EQ(replaced.error().error, c.error);
            EXPECT_NE(replaced.error().reason.find(c.text), std::string::npos) << replaced.error().reason;
        }
        // The check has to report the same error as a real replace, and like it leave the old save
        // as it was.
        auto checked = folder->CheckWritable("save");
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().error, c.error);
        EXPECT_EQ(folder->Read("save").value(), "the good save");
        EXPECT_EQ(Entries(), std::vector<std::string>{"save"}) << "no temporary file is left";
    }
    // Clearing the injected error restores writing on the same object; nothing has to be reopened.
    folder->FailWritesWith(std::nullopt);
    EXPECT_TRUE(folder->CheckWritable("save"));
    EXPECT_TRUE(folder->Replace("save", "a newer save", true));
    EXPECT_EQ(folder->Read("save").value(), "a newer save");
    EXPECT_EQ(Entries(), std::vector<std::string>{"save"});
}

TEST_F(DataFolderTempFiles, AFolderThatIsGoneIsSaidBySystemError) {
    // Deleted while the DataFolder is still open. Checking and writing report ENOENT, while the
    // sweep just counts 0 files removed.
    fs::remove_all(folder->Path());
    auto checked = folder->CheckWritable("save");
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().error, ENOENT);
    auto replaced = folder->Replace("save", "x", true);
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.error().error, ENOENT);
    EXPECT_EQ(folder->RemoveLeftovers(), 0);
}

}  // namespace
}  // namespace engine
