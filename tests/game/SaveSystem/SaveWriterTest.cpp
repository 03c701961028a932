#include "SaveSystem/SaveWriter.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveSystem.h"
#include "SaveTestRecords.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

using savetest::NewGameRecord;
using savetest::TempDir;

std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Everything the game's logger says while it lives.
class LogLines {
public:
    LogLines() : sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(lines)) {
        engine::Logger().sinks().push_back(sink);
    }
    ~LogLines() {
        auto& sinks = engine::Logger().sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::string Text() const { return lines.str(); }

private:
    std::ostringstream lines;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink;
};

int TempFiles(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        n += engine::DataFolder::IsTempName(e.path().filename().string()) ? 1 : 0;
    }
    return n;
}

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override { SaveSystem::Bind(&record, &folder); }
    void TearDown() override {
        SaveSystem::Bind(nullptr, nullptr);
        SaveSystem::SetUtcClock(nullptr);
    }
    std::filesystem::path SavePath() const { return dir.path / std::string(SaveFile::kFileName); }

    TempDir dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    GameData record = NewGameRecord(2);
};

// A disk that fails for a whole session: one line when it starts, whatever the reason and however many
// saves fail, the reason for the notice while it lasts, the good save untouched, one line when it ends.
TEST_F(SaveWriterTest, FailingSavesAreSaidOnceWithTheirReasonAndOnceWhenSavingWorksAgain) {
    struct Case {
        int error;
        SaveProblem::Kind kind;
        const char* reasonKey;
    };
    const Case cases[] = {
        {ENOSPC, SaveProblem::Kind::DiskFull, "savenoticefull"},
        {EDQUOT, SaveProblem::Kind::DiskFull, "savenoticefull"},
        {EROFS, SaveProblem::Kind::ReadOnly, "savenoticereadonly"},
        {EACCES, SaveProblem::Kind::NoPermission, "savenoticepermission"},
        {EPERM, SaveProblem::Kind::NoPermission, "savenoticepermission"},
        {EIO, SaveProblem::Kind::DiskError, "savenoticeerror"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ASSERT_TRUE(SaveSystem::SaveNow());
        const std::string good = ReadRaw(SavePath());
        const uint64_t before = SaveSystem::SavesWritten();
        LogLines log;

        folder.FailWritesWith(c.error);
        for (int frame = 0; frame < 500; ++frame) {
            record.twig += 1;
            SaveSystem::SaveGameDataToJson();
            SaveSystem::FlushPendingSave();
        }
        EXPECT_FALSE(SaveSystem::SaveNow());
        EXPECT_EQ(Count(log.Text(), "saving has started to fail"), 1) << log.Text();
        EXPECT_EQ(Count(log.Text(), "\n"), 1) << "one line for 501 failed saves:\n" << log.Text();
        EXPECT_NE(log.Text().find(std::strerror(c.error)), std::string::npos) << "the line names the reason";
        ASSERT_TRUE(SaveSystem::SaveFailure().has_value());
        EXPECT_EQ(SaveSystem::SaveFailure()->kind, c.kind);
        EXPECT_STREQ(SaveProblem::ReasonKey(SaveSystem::SaveFailure()->kind), c.reasonKey);
        ASSERT_TRUE(SaveSystem::UnsavedReason().has_value());
        EXPECT_NE(SaveSystem::UnsavedReason()->find(std::strerror(c.error)), std::string::npos);
        EXPECT_EQ(ReadRaw(SavePath()), good) << "the last good save is untouched";
        EXPECT_EQ(SaveSystem::SavesWritten(), before);
        EXPECT_EQ(TempFiles(dir.path), 0);

        folder.FailWritesWith(std::nullopt);
        record.twig += 1;
        SaveSystem::SaveGameDataToJson();
        SaveSystem::FlushPendingSave();
        EXPECT_EQ(Count(log.Text(), "saving works again"), 1) << log.Text();
        EXPECT_FALSE(SaveSystem::SaveFailure().has_value());
        EXPECT_FALSE(SaveSystem::UnsavedReason().has_value());
        EXPECT_EQ(Base64::Decode(ReadRaw(SavePath())), GameDataJson::Write(record));
        SaveSystem::SaveNow();
        EXPECT_EQ(Count(log.Text(), "\n"), 2) << log.Text();
    }
}

// The start of a game: the leftovers of a killed run go, and a folder that cannot take the save is said
// before the first save, so the player sees the notice from the start.
TEST(SaveWriterAtStart, LeftoversGoAndAFolderThatCannotTakeTheSaveIsSaidAtOnce) {
    struct Case {
        std::optional<int> error;
        bool said;
    };
    for (const Case c : {Case{std::nullopt, false}, Case{EROFS, true}, Case{ENOSPC, true}}) {
        SCOPED_TRACE(c.error.value_or(0));
        SaveSystem::Bind(nullptr, nullptr);
        TempDir dir;
        engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
        ASSERT_TRUE(folder.Write("R2FtZURhdGE=.tmp-" + std::to_string(::getpid()) + "-1", "half"));
        ASSERT_TRUE(folder.Write("R2FtZURhdGE=.tmp-1-00c0ffee00c0ffee", "half"));
        folder.FailWritesWith(c.error);
        GameData record = NewGameRecord(2);
        LogLines log;
        SaveSystem::Attach(record, &folder, nullptr);
        EXPECT_EQ(TempFiles(dir.path), 0);
        EXPECT_EQ(SaveSystem::SaveFailure().has_value(), c.said);
        EXPECT_EQ(Count(log.Text(), "cannot take the save"), c.said ? 1 : 0) << log.Text();
        EXPECT_EQ(SaveSystem::SaveNow(), !c.said);
        EXPECT_EQ(Count(log.Text(), "saving has started to fail"), 0) << "said once, at the start";
        SaveSystem::Detach(record);
        SaveSystem::Bind(nullptr, nullptr);
    }
}

// A headless game saves hundreds of times a second of the machine: the writer keeps only the newest
// record, writes a few times a second, and the last record always reaches the disk. A window run writes
// off the frame, every record, the last one included.
TEST(SaveWriterPace, OnlyTheNewestRecordWaitsAndTheLastOneAlwaysReachesTheDisk) {
    for (const SaveWriter::Pace pace : {SaveWriter::Pace::Paced, SaveWriter::Pace::Background}) {
        SCOPED_TRACE(static_cast<int>(pace));
        TempDir dir;
        engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
        SaveWriter writer;
        writer.SetPace(pace);
        const auto begin = std::chrono::steady_clock::now();
        for (int n = 0; n < 3000; ++n) {
            writer.Submit(folder, "record " + std::to_string(n));
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        writer.Drain();
        EXPECT_EQ(ReadRaw(dir.path / "R2FtZURhdGE="), "record 2999");
        EXPECT_GE(writer.Written(), 1u);
        if (pace == SaveWriter::Pace::Paced) {
            // One write may start at once, one per 100 ms after it, and the drain's.
            EXPECT_LE(writer.Written(), 2u + static_cast<uint64_t>(seconds / 0.1)) << seconds << " s";
        }
        EXPECT_TRUE(writer.WriteNow(folder, "saved at once"));
        EXPECT_EQ(ReadRaw(dir.path / "R2FtZURhdGE="), "saved at once");
        EXPECT_EQ(TempFiles(dir.path), 0);

        folder.FailWritesWith(ENOSPC);
        writer.Submit(folder, "lost to a full disk");
        writer.Drain();
        ASSERT_TRUE(writer.Problem().has_value());
        EXPECT_EQ(writer.Problem()->kind, SaveProblem::Kind::DiskFull);
        EXPECT_FALSE(writer.WriteNow(folder, "still full"));
        EXPECT_EQ(ReadRaw(dir.path / "R2FtZURhdGE="), "saved at once");
        folder.FailWritesWith(std::nullopt);
        EXPECT_TRUE(writer.WriteNow(folder, "room again"));
        EXPECT_FALSE(writer.Problem().has_value());
    }
}

// Tools and tests bind their own record: whatever pace the game set, what they save is on the disk when
// the call returns.
TEST(SaveWriterPace, ABoundRecordIsWrittenBeforeTheCallReturns) {
    SaveSystem::SetWritePace(SaveWriter::Pace::Paced);
    TempDir dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    GameData record = NewGameRecord(2);
    SaveSystem::Bind(&record, &folder);
    for (int frame = 0; frame < 3; ++frame) {
        record.twig = frame;
        SaveSystem::SaveGameDataToJson();
        SaveSystem::FlushPendingSave();
        EXPECT_EQ(Base64::Decode(ReadRaw(dir.path / "R2FtZURhdGE=")), GameDataJson::Write(record));
    }
    SaveSystem::Bind(nullptr, nullptr);
}

// A save on disk that must not be written over: nothing is written, said once, and the end of the run
// says the progress is not on the disk.
TEST_F(SaveWriterTest, ASaveThatMustNotBeWrittenOverLeavesTheProgressUnsaved) {
    // The clock stands still, and every dated name of its second is taken, so the damaged file cannot be
    // moved aside however long the taking lasts.
    const std::chrono::system_clock::time_point stopped(std::chrono::seconds(1772600767));
    SaveSystem::SetUtcClock([stopped] { return stopped; });
    const std::string stamp = SaveFile::UnreadableName(stopped);
    std::ofstream(dir.path / stamp) << "x";
    for (int n = 2; n < 1000; ++n) {
        std::ofstream(dir.path / (stamp + "-" + std::to_string(n))) << "x";
    }
    std::ofstream(SavePath()) << "the only copy of a damaged save";
    EXPECT_FALSE(SaveSystem::LoadGameDataToJson().has_value());
    ASSERT_TRUE(SaveSystem::WritesBlocked());
    LogLines log;
    for (int frame = 0; frame < 100; ++frame) {
        SaveSystem::SaveGameDataToJson();
        SaveSystem::FlushPendingSave();
    }
    EXPECT_FALSE(SaveSystem::SaveNow());
    EXPECT_EQ(Count(log.Text(), "\n"), 1) << log.Text();
    EXPECT_EQ(ReadRaw(SavePath()), "the only copy of a damaged save");
    ASSERT_TRUE(SaveSystem::UnsavedReason().has_value());
    EXPECT_NE(SaveSystem::UnsavedReason()->find("R2FtZURhdGE="), std::string::npos);
}

}  // namespace
