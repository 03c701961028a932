// The challenge entries' figures from the designers' file: the shipped file holds the game's own, and a
// broken entry is reported on its line and keeps the game's figures.
#include <string>

#include <gtest/gtest.h>

#include "UI/ChallengeOffer.h"

namespace {

// Checks how the challenge entries' figures are read, taking a default-constructed ChallengeOffer
// as the reference. Load reads the shipped file and Parse takes literal text; both return an offer
// together with a list of problems. The offer must stay usable even when problems are reported, so
// the tests check both halves of the result.
TEST(ChallengeOffer, ShippedFileHoldsTheGamesOwnFigures) {
    const ChallengeOfferLoad load = ChallengeOffer::Load(ChallengeOffer::FilePath(LUMBRITH_CONTENT_DIR), "f");
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list after a good load.
    ASSERT_TRUE(load.Ok()) << load.problems.front().ToString();
    const ChallengeOffer defaults;
    for (size_t i = 0; i < defaults.entries.size(); ++i) {
        EXPECT_EQ(load.offer.entries[i].gems, defaults.entries[i].gems) << i;
        EXPECT_EQ(load.offer.entries[i].openFrom, defaults.entries[i].openFrom) << i;
        EXPECT_EQ(load.offer.entries[i].closedFrom, defaults.entries[i].closedFrom) << i;
    }
    // The loop would still pass if the file and the defaults changed together; these literals pin
    // the prices themselves.
    EXPECT_EQ(load.offer.Of(ChallengeType::FIVEUP).gems, 25);
    EXPECT_EQ(load.offer.Of(ChallengeType::TENUP).gems, 50);
}

struct BrokenCase {
    const char* name;
    const char* text;
    int line;
    const char* says;
};

TEST(ChallengeOffer, BrokenEntriesAreReportedAndKeepTheGamesFigures) {
    const BrokenCase cases[] = {
        {"not json", "{\n\"FIVEUP\": {", 2, "not valid JSON"},
        {"not an object", "[1, 2]", 1, "must be a JSON object"},
        {"unknown entry", "{\n\"TWENTYUP\": {}\n}", 2, "unknown challenge entry \"TWENTYUP\""},
        {"unknown value", "{\n\"FIVEUP\": { \"price\": 3 }\n}", 2, "unknown value \"price\""},
        {"negative price", "{\n\"FIVEUP\": { \"gems\": -25 }\n}", 2, "gems must be a whole number"},
        {"fractional price", "{\n\"TENUP\": { \"gems\": 2.5 }\n}", 2, "gems must be a whole number"},
        {"never opens", "{\n\"TENUP\": { \"openFrom\": 200, \"closedFrom\": 200 }\n}", 2, "never opens"},
        {"grade zero", "{\n\"NORMAL\": { \"openFrom\": 0 }\n}", 2, "at least 1"},
        // From 34,995 a +10 win would reach 35,004.
        {"past the cap", "{\n\"TENUP\": { \"closedFrom\": 34996 }\n}", 2, "past the grade cap 35000"},
        {"one past the cap", "{\n\"NORMAL\": { \"closedFrom\": 35001 }\n}", 2, "past the grade cap"},
    };
    const ChallengeOffer defaults;
    for (const BrokenCase& c : cases) {
        const ChallengeOfferLoad load = ChallengeOffer::Parse(c.text, "tuning/challenge.json");
        // Exactly one problem per case, so one mistake must not set off further reports. The
        // assertion also guards the problems[0] reads below.
        ASSERT_EQ(load.problems.size(), 1u) << c.name;
        EXPECT_EQ(load.problems[0].line, c.line) << c.name;
        EXPECT_NE(load.problems[0].message.find(c.says), std::string::npos)
            << c.name << ": " << load.problems[0].message;
        // Compares every entry, not just the broken one, so a bad figure cannot leak into its
        // neighbours.
        for (size_t i = 0; i < defaults.entries.size(); ++i) {
            EXPECT_EQ(load.offer.entries[i].gems, defaults.entries[i].gems) << c.name;
            EXPECT_EQ(load.offer.entries[i].closedFrom, defaults.entries[i].closedFrom) << c.name;
            EXPECT_EQ(load.offer.entries[i].openFrom, defaults.entries[i].openFrom) << c.name;
        }
    }
}

TEST(ChallengeOffer, AGoodEntryIsTakenBesideABrokenOne) {
    const ChallengeOfferLoad load = ChallengeOffer::Parse(
        R"({"FIVEUP": {"gems": 30, "openFrom": 40}, "TENUP": {"gems": -1}})", "tuning/challenge.json");
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.offer.Of(ChallengeType::FIVEUP).gems, 30);
    // Both limits are inclusive: grade 40 equals openFrom and 30 gems equal the price, while 29
    // gems fall one short.
    EXPECT_TRUE(load.offer.CanEnter(ChallengeType::FIVEUP, 40, 30));
    EXPECT_FALSE(load.offer.CanEnter(ChallengeType::FIVEUP, 40, 29));
    EXPECT_EQ(load.offer.Of(ChallengeType::TENUP).gems, 50);
}

}  // namespace
