#pragma once

namespace engine {

/// The system's requests to end the process (SIGTERM, SIGINT, SIGHUP), turned into a flag the frame loop
/// reads: the handler only records which signal came, so the game ends after the current frame and
/// saves on the main loop like any other end of play.
class StopSignals {
public:
    /// Installs the handlers (again is harmless). Call before the window opens, so that the windowing
    /// library leaves these signals to us.
    static void Install();
    /// The first stop signal received since Install, or 0.
    static int Received();
    /// The signal's name ("SIGTERM"), or "signal N".
    static const char* Name(int signal);
    /// Forgets a received signal (tests that send themselves one).
    static void Clear();
};

}  // namespace engine
