#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "SaveSystem/Serialized/GameData.h"

namespace engine {
class DataFolder;
}

// The local save file: one line of Base64 of the record's JSON text, named "R2FtZURhdGE=" (the Base64 of
// "GameData") in the game's data folder. Writing replaces the file atomically; a file that cannot be read
// back is moved aside under a dated name, never overwritten or deleted.
class SaveFile {
public:
    static constexpr std::string_view kFileName = "R2FtZURhdGE=";

    // What reading the file found.
    struct ReadResult {
        // The record, when the file held one.
        std::optional<GameData> record;
        // The name an unreadable file was moved to.
        std::optional<std::string> setAsideName;
        // True when a file exists that could neither be read nor moved aside: saving over it would lose it.
        bool mustNotOverwrite = false;
    };

    // The file's bytes for a record: Base64 of its JSON text, no line break.
    static std::string Encode(const GameData& record);

    // Writes the record over the save file atomically (temporary file, flush when asked, rename).
    static tl::expected<void, std::string> Write(const GameData& record, engine::DataFolder& folder,
                                                 bool flush = true);

    // Reads the save file. No file: no record. A file that is over 1 MiB, not Base64, not UTF-8 or
    // not a JSON object of the record is renamed to
    // "R2FtZURhdGE=.unreadable-YYYYMMDD-HHMMSS" (UTC, from `now`; "-2", "-3", ... added when taken), with one
    // log line naming it, and no record is given.
    static ReadResult Read(engine::DataFolder& folder, std::chrono::system_clock::time_point now);

    // Decodes the file's bytes into a record, or says why they are not one.
    static tl::expected<GameData, std::string> Decode(std::string_view fileBytes);

    // "R2FtZURhdGE=.unreadable-YYYYMMDD-HHMMSS" for a moment, in UTC.
    static std::string UnreadableName(std::chrono::system_clock::time_point now);
};
