// check-content reads the challenge entries' file: a +5 entry left open so late that a win would climb
// past the grade cap is one line naming the file and the entry.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ProcessRunner.h"

namespace {

TEST(ChallengeCheck, AnEntryOpenPastTheCapIsAProblem) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const test::ProcessResult run =
        test::ProcessRunner::Run(LUMBRITH_BINARY, {"check-content", "--content", dir.string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string file = (dir / "tuning" / "challenge.json").string();
    EXPECT_NE(
        run.out.find(file + ":3: FIVEUP closedFrom 34999 lets a win of 5 grades climb past the grade cap "
                            "35000\n"),
        std::string::npos)
        << run.out;
    // The well-formed entries beside it are not reported.
    EXPECT_EQ(run.out.find(file + ":2:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(file + ":4:"), std::string::npos) << run.out;
}

}  // namespace
