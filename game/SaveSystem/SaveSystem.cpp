/*
 * Connects the live record to the save file through static state shared by the whole program. A
 * request only sets a flag; the flush later encodes the record and hands the bytes to the one
 * SaveWriter, while SaveNow skips the wait. Loading goes through SaveFile::Read, whose verdict
 * sets the guard that CanWrite checks before each save. KeepLoadedCopy works on the bytes of the
 * last load, so it belongs after LoadSave and before the next save.
 */
#include "SaveSystem/SaveSystem.h"

#include <utility>

#include "SaveSystem/GameDataJson.h"
#include "SaveSystem/SaveFile.h"
#include "engine/core/Log.h"
#include "engine/scene/Context.h"

// One bound pointer is enough to switch both over: a record bound without a folder gives a null
// folder and its saves are skipped, rather than landing in the attached folder.
SaveSystem::Target SaveSystem::CurrentTarget() {
    if (boundRecord != nullptr || boundFolder != nullptr) {
        return {boundRecord, boundFolder};
    }
    return {attachedRecord, attachedFolder};
}

// Built at first use and shared by all callers, so drains and failures concern the same queue.
SaveWriter& SaveSystem::Writer() {
    static SaveWriter writer;
    return writer;
}

void SaveSystem::Attach(GameData& record, engine::DataFolder* folder, CloudReceiver receiver) {
    attachedRecord = &record;
    attachedFolder = folder;
    cloudReceiver = std::move(receiver);
    if (folder != nullptr) {
        Writer().Prepare(*folder);
    }
}

// Compares addresses, not contents. Drain covers only bytes already handed to the writer; a save
// that is merely marked pending needs WriteOutPending first.
void SaveSystem::Detach(const GameData& record) {
    if (attachedRecord == &record) {
        // The last record handed over reaches the disk before its folder can go away.
        Writer().Drain();
        attachedRecord = nullptr;
        attachedFolder = nullptr;
        cloudReceiver = nullptr;
    }
}

void SaveSystem::Bind(GameData* record, engine::DataFolder* folder) {
    // What a bound tool writes is written before it returns; the game's own pace comes back with the
    // data manager that sets it.
    Writer().Reset();
    Writer().SetPace(SaveWriter::Pace::OnCaller);
    boundRecord = record;
    boundFolder = folder;
    pending = false;
    mustNotOverwrite = false;
    blockedSaid = false;
    readFailure.reset();
    loadedBytes.clear();
}

void SaveSystem::SetUtcClock(std::function<std::chrono::system_clock::time_point()> clock) {
    utcClock = std::move(clock);
}

void SaveSystem::SaveGameDataToJson() {
    pending = true;
}

void SaveSystem::FlushPendingSave() {
    if (!pending) {
        return;
    }
    // Cleared before the check, so a refused save is not tried again each frame but only when a
    // new request comes.
    pending = false;
    const Target target = CurrentTarget();
    if (!CanWrite(target)) {
        return;
    }
    // Encoding happens here, on the caller's thread, so the writer gets finished bytes and never
    // reads the record while the game changes it.
    Writer().Submit(*target.folder, SaveFile::Encode(*target.record));
}

bool SaveSystem::SaveNow() {
    // The record written below already holds the changes a pending request stood for, so the end
    // of the frame need not write them again.
    pending = false;
    const Target target = CurrentTarget();
    if (!CanWrite(target)) {
        return false;
    }
    // The folder has said why when it fails (once); the old file is intact.
    return Writer().WriteNow(*target.folder, SaveFile::Encode(*target.record));
}

bool SaveSystem::CanWrite(const Target& target) {
    if (target.record == nullptr || target.folder == nullptr) {
        engine::LogWarn("save skipped: no game record or data folder to save to");
        return false;
    }
    if (WritesBlocked()) {
        if (!blockedSaid) {
            engine::LogError(
                "saves skipped for this run: the save file {} could not be read or moved aside "
                "and is kept as it is",
                std::string(SaveFile::kFileName));
            blockedSaid = true;
        }
        return false;
    }
    return true;
}

void SaveSystem::WriteOutPending() {
    // Flush comes first: draining alone would miss a save that is marked but not yet encoded.
    FlushPendingSave();
    Writer().Drain();
}

std::optional<std::string> SaveSystem::UnsavedReason() {
    // The guard is asked first because blocked saves never reach the writer, which would then have
    // no problem to report.
    if (WritesBlocked()) {
        return "the save file " + std::string(SaveFile::kFileName) +
               " could not be read and was not written over";
    }
    if (std::optional<SaveProblem> problem = Writer().Problem()) {
        return problem->reason;
    }
    return std::nullopt;
}

std::optional<GameData> SaveSystem::LoadGameDataToJson() {
    return LoadSave(GameDataJson::NewGameScalars()).record;
}

SaveSystem::Loaded SaveSystem::LoadSave(const GameData& newGame) {
    const Target target = CurrentTarget();
    if (target.folder == nullptr) {
        engine::LogWarn("no data folder: the game starts without its save");
        return {};
    }
    const auto now = utcClock ? utcClock() : std::chrono::system_clock::now();
    SaveFile::ReadResult read = SaveFile::Read(*target.folder, now, newGame);
    // Decided anew at every load: the file read now is the one a save would replace.
    mustNotOverwrite = read.mustNotOverwrite;
    blockedSaid = false;
    // A failure replaces the one from the last load, and a good read clears it. The name of a file
    // set aside is not passed on; SaveFile::Read has logged it.
    readFailure = std::move(read.failure);
    loadedBytes = std::move(read.bytes);
    return {std::move(read.record), std::move(read.notTaken)};
}

namespace {

// A file damaged all over could name thousands of entries; the line names the first ones.
constexpr std::size_t kMaxNamed = 64;

// With 70 entries the text holds the first 64 and ends in ", and 6 more".
std::string Named(const std::vector<std::string>& mended) {
    std::string text;
    for (std::size_t i = 0; i < mended.size() && i < kMaxNamed; ++i) {
        text.append(i == 0 ? "" : ", ").append(mended[i]);
    }
    if (mended.size() > kMaxNamed) {
        text.append(", and ").append(std::to_string(mended.size() - kMaxNamed)).append(" more");
    }
    return text;
}

}  // namespace

void SaveSystem::KeepLoadedCopy(const std::vector<std::string>& mended) {
    if (mended.empty()) {
        return;
    }
    const Target target = CurrentTarget();
    if (target.folder == nullptr) {
        return;
    }
    const auto now = utcClock ? utcClock() : std::chrono::system_clock::now();
    auto kept = SaveFile::KeepReadCopy(*target.folder, loadedBytes, now);
    if (!kept) {
        // With no copy on disk, the save file is the only place that still holds the unmended
        // values. The guard holds until the next load or Bind.
        mustNotOverwrite = true;
        engine::LogError(
            "save file {}: {} field(s) mended ({}), but no copy of the file could be kept ({}); "
            "it will not be saved over",
            std::string(SaveFile::kFileName), mended.size(), Named(mended), kept.error());
        return;
    }
    engine::LogWarn("save file {}: {} field(s) mended, the file as read kept as {}: {}",
                    std::string(SaveFile::kFileName), mended.size(), *kept, Named(mended));
}

std::string SaveSystem::GetGameDataToJson() {
    const Target target = CurrentTarget();
    if (target.record == nullptr) {
        engine::LogError("no game record to send");
        return {};
    }
    return GameDataJson::Write(*target.record);
}

void SaveSystem::SetJsonToGameData(std::string_view text) {
    // Stays empty when the text is refused, and the receiver is called all the same, so it learns
    // that the request ended without a record.
    std::optional<GameData> record;
    if (auto parsed = GameDataJson::Parse(text)) {
        record = std::move(*parsed);
    } else {
        engine::LogWarn("cloud save refused: {}", parsed.error());
    }
    if (cloudReceiver) {
        cloudReceiver(std::move(record));
    } else {
        engine::LogError("cloud save dropped: the data manager is not awake");
    }
}
