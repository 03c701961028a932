// A save the system will not let the game read: the game still runs, says so in the player's language,
// and leaves the file exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveSystem.h"
#include "SaveTestRecords.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

std::string ReadRaw(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so the names are sorted before they are compared with
    // a list.
    std::sort(names.begin(), names.end());
    return names;
}

const fs::path kSave = fs::path(SaveFile::kFileName);

// A folder where the save file should be, with something of the player's in it.
void FolderInPlace(const fs::path& dir) {
    fs::create_directory(dir / kSave);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game or the reader looks at the folder.
    std::ofstream(dir / kSave / "keep.txt") << "mine";
}

TEST(UnreadableSave, AFolderInPlaceOfTheSaveIsSaidInThePlayersLanguageAndLeftAlone) {
    struct Case {
        const char* locale;
        const char* message;
    };
    const Case cases[] = {
        {"en-US",
         "Your saved game cannot be read: a folder is where the save file should be. The file is left as it "
         "is, and nothing from this session is saved over it."},
        {"ko-KR",
         "저장된 게임을 읽을 수 없어요: 저장 파일 자리에 폴더가 있어요. 파일은 그대로 두었고, 이번 플레이는 "
         "그 "
         "위에 저장되지 않아요."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        test::GameHarnessOptions options;
        options.locale = c.locale;
        // The harness gets the function itself and calls it with the data folder, so the obstacle
        // is in place when the game first looks for its save.
        options.prepareDataDir = FolderInPlace;
        test::GameHarness game(options);
        ASSERT_TRUE(game.Started());
        game.Advance(4.0);  // past two autosaves
        EXPECT_EQ(game.NodeText("SaveReadNoticeText"), std::string(c.message));
        EXPECT_TRUE(SaveSystem::WritesBlocked());
        ASSERT_TRUE(fs::is_directory(game.DataDir() / kSave)) << "the folder is still there";
        // The file inside is checked as well as the folder, since a folder that was removed and
        // made again would pass the check above.
        EXPECT_EQ(ReadRaw(game.DataDir() / kSave / "keep.txt"), "mine");
        for (const std::string& name : Names(game.DataDir())) {
            // Searching backwards from position 0 matches only at the start of the name, so this
            // refuses names made of the save name, a dot and more. The save's own name has no dot
            // after it and passes.
            EXPECT_EQ(name.rfind(std::string(SaveFile::kFileName) + ".", 0), std::string::npos)
                << name << ": nothing is set aside or left beside it";
        }
    }
}

TEST(UnreadableSave, AFileTheGameMayNotReadIsSaidAndNeverWrittenOver) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, which reads a mode 000 file anyway: the unreadable case cannot be "
                        "made here";
    }
    const std::string stored = SaveFile::Encode(savetest::FullRecord());
    test::GameHarnessOptions options;
    options.saveFile = stored;
    // Taking the mode away needs the file to exist, as fs::permissions throws for a missing path.
    // The hook therefore relies on the harness having written saveFile first.
    options.prepareDataDir = [](const fs::path& dir) { fs::permissions(dir / kSave, fs::perms::none); };
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Advance(4.0);
    EXPECT_EQ(
        game.NodeText("SaveReadNoticeText"),
        std::string("Your saved game cannot be read: the game has no permission to read it. The file is "
                    "left as it is, and nothing from this session is saved over it."));
    const fs::path save = game.DataDir() / kSave;
    // The mode has to be read before the test changes it on the next line.
    EXPECT_EQ(fs::status(save).permissions() & fs::perms::all, fs::perms::none) << "its mode is kept";
    // Without read permission ReadRaw would return an empty string, and the comparison below would
    // fail even for an untouched file.
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadRaw(save), stored) << "the player's file is untouched";
    // One name in the folder means that no copy, temporary file or renamed save was left beside
    // it.
    EXPECT_EQ(Names(game.DataDir()), std::vector<std::string>{std::string(SaveFile::kFileName)});
}

TEST(UnreadableSave, ASaveThatReadsShowsNoNotice) {
    test::GameHarnessOptions options;
    options.saveFile = SaveFile::Encode(savetest::FullRecord());
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    game.Step();
    const engine::Node* notice = game.FindNode("SaveReadNoticeBox");
    // The notice has to exist and be inactive. Without this check a renamed node would look the
    // same as a hidden notice.
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->ActiveInHierarchy());
    EXPECT_FALSE(SaveSystem::WritesBlocked());
}

// The file level: a save the system keeps from being read is reported, not moved, and blocks saves.
TEST(UnreadableSaveFile, AFolderInPlaceIsAFailureOfTheSystemNotADamagedFile) {
    savetest::TempDir dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    FolderInPlace(dir.path);
    const SaveFile::ReadResult read =
        SaveFile::Read(folder, std::chrono::system_clock::time_point(std::chrono::seconds(1772600767)));
    EXPECT_FALSE(read.record.has_value());
    ASSERT_TRUE(read.failure.has_value());
    EXPECT_EQ(read.failure->kind, SaveFile::Blocked::NotAFile);
    // The missing record alone would not tell this case from a first run without a save. The
    // failure kind and this flag carry the difference.
    EXPECT_TRUE(read.mustNotOverwrite);
    EXPECT_FALSE(read.setAsideName.has_value());
    EXPECT_EQ(Names(dir.path), std::vector<std::string>{std::string(SaveFile::kFileName)});

    GameData record = savetest::NewGameRecord(2);
    // Bind is handed the addresses of two locals, so the binding has to be cleared before this
    // test returns.
    SaveSystem::Bind(&record, &folder);
    // The load comes before the two checks below because it is the attempt to read that meets the
    // folder and blocks the writes.
    EXPECT_FALSE(SaveSystem::LoadGameDataToJson().has_value());
    EXPECT_TRUE(SaveSystem::WritesBlocked());
    // A refused save reports false, and the folder must still be there afterwards.
    EXPECT_FALSE(SaveSystem::SaveNow());
    EXPECT_TRUE(fs::is_directory(dir.path / kSave));
    // Clears the pointers and the block together, so that later tests in the same process do not
    // start with writes blocked.
    SaveSystem::Bind(nullptr, nullptr);
    EXPECT_FALSE(SaveSystem::WritesBlocked()) << "a new binding reads anew";
}

}  // namespace
