/*
 * Keeps the first SIGTERM, SIGINT or SIGHUP in a single flag that the handler writes and ordinary
 * code polls through Received. Clear puts it back to 0, after which the next signal is recorded
 * again.
 */
#include "engine/platform/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) {
    // Async-signal-safe: one store. A second signal while the game saves changes nothing.
    if (received == 0) {
        received = signal;
    }
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls such as read resume after the handler instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::Received() {
    return received;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a stop signal";
    }
}

void StopSignals::Clear() {
    received = 0;
}

}  // namespace engine
