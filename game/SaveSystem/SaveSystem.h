#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "SaveSystem/Serialized/GameData.h"

namespace engine {
class DataFolder;
}

// The game's save operations on the data manager's live record (DM::inst->gameData) and its data folder.
// Asking for a save only marks it pending; it is written once, by FlushPendingSave at the end of the frame,
// however many changes asked for it. SaveNow writes at once, for the moments that cannot wait.
class SaveSystem {
public:
    // Asks for the live record to be saved; written once at the end of this frame.
    static void SaveGameDataToJson();
    // The record stored in the save file, or nothing (no file, or an unreadable one, which is kept aside).
    static std::optional<GameData> LoadGameDataToJson();
    // The live record's JSON text (not Base64-wrapped): the cloud save's payload.
    static std::string GetGameDataToJson();
    // Parses a cloud save's text and hands the record to DM::LoadAllGameDataFromCloud; a text that is not
    // a record (or lacks the core fields) is handed over as nothing, and the local game is kept.
    static void SetJsonToGameData(std::string_view text);

    // Writes the save once if one was asked for since the last write. Called at the end of every frame.
    static void FlushPendingSave();
    // Writes the live record now (any pending save with it). False when nothing could be written.
    static bool SaveNow();
    // True when a save was asked for and not yet written.
    static bool IsSavePending() { return pending; }
    // How many times the save file has been written in this run.
    static uint64_t SavesWritten() { return savesWritten; }

    // Uses this record and folder instead of the data manager's (tools, benchmarks, tests); nullptr for
    // both goes back to the data manager. Also clears any pending save and the overwrite guard.
    static void Bind(GameData* record, engine::DataFolder* folder);
    // Whether a save is flushed to the disk before it replaces the old file (default true).
    static void SetFlushToDisk(bool flush) { flushToDisk = flush; }
    // The clock that dates an unreadable file set aside (default: the system clock).
    static void SetUtcClock(std::function<std::chrono::system_clock::time_point()> clock);

private:
    struct Target {
        GameData* record = nullptr;
        engine::DataFolder* folder = nullptr;
    };
    static Target CurrentTarget();

    static inline bool pending = false;
    static inline bool flushToDisk = true;
    // Set when an unreadable save could not be moved aside: writing would destroy it.
    static inline bool mustNotOverwrite = false;
    static inline uint64_t savesWritten = 0;
    static inline GameData* boundRecord = nullptr;
    static inline engine::DataFolder* boundFolder = nullptr;
    static inline std::function<std::chrono::system_clock::time_point()> utcClock;
};
