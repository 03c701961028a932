#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "SaveSystem/SaveProblem.h"
#include "engine/platform/DataFolder.h"

// Puts the save file's bytes on the disk: durably (the temporary file flushed before it replaces the
// save, the folder after), and out of the frame's way. A window run hands every save to a writer
// thread, so a slow disk never stalls a frame; a headless run, which plays hundreds of saves into one
// second of the machine, keeps only the newest record waiting and writes at most every 100 ms of the
// machine's time, the last record always included (Drain). Only a record that is newer than the one on
// disk is ever waiting, so dropping an older one loses nothing.
//
// Failures are counted, not repeated: one log line when saving starts to fail, naming the reason, and
// one when it works again; while it fails, Problem() says why.
class SaveWriter {
public:
    enum class Pace {
        OnCaller,    // written at once on the calling thread (tools, tests)
        Background,  // every record written by the writer thread as soon as it can
        Paced,       // the newest record written by the writer thread, at most every kPacedInterval
    };
    static constexpr std::chrono::milliseconds kPacedInterval{100};

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Stops the thread. Whoever hands a folder drains before the folder goes; a record still waiting
    // then is dropped (with a log line) rather than written into a folder that may be gone.
    ~SaveWriter();

    // How records are written from now on; what is waiting is written first.
    void SetPace(Pace newPace);
    Pace GetPace() const;
    // Whether writes on the caller's thread flush the temporary file and the folder to the disk (default
    // true); the writer thread's always do.
    void SetFlushToDisk(bool flush);

    // The start of a run on `folder`: removes the temporary files a killed run left, and checks at once
    // that the folder takes new files (a read-only or full one is said now, not at the first save).
    void Prepare(engine::DataFolder& folder);
    // Hands over the newest record's bytes; an older one still waiting is dropped.
    void Submit(engine::DataFolder& folder, std::string bytes);
    // Writes these bytes now (after nothing: they are the newest) and waits; false when they failed.
    bool WriteNow(engine::DataFolder& folder, std::string bytes);
    // Writes whatever is waiting now, whatever the pace, and waits until it is on the disk.
    void Drain();
    // Forgets a failure (a new folder is being bound); what is waiting is written first.
    void Reset();

    // Saves that reached the file.
    uint64_t Written() const;
    // Why the last write (or the folder check at start) failed; nothing while saving works.
    std::optional<SaveProblem> Problem() const;

private:
    struct Job {
        engine::DataFolder* folder = nullptr;
        std::string bytes;
    };

    void Run();
    void WriteLocked(std::unique_lock<std::mutex>& lock, Job job);
    void Record(const tl::expected<void, engine::DataFolder::WriteFailure>& result, bool check);
    void DrainLocked(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex;
    std::condition_variable wake;      // the writer thread: a record is waiting, or stop
    std::condition_variable finished;  // the waiters: a write has ended
    std::optional<Job> waiting;
    bool writing = false;
    bool urgent = false;  // write what is waiting now, whatever the pace
    bool stopping = false;
    Pace pace = Pace::OnCaller;
    bool flushToDisk = true;
    std::chrono::steady_clock::time_point lastWrite{};
    uint64_t written = 0;
    std::optional<SaveProblem> problem;
    std::thread worker;
};
