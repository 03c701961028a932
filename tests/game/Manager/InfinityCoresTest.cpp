// The infinity run's figures from the designers' file: the shipped file holds the game's own, the red
// thresholds climb by the step from the first to the last, and a broken value is reported on its line and
// keeps the game's figure.
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Manager/InfinityCores.h"

namespace {

using BluePay = InfinityCores::BluePay;

TEST(InfinityCores, ShippedFileHoldsTheGamesOwnFigures) {
    const InfinityCoresLoad load = InfinityCores::Load(InfinityCores::FilePath(LUMBRITH_CONTENT_DIR), "f");
    // The message is built only when the assertion fails, so front() is not called on the empty
    // problem list of a good load.
    ASSERT_TRUE(load.Ok()) << load.problems.front().ToString();
    EXPECT_EQ(load.cores.runSeconds, 12);
    EXPECT_EQ(load.cores.firstRedCore, 1'000'000);
    EXPECT_EQ(load.cores.redStep, 10);
    EXPECT_EQ(load.cores.lastRedCore, 10'000'000'000'000'000);
    // Fatal on a wrong count, because the loop below indexes four cores.
    ASSERT_EQ(load.cores.blueCores.size(), 4u);
    // Moments count down in hundredths of a second left: in a run of 12 seconds, or 1200
    // hundredths, the core at 1000 comes 2 seconds after the start.
    const int32_t moments[] = {1000, 750, 500, 250};
    const BluePay pays[] = {BluePay::DARKGEMS, BluePay::GEMS, BluePay::DARKGEMS, BluePay::DARKGEMS};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(load.cores.blueCores[i].hundredthsLeft, moments[i]) << i;
        EXPECT_EQ(load.cores.blueCores[i].pays, pays[i]) << i;
    }
}

// An empty next means the climb is over.
struct NextCase {
    int64_t lastPaid;
    std::optional<int64_t> next;
};

TEST(InfinityCores, RedThresholdsClimbTenfoldFromAMillionToTenToTheSixteenth) {
    const NextCase cases[] = {
        {0, 1'000'000},
        {999'999, 1'000'000},  // below the first: the first is next
        {1'000'000, 10'000'000},
        {10'000'000, 100'000'000},
        {1'000'000'000'000'000, 10'000'000'000'000'000},
        {10'000'000'000'000'000, std::nullopt},  // the last is paid: no more
    };
    // Built without a file, so the cases rest on the defaults in the struct, the same figures the
    // shipped file must hold.
    const InfinityCores cores;
    for (const NextCase& c : cases) {
        EXPECT_EQ(cores.NextRedCore(c.lastPaid), c.next) << c.lastPaid;
    }
    // A step that would leave 64 bits saturates and ends the climb instead of wrapping to a small number.
    InfinityCores wide;
    // The last threshold is raised so that the overflow is really reached: 10^18 x 10 = 10^19 is
    // above the int64_t limit of about 9.22 x 10^18, and the saturated figure is still above 9 x
    // 10^18, which ends the climb.
    wide.lastRedCore = 9'000'000'000'000'000'000;
    EXPECT_EQ(wide.NextRedCore(1'000'000'000'000'000'000), std::nullopt);
}

struct BrokenCase {
    const char* name;
    const char* text;
    int line;
    const char* says;
};

TEST(InfinityCores, BrokenValuesAreReportedAndKeepTheGamesFigures) {
    const BrokenCase cases[] = {
        {"not json", "{\n\"runSeconds\": ", 2, "not valid JSON"},
        {"unknown value", "{\n\"runMinutes\": 1\n}", 2, "unknown infinity value \"runMinutes\""},
        {"zero seconds", "{\n\"runSeconds\": 0\n}", 2, "runSeconds must be a whole number from 1"},
        {"fractional seconds", "{\n\"runSeconds\": 12.5\n}", 2, "runSeconds must be a whole number"},
        {"run shorter than the cores", "{\n\"runSeconds\": 5\n}", 2, "shorter than the blue cores"},
        {"step of one", "{\n\"redCores\": { \"step\": 1 }\n}", 2,
         "redCores step must be a whole number from 2"},
        {"last below first", "{\n\"redCores\": { \"first\": 100, \"last\": 10 }\n}", 2, "no red core"},
        {"past the score cap", "{\n\"redCores\": { \"last\": 9000000000000000001 }\n}", 2, "redCores last"},
        {"unknown red value", "{\n\"redCores\": { \"every\": 5 }\n}", 2, "unknown value \"every\""},
        {"core after the run", "{\n\"blueCores\": [ { \"hundredthsLeft\": 1300, \"pays\": \"gems\" } ]\n}", 2,
         "the run lasts 1200 hundredths"},
        {"cores out of order",
         "{\n\"blueCores\": [ { \"hundredthsLeft\": 500, \"pays\": \"gems\" },\n"
         "{ \"hundredthsLeft\": 750, \"pays\": \"gems\" } ]\n}",
         2, "time left falling"},
        {"unknown pay", "{\n\"blueCores\": [ { \"hundredthsLeft\": 500, \"pays\": \"gold\" } ]\n}", 2,
         "\"gems\" or \"darkGems\""},
        {"missing pay", "{\n\"blueCores\": [ { \"hundredthsLeft\": 500 } ]\n}", 2, "exactly hundredthsLeft"},
    };
    const InfinityCores defaults;
    for (const BrokenCase& c : cases) {
        const InfinityCoresLoad load = InfinityCores::Parse(c.text, "tuning/infinity.json");
        // Exactly one problem per text: a rejected value must not set off a second complaint.
        // Fatal, since problems[0] is read next.
        ASSERT_EQ(load.problems.size(), 1u) << c.name;
        EXPECT_EQ(load.problems[0].line, c.line) << c.name;
        EXPECT_NE(load.problems[0].message.find(c.says), std::string::npos)
            << c.name << ": " << load.problems[0].message;
        // Every figure is compared, not just the broken one, so a rejected text must leave no
        // half-applied change, such as the first of 100 from the "last below first" case.
        EXPECT_EQ(load.cores.runSeconds, defaults.runSeconds) << c.name;
        EXPECT_EQ(load.cores.firstRedCore, defaults.firstRedCore) << c.name;
        EXPECT_EQ(load.cores.redStep, defaults.redStep) << c.name;
        EXPECT_EQ(load.cores.lastRedCore, defaults.lastRedCore) << c.name;
        EXPECT_EQ(load.cores.blueCores.size(), defaults.blueCores.size()) << c.name;
    }
}

// Counterpart to the rejected run of 5 seconds: 6 seconds are 600 hundredths, too short for the
// default cores at 1000 and 750, but the file brings its own at 300. The length must therefore be
// judged against the cores of the same file, not the defaults.
TEST(InfinityCores, AShorterRunTakesItsOwnCores) {
    const InfinityCoresLoad load = InfinityCores::Parse(
        "{ \"runSeconds\": 6, \"blueCores\": [ { \"hundredthsLeft\": 300, \"pays\": \"gems\" } ] }", "f");
    ASSERT_TRUE(load.Ok()) << load.problems.front().ToString();
    EXPECT_EQ(load.cores.runSeconds, 6);
    ASSERT_EQ(load.cores.blueCores.size(), 1u);
    EXPECT_EQ(load.cores.blueCores[0].hundredthsLeft, 300);
    EXPECT_EQ(load.cores.blueCores[0].pays, BluePay::GEMS);
}

}  // namespace
