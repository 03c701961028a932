#include "engine/platform/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace engine {
namespace {

// Each stop signal only sets the flag the frame loop reads: the process goes on, and the first signal
// is the one remembered (a second one while the game saves changes nothing).
TEST(StopSignals, EachStopSignalIsRecordedAndTheProcessGoesOn) {
    struct Case {
        int signal;
        const char* name;
    };
    const Case cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    StopSignals::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StopSignals::Clear();
        EXPECT_EQ(StopSignals::Received(), 0);
        ASSERT_EQ(std::raise(c.signal), 0);
        EXPECT_EQ(StopSignals::Received(), c.signal);
        EXPECT_EQ(std::string(StopSignals::Name(c.signal)), c.name);
        ASSERT_EQ(std::raise(c.signal == SIGTERM ? SIGINT : SIGTERM), 0);
        EXPECT_EQ(StopSignals::Received(), c.signal) << "the first signal wins";
    }
    StopSignals::Clear();
    EXPECT_EQ(StopSignals::Received(), 0);
}

}  // namespace
}  // namespace engine
