#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "SaveSystem/Serialized/GameData.h"

namespace engine {
class DataFolder;
}

// The local save file: one line of Base64 of the record's JSON text, named "R2FtZURhdGE=" (the Base64 of
// "GameData") in the game's data folder. Writing replaces the file atomically; a file whose content is
// damaged is moved aside under a dated name, never overwritten or deleted. A file the system will not let
// the game read is left exactly where and as it is.
class SaveFile {
public:
    static constexpr std::string_view kFileName = "R2FtZURhdGE=";

    // Why the system would not let the save be read; its content is unknown, so it is not damaged.
    enum class Blocked { NoPermission, NotAFile, ReadError };
    struct ReadFailure {
        Blocked kind = Blocked::ReadError;
        std::string reason;
    };

    // What reading the file found.
    struct ReadResult {
        // The record, when the file held one.
        std::optional<GameData> record;
        // Fields the file lacked or held with the wrong type: they took their new-game values.
        std::vector<std::string> notTaken;
        // The file's bytes as read, when it held a record (kept aside if anything in it is mended).
        std::string bytes;
        // The name an unreadable file was moved to.
        std::optional<std::string> setAsideName;
        // Set when the file is there but could not be read at all.
        std::optional<ReadFailure> failure;
        // True when a file exists that could not be read, or not moved aside: saving over it would lose it.
        bool mustNotOverwrite = false;
    };

    // The file's bytes for a record: Base64 of its JSON text, no line break.
    static std::string Encode(const GameData& record);

    // Writes the record over the save file atomically (temporary file, flush when asked, rename).
    static tl::expected<void, std::string> Write(const GameData& record, engine::DataFolder& folder,
                                                 bool flush = true);

    // Reads the save file field by field over `newGame` (GameDataJson::ReadLocal). No file: no record.
    // A file that is over 1 MiB, not Base64, not UTF-8 or not a JSON object of the record is renamed to
    // "R2FtZURhdGE=.unreadable-YYYYMMDD-HHMMSS" (UTC, from `now`; "-2", "-3", ... added when taken), with one
    // log line naming it, and no record is given. A file that cannot be opened or read (no permission, a
    // folder in its place, an I/O error) gives a failure and must not be overwritten; it is not moved.
    static ReadResult Read(engine::DataFolder& folder, std::chrono::system_clock::time_point now,
                           const GameData& newGame);
    // Read over the new-game scalars, arrays the file lacks left absent.
    static ReadResult Read(engine::DataFolder& folder, std::chrono::system_clock::time_point now);

    // Decodes the file's bytes into a record, or says why they are not one. Base64 wrapped over several
    // lines or without its padding reads as the same record.
    static tl::expected<GameData, std::string> Decode(std::string_view fileBytes);

    // Writes the file's bytes as they were read to "R2FtZURhdGE=.mended-YYYYMMDD-HHMMSS" beside the save
    // (suffixed like an unreadable file when taken) before a mended record replaces it; the name, or why not.
    static tl::expected<std::string, std::string> KeepReadCopy(engine::DataFolder& folder,
                                                               std::string_view bytes,
                                                               std::chrono::system_clock::time_point now);

    // "R2FtZURhdGE=.unreadable-YYYYMMDD-HHMMSS" for a moment, in UTC.
    static std::string UnreadableName(std::chrono::system_clock::time_point now);
    // "R2FtZURhdGE=.mended-YYYYMMDD-HHMMSS" for a moment, in UTC.
    static std::string MendedName(std::chrono::system_clock::time_point now);
};
