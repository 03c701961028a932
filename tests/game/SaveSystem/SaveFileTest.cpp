/*
 * Exercises saving and loading against a real temporary folder: a record becomes JSON, then
 * Base64, then one file that is replaced as a whole, and reading goes back the same way. A file
 * that cannot be read is moved to a dated name so that its bytes survive. The fixture gives each
 * test its own folder, and a fixed time passed to Read makes the dated names predictable. ReadRaw
 * and WriteRaw go around SaveFile to inspect files or plant damaged ones.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "SaveTestRecords.h"
#include "engine/platform/DataFolder.h"

namespace {

using savetest::FullRecord;
using savetest::NewGameRecord;
using savetest::TempDir;

// 2026-03-04 05:06:07 UTC: the stamp of every file set aside in these tests.
const std::chrono::system_clock::time_point kNow =
    std::chrono::system_clock::time_point(std::chrono::seconds(1772600767));
// The save file's own name, then ".unreadable-", then date and time from kNow. It has to change
// together with kNow.
constexpr const char* kAsideName = "R2FtZURhdGE=.unreadable-20260304-050607";

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, so a test that must tell missing from empty asks exists() as well.
std::string ReadRaw(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. The bytes are on disk when the function returns, because the stream
// closes at the end of its scope.
void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string FixturePath(const char* name) {
    return std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name;
}

class SaveFileTest : public ::testing::Test {
protected:
    // Must stay above folder: members are set up in the order they are declared, and folder opens
    // dir.path. On the way out folder goes first, before the directory object it points into.
    TempDir dir;
    engine::DataFolder folder = *engine::DataFolder::Open(dir.path);
    std::filesystem::path SavePath() const { return dir.path / "R2FtZURhdGE="; }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order, so the names are sorted to be compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveFileTest, FileIsOneLineOfBase64OfTheJsonText) {
    const GameData record = NewGameRecord(3);
    ASSERT_TRUE(SaveFile::Write(record, folder));
    const std::string bytes = ReadRaw(SavePath());
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64::Decode(bytes), GameDataJson::Write(record));
    EXPECT_EQ(FileNames(), std::vector<std::string>{"R2FtZURhdGE="}) << "no temporary file is left behind";
}

TEST_F(SaveFileTest, WhatIsWrittenReadsBackAndTwoSavesAreByteIdentical) {
    const GameData record = FullRecord();
    ASSERT_TRUE(SaveFile::Write(record, folder));
    const std::string first = ReadRaw(SavePath());
    // Skipping the flush may change how the file reaches the disk but not what is in it. Equal
    // bytes also show that a save holds no time stamp or other value that differs between runs.
    ASSERT_TRUE(SaveFile::Write(record, folder, /*flush=*/false));
    EXPECT_EQ(ReadRaw(SavePath()), first);

    SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
    ASSERT_TRUE(read.record.has_value());
    EXPECT_TRUE(read.record->SameStoredFields(record));
    EXPECT_FALSE(read.setAsideName.has_value());
}

TEST_F(SaveFileTest, NoFileMeansNoRecord) {
    SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
    EXPECT_FALSE(read.record.has_value());
    EXPECT_FALSE(read.setAsideName.has_value());
    // A missing file is the normal start of a new game, so saving over the empty place is allowed.
    EXPECT_FALSE(read.mustNotOverwrite);
    EXPECT_TRUE(FileNames().empty());
}

TEST_F(SaveFileTest, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(SaveFile::Write(NewGameRecord(2), folder));
    const std::string old = ReadRaw(SavePath());
    for (auto step : {engine::DataFolder::ReplaceStep::WriteTemp, engine::DataFolder::ReplaceStep::FlushTemp,
                      engine::DataFolder::ReplaceStep::Rename}) {
        // Set again before each write, one step at a time. Writing FullRecord over a new game
        // makes even a partly replaced file visible, and the list of names shows that the
        // temporary file is gone after each failure.
        folder.FailNextReplaceAt(step);
        EXPECT_FALSE(SaveFile::Write(FullRecord(), folder));
        EXPECT_EQ(ReadRaw(SavePath()), old);
        EXPECT_EQ(FileNames(), std::vector<std::string>{"R2FtZURhdGE="});
    }
}

TEST_F(SaveFileTest, UnreadableFileIsKeptAsideUnderADatedName) {
    const std::string json = GameDataJson::Write(NewGameRecord(2));
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The rows fail at successive stages: Base64, UTF-8, JSON, the object and its known fields. In
    // the last one, 100 characters are 25 whole groups of four, so the damage lies in the added
    // percent signs.
    const Case cases[] = {
        {"", "empty file"},
        {"not base64 at all!", "not Base64"},
        {json, "plain JSON, not wrapped"},
        {Base64::Encode("\xff\xfe{}"), "not UTF-8"},
        {Base64::Encode("{\"playerGrade\":"), "JSON cut short"},
        {Base64::Encode("[1,2,3]"), "JSON but not an object"},
        {Base64::Encode(R"({"hello":"world"})"), "an object without the record's core fields"},
        {Base64::Encode(std::string(5000, '[')), "nested far too deep"},
        {Base64::Encode(json).substr(0, 100) + "%%%%", "torn and damaged"},
    };
    for (const Case& c : cases) {
        // Clears the file set aside by the previous case. If it stayed, the next one would get a
        // suffix and the name check would fail.
        std::filesystem::remove(dir.path / kAsideName);
        WriteRaw(SavePath(), c.bytes);
        SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
        EXPECT_FALSE(read.record.has_value()) << c.why;
        EXPECT_EQ(read.setAsideName, std::string(kAsideName)) << c.why;
        EXPECT_FALSE(std::filesystem::exists(SavePath())) << c.why;
        EXPECT_EQ(ReadRaw(dir.path / kAsideName), c.bytes)
            << c.why << ": the player's bytes are kept as they were";
    }
}

TEST_F(SaveFileTest, ARecordWithLanguageZeroIsReadNotSetAside) {
    // The language is mended on load; setting the file aside would cost the player the game.
    GameData record = FullRecord();
    record.language = 0;
    ASSERT_TRUE(SaveFile::Write(record, folder));
    SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
    ASSERT_TRUE(read.record.has_value());
    // The language is still 0 here: Read returns the record as stored and does not repair values.
    EXPECT_TRUE(read.record->SameStoredFields(record));
    EXPECT_FALSE(read.setAsideName.has_value());
}

TEST_F(SaveFileTest, AFileLackingCoreFieldsIsReadWithWhatItHas) {
    // Parse refuses all four texts, since each lacks a core field or holds it in the wrong type.
    // Read follows the milder rules of ParseLocal.
    const char* texts[] = {
        R"({"language":2,"upgradeLevels":[4],"twig":9})",
        R"({"playerGrade":8,"upgradeLevels":[4],"twig":9})",
        R"({"playerGrade":8,"language":2,"twig":9})",
        R"({"playerGrade":"8","language":[2],"upgradeLevels":{"0":4},"twig":9})",
    };
    for (const char* text : texts) {
        WriteRaw(SavePath(), Base64::Encode(text));
        SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
        ASSERT_TRUE(read.record.has_value()) << text;
        EXPECT_EQ(read.record->twig, 9) << text;
        EXPECT_FALSE(read.setAsideName.has_value()) << text;
    }
}

TEST_F(SaveFileTest, OversizeFileIsKeptAsideWithoutBeingRead) {
    // Well-formed Base64, one group over 1 MiB.
    WriteRaw(SavePath(), std::string(1024 * 1024 + 4, 'A'));
    // 1048580 characters make 262145 whole groups of four, so neither the length nor the letters
    // break the Base64 form.
    EXPECT_FALSE(SaveFile::Decode(std::string(1024 * 1024 + 4, 'A')).has_value());
    EXPECT_FALSE(SaveFile::Read(folder, kNow).record.has_value());
    // Frees the plain dated name for the second part, which expects it without a suffix.
    std::filesystem::remove(dir.path / kAsideName);

    WriteRaw(SavePath(), std::string(std::size_t{2} * 1024 * 1024, 'A'));
    SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
    EXPECT_FALSE(read.record.has_value());
    EXPECT_EQ(read.setAsideName, std::string(kAsideName));
    EXPECT_EQ(std::filesystem::file_size(dir.path / kAsideName), 2u * 1024 * 1024);
}

TEST_F(SaveFileTest, SecondUnreadableFileInTheSameSecondGetsASuffix) {
    WriteRaw(dir.path / kAsideName, "earlier");
    WriteRaw(dir.path / (std::string(kAsideName) + "-2"), "earlier too");
    WriteRaw(SavePath(), "broken");
    SaveFile::ReadResult read = SaveFile::Read(folder, kNow);
    // The first suffix is -2, so with the plain name and -2 both taken the file gets -3. The two
    // older files must keep their contents.
    EXPECT_EQ(read.setAsideName, std::string(kAsideName) + "-3");
    EXPECT_EQ(ReadRaw(dir.path / kAsideName), "earlier");
    EXPECT_EQ(ReadRaw(dir.path / (std::string(kAsideName) + "-2")), "earlier too");
    EXPECT_EQ(ReadRaw(dir.path / (std::string(kAsideName) + "-3")), "broken");
}

TEST(SaveFileName, UnreadableNameIsTheUtcStamp) {
    EXPECT_EQ(SaveFile::UnreadableName(kNow), kAsideName);
    // Second 0 checks the zero padding, and that the stamp does not shift with the time zone of
    // the machine.
    EXPECT_EQ(SaveFile::UnreadableName(std::chrono::system_clock::time_point(std::chrono::seconds(0))),
              "R2FtZURhdGE=.unreadable-19700101-000000");
}

TEST(SaveFileFixture, VeteranSaveDecodes) {
    // A save of a long-played game, as a player's phone holds it.
    const auto record = SaveFile::Decode(ReadRaw(FixturePath("veteran.sav")));
    ASSERT_TRUE(record.has_value()) << record.error();
    EXPECT_EQ(record->playerGrade, 1207);
    // This is 2^62, far beyond a 32-bit field and below the cap used in the sanitizer tests.
    EXPECT_EQ(record->twig, 4'611'686'018'427'387'904);
    EXPECT_EQ(record->upgradeLevels.size(), 11u);
    EXPECT_EQ(record->archievementDatas.size(), 15u);
    EXPECT_EQ(record->caveClear.size(), 35u);
    // Writing the decoded record must give the stored text again byte for byte, so key order and
    // number forms have to match those of the fixture.
    EXPECT_EQ(GameDataJson::Write(*record), *Base64::Decode(ReadRaw(FixturePath("veteran.sav"))));
}

}  // namespace
