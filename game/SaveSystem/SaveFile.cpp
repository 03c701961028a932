/*
 * Turns a record into the text of the save file and back, and decides what becomes of a file that
 * gives no record. Writing goes from record to JSON to Base64 to an atomic replace; reading goes
 * the other way, over a base record that fills in what the file lacks. Read tells apart no file, a
 * file the system withholds, damaged content and a usable record, and its caller must heed
 * mustNotOverwrite before the next write. Nothing is remembered between calls: folder and time
 * come in as arguments.
 */
#include "SaveSystem/SaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "SaveSystem/Base64.h"
#include "SaveSystem/GameDataJson.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace {

// A save is a few kilobytes; a file over 1 MiB is not one of ours and is not even read into memory.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 20;

// Formats the moment in UTC, so the name does not depend on the machine's time zone.
// YYYYMMDD-HHMMSS takes 15 characters and a terminator, well within the 32-byte buffer.
std::string Stamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

// The dated name itself, or with "-2", "-3", ... when taken; nothing when every one is.
std::optional<std::string> FreeName(const engine::DataFolder& folder, const std::string& base) {
    std::string name = base;
    // Tries the base name, then -2 up to -999. With the base and -2 taken, the loop stops at -3.
    for (int n = 2; folder.Exists(name) && n < 1000; ++n) {
        name = base + "-" + std::to_string(n);
    }
    // The loop also ends when n reaches 1000, so this second look is what tells a free name from a
    // taken -999.
    if (folder.Exists(name)) {
        return std::nullopt;
    }
    return name;
}

// Why a file that is there could not be read: the system's doing, not the file's content.
SaveFile::ReadFailure WhyNotRead(const std::filesystem::path& path, std::string reason) {
    SaveFile::ReadFailure failure;
    failure.reason = std::move(reason);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // The type is checked before the permission, so a folder in the save's place is reported as
    // NotAFile even when it is not readable either.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        failure.kind = SaveFile::Blocked::NotAFile;
    } else if (::access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        failure.kind = SaveFile::Blocked::NoPermission;
    } else {
        failure.kind = SaveFile::Blocked::ReadError;
    }
    return failure;
}

}  // namespace

std::string SaveFile::Encode(const GameData& record) {
    return Base64::Encode(GameDataJson::Write(record));
}

tl::expected<void, std::string> SaveFile::Write(const GameData& record, engine::DataFolder& folder,
                                                bool flush) {
    return folder.ReplaceAtomically(kFileName, Encode(record), flush);
}

namespace {

tl::expected<GameDataJson::LocalRecord, std::string> DecodeOver(std::string_view fileBytes,
                                                                const GameData& newGame) {
    // Checked here as well as in Read, because Decode takes bytes straight from its caller and a
    // file can grow between the size check and the read.
    if (fileBytes.size() > kMaxFileBytes) {
        return tl::unexpected("file of " + std::to_string(fileBytes.size()) + " bytes is over the limit");
    }
    std::optional<std::string> text = Base64::DecodeWrapped(fileBytes);
    if (!text) {
        return tl::unexpected(std::string("file is not valid Base64"));
    }
    return GameDataJson::ReadLocal(*text, newGame);
}

}  // namespace

tl::expected<GameData, std::string> SaveFile::Decode(std::string_view fileBytes) {
    // The list of fields that took new-game values is dropped here; Read is the one that passes it
    // on.
    auto local = DecodeOver(fileBytes, GameDataJson::NewGameScalars());
    if (!local) {
        return tl::unexpected(std::move(local.error()));
    }
    return std::move(local->record);
}

std::string SaveFile::UnreadableName(std::chrono::system_clock::time_point now) {
    return std::string(kFileName) + ".unreadable-" + Stamp(now);
}

std::string SaveFile::MendedName(std::chrono::system_clock::time_point now) {
    return std::string(kFileName) + ".mended-" + Stamp(now);
}

tl::expected<std::string, std::string> SaveFile::KeepReadCopy(engine::DataFolder& folder,
                                                              std::string_view bytes,
                                                              std::chrono::system_clock::time_point now) {
    // A free name is needed because the write below goes over whatever has that name, which could
    // be an earlier copy from the same second.
    const std::optional<std::string> name = FreeName(folder, MendedName(now));
    if (!name) {
        return tl::unexpected("every name for a copy of " + std::string(kFileName) + " is taken");
    }
    if (auto written = folder.ReplaceAtomically(*name, bytes); !written) {
        return tl::unexpected(std::move(written.error()));
    }
    return *name;
}

SaveFile::ReadResult SaveFile::Read(engine::DataFolder& folder, std::chrono::system_clock::time_point now) {
    return Read(folder, now, GameDataJson::NewGameScalars());
}

SaveFile::ReadResult SaveFile::Read(engine::DataFolder& folder, std::chrono::system_clock::time_point now,
                                    const GameData& newGame) {
    ReadResult result;
    const std::filesystem::path path = folder.Path() / std::string(kFileName);
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file can set ec too, but that is the normal first start and is left to the next
    // branch. With other errors the file's state is unknown, so it counts as blocked.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        result.failure = WhyNotRead(path, "cannot look at " + path.string() + ": " + ec.message());
    } else if (!std::filesystem::exists(status)) {
        // mustNotOverwrite stays false, so the next save may create the file.
        return result;
    } else if (!std::filesystem::is_regular_file(status)) {
        result.failure = WhyNotRead(path, path.string() + " is not a file");
    }
    if (result.failure) {
        engine::LogError("save file {} cannot be read ({}); it is left as it is and nothing is saved over it",
                         std::string(kFileName), result.failure->reason);
        result.mustNotOverwrite = true;
        return result;
    }

    std::string reason;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // ec is tested first because file_size returns the largest uintmax_t on failure, which would
    // pass for an oversized file and get it moved aside.
    if (!ec && size > kMaxFileBytes) {
        // Not read at all: a huge file must not be pulled into memory.
        reason = "file of " + std::to_string(size) + " bytes is over the limit";
    } else if (auto bytes = folder.Read(kFileName); !bytes) {
        result.failure = WhyNotRead(path, bytes.error());
        engine::LogError("save file {} cannot be read ({}); it is left as it is and nothing is saved over it",
                         std::string(kFileName), result.failure->reason);
        result.mustNotOverwrite = true;
        return result;
    } else if (auto local = DecodeOver(*bytes, newGame); !local) {
        reason = local.error();
    } else {
        result.record = std::move(local->record);
        result.notTaken = std::move(local->notTaken);
        // Moved out only after decoding, which works on a view of these bytes.
        result.bytes = std::move(*bytes);
        return result;
    }

    // Only oversized or undecodable content gets this far; blocked files returned above and stay
    // in place.
    const std::optional<std::string> aside = FreeName(folder, UnreadableName(now));
    if (!aside || !folder.Rename(kFileName, *aside)) {
        engine::LogError(
            "save file {} is unreadable ({}) and could not be moved aside; it will not be saved over",
            std::string(kFileName), reason);
        result.mustNotOverwrite = true;
        return result;
    }
    engine::LogError("save file {} is unreadable ({}); kept as {} and a new game starts",
                     std::string(kFileName), reason, *aside);
    // The save's own name is free again, so mustNotOverwrite stays false and the new game can be
    // saved.
    result.setAsideName = *aside;
    return result;
}
