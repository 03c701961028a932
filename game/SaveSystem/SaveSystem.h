#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SaveSystem/SaveFile.h"
#include "SaveSystem/SaveProblem.h"
#include "SaveSystem/SaveWriter.h"
#include "SaveSystem/Serialized/GameData.h"

namespace engine {
class DataFolder;
}

// The game's save operations on the live record and the data folder they are handed (the data manager
// attaches its record when it wakes; tools and tests bind their own). Asking for a save only marks it
// pending; it is written once, by FlushPendingSave at the end of the frame, however many changes asked for
// it. SaveNow writes at once, for the moments that cannot wait. The bytes go to the disk through the
// SaveWriter (off the frame thread in a real run, paced in a headless one).
class SaveSystem {
public:
    using CloudReceiver = std::function<void(std::optional<GameData>)>;

    // Asks for the live record to be saved; written once at the end of this frame.
    static void SaveGameDataToJson();
    // The record stored in the save file, or nothing (no file, or an unreadable one, which is kept aside).
    static std::optional<GameData> LoadGameDataToJson();

    // What loading the save found: the record read field by field over `newGame`, with the fields that
    // took newGame's values, or nothing (see ReadFailure when the system kept the file from being read).
    struct Loaded {
        std::optional<GameData> record;
        std::vector<std::string> notTaken;
    };
    static Loaded LoadSave(const GameData& newGame);
    // After a loaded record was mended (`mended` names every field): keeps the file as it was read beside
    // the save, then names the fields in one warning line. When no copy can be kept, the save is not
    // written over for the rest of the run, so the player's file stays whole.
    static void KeepLoadedCopy(const std::vector<std::string>& mended);
    // Why the save file could not be read at the last load, when the system was in the way.
    static const std::optional<SaveFile::ReadFailure>& ReadFailure() { return readFailure; }
    // The live record's JSON text (not Base64-wrapped): the cloud save's payload.
    static std::string GetGameDataToJson();
    // Parses a cloud save's text and hands the record to the attached receiver (the data manager's
    // LoadAllGameDataFromCloud); a text that is not a record (or lacks the core fields) is handed over as
    // nothing, and the local game is kept.
    static void SetJsonToGameData(std::string_view text);

    // Writes the save once if one was asked for since the last write. Called at the end of every frame.
    static void FlushPendingSave();
    // Writes the live record now (any pending save with it). False when nothing could be written.
    static bool SaveNow();
    // True when a save was asked for and not yet written.
    static bool IsSavePending() { return pending; }
    // How many times the save file has been written in this run.
    static uint64_t SavesWritten() { return Writer().Written(); }
    // True while the save file on disk must not be written over: it exists but the system would not let
    // it be read (permissions, an I/O error, a folder in its place), or it is damaged and could not be
    // moved aside. Every writer of the save file asks this first and writes nothing while it holds.
    static bool WritesBlocked() { return mustNotOverwrite; }

    // Uses this record and folder instead of the attached ones (tools, benchmarks, tests); nullptr for
    // both goes back to the attached ones. Also clears any pending save and the overwrite guard.
    static void Bind(GameData* record, engine::DataFolder* folder);
    // The game's live record, its folder (none while the record must not be written) and who takes a
    // record from the cloud. The record must stay until it is detached.
    static void Attach(GameData& record, engine::DataFolder* folder, CloudReceiver receiver);
    // Forgets the attached record if it is this one (a newer one may have been attached since).
    static void Detach(const GameData& record);
    // Whether a save written on the frame thread is flushed to the disk before it replaces the old file
    // (default true); the writer thread always flushes.
    static void SetFlushToDisk(bool flush) { Writer().SetFlushToDisk(flush); }
    // How saves reach the disk: on the frame thread (the default: tools and tests), on the writer thread
    // (a window run), or paced on it (a headless run). Binding a record goes back to the frame thread.
    static void SetWritePace(SaveWriter::Pace pace) { Writer().SetPace(pace); }
    // Puts every save asked for and handed over on the disk now, and waits (the end of a run, a test
    // that reads the file).
    static void WriteOutPending();
    // Why saving fails, while it does; nothing while it works.
    static std::optional<SaveProblem> SaveFailure() { return Writer().Problem(); }
    // Why the game's progress is not on the disk as the run ends: the last save failed, or the save on
    // disk may not be written over. Nothing when the last save was written.
    static std::optional<std::string> UnsavedReason();
    // The clock that dates an unreadable file set aside (default: the system clock).
    static void SetUtcClock(std::function<std::chrono::system_clock::time_point()> clock);

private:
    struct Target {
        GameData* record = nullptr;
        engine::DataFolder* folder = nullptr;
    };
    static Target CurrentTarget();
    static SaveWriter& Writer();
    // Whether a save may go to this target now (logs why not).
    static bool CanWrite(const Target& target);

    static inline bool pending = false;
    // Set when the save could not be read or could not be moved aside: writing would destroy it.
    static inline bool mustNotOverwrite = false;
    // Said once per blocked stretch, not at every frame's save.
    static inline bool blockedSaid = false;
    static inline std::optional<SaveFile::ReadFailure> readFailure;
    // The save file's bytes as the last load read them, for the copy kept when anything is mended.
    static inline std::string loadedBytes;
    static inline GameData* boundRecord = nullptr;
    static inline engine::DataFolder* boundFolder = nullptr;
    static inline GameData* attachedRecord = nullptr;
    static inline engine::DataFolder* attachedFolder = nullptr;
    static inline CloudReceiver cloudReceiver;
    static inline std::function<std::chrono::system_clock::time_point()> utcClock;
};
