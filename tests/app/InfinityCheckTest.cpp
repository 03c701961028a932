// check-content reads the infinity run's file: blue cores listed out of the clock's order are one line
// naming the file and the line, and the well-formed values beside them are not reported.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ProcessRunner.h"

namespace {

TEST(InfinityCheck, BlueCoresOutOfTheClocksOrderAreAProblem) {
    const auto dir = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    const test::ProcessResult run =
        test::ProcessRunner::Run(LUMBRITH_BINARY, {"check-content", "--content", dir.string()});
    EXPECT_EQ(run.exitCode, 1);
    const std::string file = (dir / "tuning" / "infinity.json").string();
    EXPECT_NE(run.out.find(file + ":4: blueCores must come in the order the clock reaches them (time left "
                                  "falling)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find(file + ":2:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(file + ":3:"), std::string::npos) << run.out;
}

}  // namespace
