/*
 * Owns the started routines and drives them in start order. Start stores a routine and runs it to
 * its first wait; Tick then polls each running entry and resumes those that are due. Endings go
 * through EndEntry, which frees the frame at once or, while the routine is executing, leaves that
 * to the caller that is running it. Ended entries stay in the list until a later Tick compacts it,
 * so their final state can still be queried.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

namespace engine {

RoutineRunner::RoutineRunner(const FrameClock* frameClock) : clock(frameClock) {}

RoutineRunner::~RoutineRunner() {
    // Frames are destroyed after the list is emptied, so a routine's locals see an empty runner.
    auto dying = std::move(entries);
    entries.clear();
    dying.clear();
}

void RoutineRunner::SetClock(const FrameClock& frameClock) {
    clock = &frameClock;
}

RoutineId RoutineRunner::Start(Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        return {};
    }
    const RoutineId id{nextId++};
    // The clock must be set before the first run, which may already begin a wait and stamp it with
    // the current frame.
    routine.SetClock(clock);
    // The entry is listed before it runs, so code inside the routine can already find and stop it.
    entries.push_back(std::make_unique<Entry>(Entry{id, std::move(routine), RoutineState::Running, false}));
    if (onWorkGiven) {
        onWorkGiven();
    }
    ResumeEntry(*entries.back());
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    if (Entry* entry = FindEntry(id); entry != nullptr && entry->state == RoutineState::Running) {
        EndEntry(*entry, RoutineState::Aborted);
    }
}

void RoutineRunner::StopAll() {
    // Index loop: destroying a frame may run code that starts routines (they are stopped too).
    for (std::size_t i = 0; i < entries.size(); ++i) {  // NOLINT(modernize-loop-convert): may grow
        if (entries[i]->state == RoutineState::Running) {
            EndEntry(*entries[i], RoutineState::Aborted);
        }
    }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return State(id) == RoutineState::Running;
}

RoutineState RoutineRunner::State(RoutineId id) const {
    const Entry* entry = FindEntry(id);
    return entry != nullptr ? entry->state : RoutineState::Unknown;
}

int RoutineRunner::RunningCount() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry->state == RoutineState::Running;
    }));
}

void RoutineRunner::Tick(const FrameClock& frameClock) {
    // resumeDepth also catches a Tick made by a routine during its first run from Start, when
    // tickDepth is still 0.
    if (tickDepth > 0 || resumeDepth > 0) {
        LogWarn("RoutineRunner::Tick called from inside one of its own routines; ignored");
        return;
    }
    clock = &frameClock;
    if (entries.empty()) {
        return;
    }
    // This must come before tickDepth is raised, as Compact does nothing while a tick is in
    // progress.
    Compact();
    ++tickDepth;
    const std::size_t count = entries.size();  // routines started during this Tick wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries[i];  // entries are never freed during Tick
        // A routine resumed earlier in this loop may have stopped this one.
        if (entry.state != RoutineState::Running) {
            continue;
        }
        entry.routine.SetClock(&frameClock);
        entry.executing = true;  // a wait condition may stop its own routine
        const bool due = entry.routine.PollWait(frameClock);
        entry.executing = false;
        // The condition stopped its own routine. EndEntry could only flag it then, so the frame is
        // freed here.
        if (entry.state != RoutineState::Running) {
            entry.routine.Reset();
        } else if (entry.routine.Faulted()) {
            EndEntry(entry, RoutineState::Aborted);
        } else if (due) {
            ResumeEntry(entry);
        }
    }
    --tickDepth;
}

RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) {
    for (auto& entry : entries) {
        if (entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) const {
    for (const auto& entry : entries) {
        if (entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

void RoutineRunner::ResumeEntry(Entry& entry) {
    entry.executing = true;
    // A counter rather than a flag, because a routine may start another, which nests this call.
    ++resumeDepth;
    entry.routine.Resume();
    --resumeDepth;
    entry.executing = false;
    // The stop is tested first, so a routine that was stopped and then ran to its end stays
    // Aborted.
    if (entry.state != RoutineState::Running) {
        entry.routine.Reset();  // stopped while executing: now suspended, so its frame can go
    } else if (entry.routine.Faulted()) {
        EndEntry(entry, RoutineState::Aborted);
    } else if (entry.routine.Done()) {
        EndEntry(entry, RoutineState::Finished);
    }
}

void RoutineRunner::EndEntry(Entry& entry, RoutineState state) {
    // The state changes before the frame is destroyed, so a destructor that calls Stop on the same
    // id finds nothing left to end.
    entry.state = state;
    if (entry.executing) {
        entry.routine.RequestStop();  // destroyed by ResumeEntry/Tick once it suspends
    } else {
        entry.routine.Reset();
    }
}

void RoutineRunner::Compact() {
    // Callers further up the stack may hold references to entries, so erasing waits until no tick
    // or resume is active.
    if (tickDepth == 0 && resumeDepth == 0) {
        std::erase_if(entries, [](const auto& entry) { return entry->state != RoutineState::Running; });
    }
}

}  // namespace engine
