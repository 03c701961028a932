/*
 * Puts encoded saves on the disk, either on the caller's thread or on a worker started when first
 * needed. One mutex guards all state, including a single waiting slot in which a newer save
 * replaces an older one. The wake condition rouses the worker, and finished tells draining callers
 * that a write is over. Each result passes through Record, which keeps the count of writes and the
 * current problem.
 */
#include "SaveSystem/SaveWriter.h"

#include <utility>

#include "SaveSystem/SaveFile.h"
#include "engine/core/Log.h"

// A waiting save is dropped, not written, so owners must drain first; a write already under way is
// finished by the join. The lock is released before joining because the worker needs it to leave
// its loop.
SaveWriter::~SaveWriter() {
    std::unique_lock lock(mutex);
    if (waiting) {
        engine::LogWarn("save writer: a save still waiting at exit was not written");
        waiting.reset();
    }
    stopping = true;
    lock.unlock();
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void SaveWriter::SetPace(Pace newPace) {
    std::unique_lock lock(mutex);
    // Saves accepted under the old pace are finished before the new one applies.
    DrainLocked(lock);
    pace = newPace;
}

SaveWriter::Pace SaveWriter::GetPace() const {
    std::lock_guard lock(mutex);
    return pace;
}

void SaveWriter::SetFlushToDisk(bool flush) {
    std::lock_guard lock(mutex);
    flushToDisk = flush;
}

void SaveWriter::Prepare(engine::DataFolder& folder) {
    std::unique_lock lock(mutex);
    DrainLocked(lock);  // nothing of ours may be mid-write while the leftovers go
    if (const int removed = folder.RemoveLeftovers(); removed > 0) {
        engine::LogInfo("data folder {}: removed {} temporary file(s) left by a run that ended mid-save",
                        folder.Path().string(), removed);
    }
    // Tests the folder at the start, so a problem shows before the first save; passing true keeps
    // the test out of the write count.
    Record(folder.CheckWritable(SaveFile::kFileName), true);
}

void SaveWriter::Submit(engine::DataFolder& folder, std::string bytes) {
    std::unique_lock lock(mutex);
    if (pace == Pace::OnCaller) {
        DrainLocked(lock);
        WriteLocked(lock, Job{&folder, std::move(bytes)});
        return;
    }
    // Three saves submitted before the worker gets to them lead to one write, of the third. The
    // job holds only a pointer to the folder, which must outlive the write.
    waiting = Job{&folder, std::move(bytes)};
    if (!worker.joinable()) {
        worker = std::thread([this] { Run(); });
    }
    lock.unlock();
    wake.notify_all();
}

bool SaveWriter::WriteNow(engine::DataFolder& folder, std::string bytes) {
    std::unique_lock lock(mutex);
    DrainLocked(lock);
    const uint64_t before = written;
    WriteLocked(lock, Job{&folder, std::move(bytes)});
    // Only a successful write raises the counter, so a higher value means success.
    return written > before;
}

void SaveWriter::Drain() {
    std::unique_lock lock(mutex);
    DrainLocked(lock);
}

void SaveWriter::Reset() {
    std::unique_lock lock(mutex);
    DrainLocked(lock);
    problem.reset();
}

uint64_t SaveWriter::Written() const {
    std::lock_guard lock(mutex);
    return written;
}

std::optional<SaveProblem> SaveWriter::Problem() const {
    std::lock_guard lock(mutex);
    return problem;
}

// Needs the mutex held; the wait releases it so the worker can proceed. Setting urgent cuts short
// a paced wait.
void SaveWriter::DrainLocked(std::unique_lock<std::mutex>& lock) {
    if (!waiting && !writing) {
        return;
    }
    urgent = true;
    wake.notify_all();
    finished.wait(lock, [this] { return !waiting && !writing; });
    urgent = false;
}

void SaveWriter::WriteLocked(std::unique_lock<std::mutex>& lock, Job job) {
    writing = true;
    // Off the frame thread the wait for the disk costs nothing, so those writes always flush; on the
    // caller's thread a headless test may skip it.
    const bool flush = flushToDisk || pace != Pace::OnCaller;
    // Released during the disk work so other threads can submit or query; writing stays true
    // meanwhile, so a drain still waits.
    lock.unlock();
    auto result = job.folder->Replace(SaveFile::kFileName, job.bytes, flush);
    lock.lock();
    writing = false;
    // Set after a failure too, so failed attempts are paced like good ones.
    lastWrite = std::chrono::steady_clock::now();
    Record(result, false);
    finished.notify_all();
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || waiting.has_value(); });
        if (!waiting) {
            return;  // stopping, nothing left
        }
        if (pace == Pace::Paced && !urgent && !stopping) {
            const auto due = lastWrite + kPacedInterval;
            if (std::chrono::steady_clock::now() < due) {
                // A newer record may replace this one meanwhile; only the newest is written.
                wake.wait_until(lock, due, [this] { return urgent || stopping; });
                continue;
            }
        }
        Job job = std::move(*waiting);
        // The lock is held from here until WriteLocked sets writing, so a drain cannot find both
        // empty while this job is still unwritten.
        waiting.reset();
        WriteLocked(lock, std::move(job));
    }
}

// Runs with the mutex held and logs only when saving starts to fail or recovers, not at each
// repeat.
void SaveWriter::Record(const tl::expected<void, engine::DataFolder::WriteFailure>& result, bool check) {
    if (result) {
        if (!check) {
            ++written;
        }
        if (problem) {
            engine::LogInfo("saving works again: the game is saved");
            problem.reset();
        }
        return;
    }
    const engine::DataFolder::WriteFailure& failure = result.error();
    if (!problem) {
        if (check) {
            engine::LogError(
                "the data folder cannot take the save ({}): progress will not be saved until it can",
                failure.reason);
        } else {
            engine::LogError("saving has started to fail ({}); the save on disk keeps the last good record",
                             failure.reason);
        }
    }
    // Replaced at each failure, so the kind and reason are those of the latest one even though
    // only the first was logged.
    problem = SaveProblem{SaveProblem::KindOf(failure.error), failure.reason};
}
