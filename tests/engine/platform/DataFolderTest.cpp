/*
 * Exercises DataFolder on the real file system: whole-file writes and reads, renames, atomic
 * replaces and the check on names, with failures returned as values. The fixture opens a new
 * folder under the system's temporary directory for each test and deletes the tree afterwards.
 * Tests that could leave stray files behind compare the folder's complete listing with what should
 * be there.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number and the test's name keep runs that happen at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("lumbrith-datafolder-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Neither "nested" nor "data" exists yet, so every test also relies on Open creating the
        // whole chain.
        auto opened = DataFolder::Open(root / "nested" / "data");
        ASSERT_TRUE(opened) << opened.error();
        folder.emplace(std::move(*opened));
    }
    void TearDown() override {
        // With an error code remove_all does not throw on a file system error, and a folder that a
        // test has already removed is no error at all.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Everything in the folder but the named files: leftovers such as temporary files.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        // Lists subfolders as well as files. The iterator throws if the folder is gone, so call
        // this only while it exists.
        for (const auto& e : fs::directory_iterator(folder->Path())) {
            names.push_back(e.path().filename().string());
        }
        // Directory iteration has no fixed order; sorting makes the result comparable with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root;
    // Optional because a DataFolder comes out of Open, which can fail. If SetUp fails there, the
    // test body is skipped, so the tests use it without checking.
    std::optional<DataFolder> folder;
};

TEST_F(DataFolderTest, OpenCreatesMissingFolders) {
    EXPECT_TRUE(fs::is_directory(root / "nested" / "data"));
    EXPECT_EQ(folder->Path(), root / "nested" / "data");
}

TEST_F(DataFolderTest, OpenRefusesAPathThatIsAFile) {
    ASSERT_TRUE(folder->Write("plain", "x"));
    EXPECT_FALSE(DataFolder::Open(folder->Path() / "plain"));
}

TEST_F(DataFolderTest, WholeFileRoundTripKeepsEveryByte) {
    // The length is given because the text holds a zero byte; without it the string would end
    // after "a". The "\r\n" would reveal any line-end translation.
    const std::string bytes("a\0b\r\n\xff end", 10);
    const std::string saveName = "R2FtZURhdGE=";
    ASSERT_TRUE(folder->Write(saveName, bytes));
    EXPECT_TRUE(folder->Exists(saveName));
    auto read = folder->Read(saveName);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, bytes);

    // A shorter write truncates rather than leaving the old tail.
    ASSERT_TRUE(folder->Write(saveName, "ab"));
    EXPECT_EQ(folder->Read(saveName).value(), "ab");

    ASSERT_TRUE(folder->Delete(saveName));
    EXPECT_FALSE(folder->Exists(saveName));
    EXPECT_FALSE(folder->Read(saveName));
    EXPECT_TRUE(folder->Delete(saveName)) << "deleting a missing file is not an error";
}

TEST_F(DataFolderTest, RenameReplacesTheTarget) {
    ASSERT_TRUE(folder->Write("save", "broken"));
    ASSERT_TRUE(folder->Write("aside", "old aside"));
    ASSERT_TRUE(folder->Rename("save", "aside"));
    EXPECT_FALSE(folder->Exists("save"));
    EXPECT_EQ(folder->Read("aside").value(), "broken");
    EXPECT_FALSE(folder->Rename("missing", "other"));
}

TEST_F(DataFolderTest, ReplaceAtomicallyWritesNewBytesAndLeavesNoTemporaryFile) {
    for (bool flush : {true, false}) {
        // Puts the old content back on each pass, so the second pass cannot succeed on what the
        // first one wrote.
        ASSERT_TRUE(folder->Write("save", "old"));
        auto replaced = folder->ReplaceAtomically("save", std::string(100000, 'n'), flush);
        ASSERT_TRUE(replaced) << replaced.error();
        EXPECT_EQ(folder->Read("save").value(), std::string(100000, 'n'));
        // The full listing shows that the temporary file is gone, which reading "save" alone would
        // not.
        EXPECT_EQ(Entries(), std::vector<std::string>{"save"});
    }
    // Also when there was no old file.
    ASSERT_TRUE(folder->ReplaceAtomically("fresh", "new"));
    EXPECT_EQ(folder->Read("fresh").value(), "new");
}

TEST_F(DataFolderTest, FailedReplaceKeepsTheOldFileAndRemovesTheTemporary) {
    for (auto step : {DataFolder::ReplaceStep::WriteTemp, DataFolder::ReplaceStep::FlushTemp,
                      DataFolder::ReplaceStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        ASSERT_TRUE(folder->Write("save", "old save"));
        // Arms a failure at one step of the next replace. Whichever step fails, the old file must
        // be intact, because the new bytes do not touch it before the rename.
        folder->FailNextReplaceAt(step);
        auto replaced = folder->ReplaceAtomically("save", "new save");
        EXPECT_FALSE(replaced);
        EXPECT_EQ(folder->Read("save").value(), "old save");
        EXPECT_EQ(Entries(), std::vector<std::string>{"save"});
    }
    // The injected failure is spent: the next replace works.
    EXPECT_TRUE(folder->ReplaceAtomically("save", "new save"));
    EXPECT_EQ(folder->Read("save").value(), "new save");
}

TEST_F(DataFolderTest, RealRenameFailureKeepsWhatWasThere) {
    // A folder in the file's place cannot be renamed over: the real rename step fails.
    fs::create_directory(folder->Path() / "save");
    // Makes the folder non-empty, so the checks below can tell an untouched folder from one that
    // was removed and made again.
    fs::create_directory(folder->Path() / "save" / "inside");
    EXPECT_FALSE(folder->ReplaceAtomically("save", "new save"));
    EXPECT_TRUE(fs::is_directory(folder->Path() / "save" / "inside"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"save"});
}

TEST_F(DataFolderTest, ALeftoverTemporaryFileIsSteppedOverNotTakenOrRemoved) {
    // What a crashed run with the same process id would have left behind.
    const std::string leftover = "save.tmp-" + std::to_string(::getpid()) + "-1";
    ASSERT_TRUE(folder->Write(leftover, "half a save"));
    ASSERT_TRUE(folder->ReplaceAtomically("save", "whole save"));
    EXPECT_EQ(folder->Read("save").value(), "whole save");
    EXPECT_EQ(folder->Read(leftover).value(), "half a save");
}

TEST_F(DataFolderTest, WritesIntoAVanishedFolderFailAsValues) {
    // A copy of the path, used after the removal to check that no failed call has quietly created
    // the folder again.
    const fs::path path = folder->Path();
    fs::remove_all(path);
    EXPECT_FALSE(folder->ReplaceAtomically("save", "x"));
    EXPECT_FALSE(folder->Write("save", "x"));
    EXPECT_FALSE(folder->Read("save"));
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DataFolderTest, RejectsNamesThatAreNotPlainFileNames) {
    // Something outside the folder that a bad name could reach.
    ASSERT_TRUE(folder->Write("victim", "keep"));
    // The last name needs its length of 5 to keep the zero byte; without it the string would be
    // just "sa". "x..y" is refused although it has no separator.
    const std::string bad[] = {
        "", "..", ".", "../victim", "a/b", "a\\b", "/etc/passwd", "x..y", std::string("sa\0ve", 5)};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::CheckName(name));
        EXPECT_FALSE(folder->Write(name, "x"));
        EXPECT_FALSE(folder->ReplaceAtomically(name, "x"));
        EXPECT_FALSE(folder->Read(name));
        EXPECT_FALSE(folder->Delete(name));
        EXPECT_FALSE(folder->Exists(name));
        // The source exists, so the rename can fail only because of the target name.
        EXPECT_FALSE(folder->Rename("victim", name));
    }
    // No refused call created a file, and "victim" was not renamed away.
    EXPECT_EQ(Entries(), std::vector<std::string>{"victim"});
    // A single leading dot is allowed, as are dots inside a name, as long as no two stand
    // together.
    for (const std::string good : {"R2FtZURhdGE=", "save.bak-20260101", ".hidden", "a-b_c+d"}) {
        EXPECT_TRUE(DataFolder::CheckName(good)) << good;
    }
}

}  // namespace
}  // namespace engine
