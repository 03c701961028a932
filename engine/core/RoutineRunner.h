#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class FrameClock;

/// Identifies one started routine. Ids are never reused, so a stale id never stops a newer routine.
struct RoutineId {
    std::uint64_t value = 0;
    /// False for the default (never started) id.
    bool Valid() const { return value != 0; }
    /// Same routine.
    bool operator==(const RoutineId&) const = default;
};

/// Life of a started routine.
enum class RoutineState {
    Unknown,   // never started here, or already cleaned up after it ended
    Running,   // waiting or executing
    Finished,  // ran to its end
    Aborted,   // stopped, or ended by an exception
};

/// The routines of one owner (a component). Tick once per frame resumes every routine whose wait is
/// over, in the order they were started. Safe against stopping and starting during Tick: a routine
/// stopped while it is executing (by itself or by a routine it started) is destroyed at its next
/// suspension and runs no further; any other stopped routine is destroyed at once.
/// Hazard: do not destroy the runner from inside one of its own routines.
class RoutineRunner {
public:
    /// A runner; `clock` (may be null until SetClock or the first Tick) stamps when waits begin.
    explicit RoutineRunner(const FrameClock* clock = nullptr);
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    /// Destroys every routine still held.
    ~RoutineRunner();

    /// Sets the frame clock whose frame count marks the frame in which a wait begins.
    void SetClock(const FrameClock& clock);
    /// Called each time a routine is handed over (before it first runs): the owner lists itself for ticks.
    void SetOnWorkGiven(std::function<void()> fn) { onWorkGiven = std::move(fn); }

    /// Runs the routine at once up to its first wait and keeps it; an id that is not running if it
    /// already ended (or the routine was empty).
    RoutineId Start(Routine routine);
    /// Stops a running routine (no effect on an ended or unknown id).
    void Stop(RoutineId id);
    /// Stops every routine of this runner.
    void StopAll();
    /// True while the routine has neither finished nor been stopped.
    bool IsRunning(RoutineId id) const;
    /// Explicit state of a routine (Unknown once cleaned up after it ended).
    RoutineState State(RoutineId id) const;
    /// Number of routines still running.
    int RunningCount() const;
    /// True when nothing is held, running or ended: a Tick would do nothing.
    bool Idle() const { return entries.empty(); }

    /// Once per frame: counts this frame into every wait and resumes the routines that are due.
    /// Routines started during Tick are first polled on the next Tick.
    void Tick(const FrameClock& clock);

private:
    struct Entry {
        RoutineId id;
        Routine routine;
        RoutineState state = RoutineState::Running;
        bool executing = false;
    };

    Entry* FindEntry(RoutineId id);
    const Entry* FindEntry(RoutineId id) const;
    void ResumeEntry(Entry& entry);
    void EndEntry(Entry& entry, RoutineState state);
    void Compact();

    const FrameClock* clock = nullptr;
    std::function<void()> onWorkGiven;
    std::vector<std::unique_ptr<Entry>> entries;  // unique_ptr: stable while entries are added mid-Tick
    std::uint64_t nextId = 1;
    int tickDepth = 0;
    int resumeDepth = 0;
};

}  // namespace engine
