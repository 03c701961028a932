/*
 * Checks the save operations from the request for a save to the bytes on disk, and back through a
 * load. SaveSystem keeps its record, folder, clock and pending request as shared static state, so
 * the fixture binds its own record and temporary folder before a test and unbinds them after it.
 * Tests change the record, call a save or load, then read the folder directly and compare. The
 * tests without the fixture start by clearing the binding, because a bound record comes before an
 * attached one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveSystem.h"
#include "SaveTestRecords.h"
#include "engine/platform/DataFolder.h"

namespace {

using savetest::NewGameRecord;
using savetest::TempDir;

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, so a
// missing file shows up as a failed comparison and not as an exception.
std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes when the function returns, so the bytes are there for
// the next read.
void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The save operations on a record and folder of the test's own, with a fixed clock.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveSystem::Bind(&record, &folder);
        // This second is 2026-03-04 05:06:07 UTC, which gives the "20260304-050607" in the names
        // the tests expect for files kept aside.
        SaveSystem::SetUtcClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1772600767)); });
    }
    // The binding holds pointers to members of this fixture. They must be cleared before the
    // members are destroyed, or the next save would use a dead record.
    void TearDown() override {
        SaveSystem::Bind(nullptr, nullptr);
        SaveSystem::SetUtcClock(nullptr);
    }
    std::filesystem::path SavePath() const { return dir.path / "R2FtZURhdGE="; }

    // The order of these members matters: the folder is opened on dir.path, so dir has to be built
    // first and destroyed last.
    TempDir dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    GameData record = NewGameRecord(2);
};

TEST_F(SaveSystemTest, ManySaveRequestsInOneFrameWriteOnce) {
    // The counter is not reset between tests, so only its growth is compared.
    const uint64_t before = SaveSystem::SavesWritten();
    // Merging every axe or claiming every reward asks for a save thousands of times in one press.
    for (int i = 0; i < 5000; ++i) {
        // The record changes before each request, so the file can match it at the end only if the
        // write holds the state of the last request.
        record.axeCounts[0] += 1;
        SaveSystem::SaveGameDataToJson();
    }
    EXPECT_TRUE(SaveSystem::IsSavePending());
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "nothing is written before the frame ends";

    SaveSystem::FlushPendingSave();  // end of the frame
    EXPECT_EQ(SaveSystem::SavesWritten(), before + 1);
    EXPECT_FALSE(SaveSystem::IsSavePending());
    EXPECT_EQ(Base64::Decode(ReadRaw(SavePath())), GameDataJson::Write(record)) << "the last state is saved";

    // No request came since the last flush, so the count stays at before + 1.
    SaveSystem::FlushPendingSave();  // a frame without changes
    EXPECT_EQ(SaveSystem::SavesWritten(), before + 1);
}

TEST_F(SaveSystemTest, SaveNowWritesAtOnceAndTakesThePendingSaveWithIt) {
    const uint64_t before = SaveSystem::SavesWritten();
    SaveSystem::SaveGameDataToJson();
    ASSERT_TRUE(SaveSystem::SaveNow());
    EXPECT_FALSE(SaveSystem::IsSavePending());
    // SaveNow has already taken the request. If it were still pending, this flush would write
    // again and the count would be before + 2.
    SaveSystem::FlushPendingSave();
    EXPECT_EQ(SaveSystem::SavesWritten(), before + 1);
}

// A value that changed from one save to the next without a change in the record would make the
// bytes differ here.
TEST_F(SaveSystemTest, TwoSavesWithoutAChangeAreByteIdentical) {
    ASSERT_TRUE(SaveSystem::SaveNow());
    const std::string first = ReadRaw(SavePath());
    ASSERT_TRUE(SaveSystem::SaveNow());
    EXPECT_EQ(ReadRaw(SavePath()), first);
}

TEST_F(SaveSystemTest, LoadReturnsTheStoredRecordAndGetTextIsTheJson) {
    record = savetest::FullRecord();
    ASSERT_TRUE(SaveSystem::SaveNow());
    // The load returns a record of its own, which is then compared with the bound one.
    const std::optional<GameData> loaded = SaveSystem::LoadGameDataToJson();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->SameStoredFields(record));
    EXPECT_EQ(SaveSystem::GetGameDataToJson(), GameDataJson::Write(record));
}

// The failed load moves the file to a dated name, which frees the normal name for the new game's
// save. The moved bytes are read again after that save to show that it left them alone.
TEST_F(SaveSystemTest, UnreadableSaveIsKeptAsideAndTheNewGameSavesBesideIt) {
    WriteRaw(SavePath(), "garbage that a crash or an editor left");
    EXPECT_FALSE(SaveSystem::LoadGameDataToJson().has_value());
    const auto aside = dir.path / "R2FtZURhdGE=.unreadable-20260304-050607";
    EXPECT_EQ(ReadRaw(aside), "garbage that a crash or an editor left");
    ASSERT_TRUE(SaveSystem::SaveNow());  // the new game
    EXPECT_TRUE(SaveFile::Decode(ReadRaw(SavePath())).has_value());
    EXPECT_EQ(ReadRaw(aside), "garbage that a crash or an editor left");
}

TEST_F(SaveSystemTest, UnreadableSaveThatCannotBeMovedAsideIsNeverSavedOver) {
    // Every dated name is taken, so the file cannot be moved aside.
    const std::string base = "R2FtZURhdGE=.unreadable-20260304-050607";
    WriteRaw(dir.path / base, "x");
    // The plain dated name counts as the first and the numbered ones run from -2 to -999, so 999
    // names are taken in all.
    for (int n = 2; n < 1000; ++n) {
        WriteRaw(dir.path / (base + "-" + std::to_string(n)), "x");
    }
    WriteRaw(SavePath(), "the only copy of a broken save");
    EXPECT_FALSE(SaveSystem::LoadGameDataToJson().has_value());
    // Both ways to save are tried, at once and through a request with a flush, as either could
    // overwrite the file.
    EXPECT_FALSE(SaveSystem::SaveNow());
    SaveSystem::SaveGameDataToJson();
    SaveSystem::FlushPendingSave();
    EXPECT_EQ(ReadRaw(SavePath()), "the only copy of a broken save");
}

TEST_F(SaveSystemTest, AMendedLoadKeepsTheFileAsReadAndBlocksSavesWhenNoCopyCanBeKept) {
    const std::string stored = Base64::Encode(R"({"twig":"12","playerGrade":4})");
    const std::string copy = "R2FtZURhdGE=.mended-20260304-050607";
    struct Case {
        const char* why;
        int namesTaken;  // copies of earlier loads in the same second
        // Empty when no copy is expected, which skips the check of the copy.
        std::string keptAs;
        bool blocked;
    };
    const Case cases[] = {
        {"the dated name is free", 0, copy, false},
        {"the dated name is taken", 1, copy + "-2", false},
        {"every name is taken", 1000, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // SetUp runs once for the whole test, so the folder is emptied by hand. Names left by one
        // case would otherwise count as taken in the next.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            std::filesystem::remove(entry.path());
        }
        // With namesTaken 1 only the plain name is taken and the copy goes to "-2". With 1000 the
        // loop stops at 999, so the plain name and -2 to -999 are all taken.
        for (int n = 1; n <= c.namesTaken && n < 1000; ++n) {
            WriteRaw(dir.path / (n == 1 ? copy : copy + "-" + std::to_string(n)), "earlier");
        }
        WriteRaw(SavePath(), stored);
        // The stored twig is text instead of a number. The load still succeeds with playerGrade 4
        // and lists twig among the fields it did not take.
        const SaveSystem::Loaded loaded = SaveSystem::LoadSave(GameDataJson::NewGameScalars());
        ASSERT_TRUE(loaded.record.has_value());
        EXPECT_EQ(loaded.record->playerGrade, 4);
        EXPECT_NE(std::find(loaded.notTaken.begin(), loaded.notTaken.end(), "twig (wrong type)"),
                  loaded.notTaken.end());
        SaveSystem::KeepLoadedCopy({"twig (wrong type)"});
        if (!c.keptAs.empty()) {
            EXPECT_EQ(ReadRaw(dir.path / c.keptAs), stored);
        }
        EXPECT_EQ(SaveSystem::WritesBlocked(), c.blocked);
        EXPECT_EQ(SaveSystem::SaveNow(), !c.blocked);
        if (c.blocked) {
            EXPECT_EQ(ReadRaw(SavePath()), stored) << "without a copy the only one stays as it was";
        }
    }
}

TEST(SaveSystemUnbound, WithoutADataManagerNothingIsWritten) {
    SaveSystem::Bind(nullptr, nullptr);
    EXPECT_FALSE(SaveSystem::SaveNow());
    EXPECT_FALSE(SaveSystem::LoadGameDataToJson().has_value());
    EXPECT_EQ(SaveSystem::GetGameDataToJson(), "");
}

// The live record is attached by its owner; a newer owner's record wins, an older owner going away
// forgets only its own, and a record bound by a tool comes first.
TEST(SaveSystemAttached, TheNewestOwnersRecordIsSavedAndEachOwnerDetachesOnlyItsOwn) {
    SaveSystem::Bind(nullptr, nullptr);
    TempDir dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    GameData older = NewGameRecord(2);
    GameData newer = NewGameRecord(2);
    older.twig = 1;
    newer.twig = 2;
    std::optional<GameData> received;
    SaveSystem::Attach(older, &folder, nullptr);
    // The callback writes to a local variable, so this record must be detached before the test
    // ends.
    SaveSystem::Attach(newer, &folder, [&](std::optional<GameData> r) { received = std::move(r); });
    // The older owner leaves after the newer one attached, which must not remove the newer record.
    SaveSystem::Detach(older);
    EXPECT_EQ(SaveSystem::GetGameDataToJson(), GameDataJson::Write(newer));
    ASSERT_TRUE(SaveSystem::SaveNow());
    EXPECT_EQ(SaveSystem::LoadGameDataToJson().value().twig, 2);

    // The text goes to the callback of the attached owner, which receives twig 1 from the older
    // record's JSON.
    SaveSystem::SetJsonToGameData(GameDataJson::Write(older));
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->twig, 1);

    GameData bound = NewGameRecord(2);
    bound.twig = 3;
    // The newer record is still attached here, so getting twig 3 shows that the bound record comes
    // first.
    SaveSystem::Bind(&bound, &folder);
    EXPECT_EQ(SaveSystem::GetGameDataToJson(), GameDataJson::Write(bound));
    SaveSystem::Bind(nullptr, nullptr);

    // Unbinding brings the attached record back into use. Only after this detach is there no
    // record left, so saving fails and the text is empty.
    SaveSystem::Detach(newer);
    EXPECT_FALSE(SaveSystem::SaveNow());
    EXPECT_EQ(SaveSystem::GetGameDataToJson(), "");
}

// A record without a folder (the data manager without its tables) can be sent but never written.
TEST(SaveSystemAttached, ARecordWithoutAFolderIsNeverWritten) {
    SaveSystem::Bind(nullptr, nullptr);
    GameData record = NewGameRecord(2);
    // With no folder SaveNow has nowhere to write and returns false, while the JSON text needs
    // only the record.
    SaveSystem::Attach(record, nullptr, nullptr);
    EXPECT_FALSE(SaveSystem::SaveNow());
    EXPECT_EQ(SaveSystem::GetGameDataToJson(), GameDataJson::Write(record));
    SaveSystem::Detach(record);
}

}  // namespace
