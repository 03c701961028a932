// The forest's pass figures from the designers' file: the shipped file holds the game's own, a good
// figure is taken, and a broken one is reported on its line and keeps the game's figure.
#include <string>

#include <gtest/gtest.h>

#include "UI/ForestOffer.h"

namespace {

TEST(ForestOffer, ShippedFileHoldsTheGamesOwnFigures) {
    const ForestOfferLoad load = ForestOffer::Load(ForestOffer::FilePath(LUMBRITH_CONTENT_DIR), "f");
    ASSERT_TRUE(load.Ok()) << load.problems.front().ToString();
    EXPECT_EQ(load.offer.entryPasses, 1);
    EXPECT_EQ(load.offer.clearingPasses, 1);
    EXPECT_EQ(load.offer.passesPerOffer, 3);
}

struct FigureCase {
    const char* name;
    const char* text;
    int line;  // of the problem; 0: none expected
    const char* says;
    int passesPerOffer;  // as read
};

TEST(ForestOffer, FiguresAreTakenOrReportedOnTheirLine) {
    const FigureCase cases[] = {
        {"good", "{\n\"passesPerOffer\": 5\n}", 0, "", 5},
        {"not json", "{\n\"passesPerOffer\": ", 2, "not valid JSON", 3},
        {"unknown figure", "{\n\"entryGems\": 3\n}", 2, "unknown forest figure \"entryGems\"", 3},
        {"zero", "{\n\"passesPerOffer\": 0\n}", 2, "from 1 to 1000", 3},
        {"negative", "{\n\n\"passesPerOffer\": -3\n}", 3, "from 1 to 1000", 3},
        {"fractional", "{\n\"passesPerOffer\": 2.5\n}", 2, "whole number", 3},
        {"too many", "{\n\"passesPerOffer\": 1001\n}", 2, "from 1 to 1000", 3},
        {"a text", "{\n\"passesPerOffer\": \"3\"\n}", 2, "whole number", 3},
    };
    for (const FigureCase& c : cases) {
        const ForestOfferLoad load = ForestOffer::Parse(c.text, "tuning/forest.json");
        EXPECT_EQ(load.offer.passesPerOffer, c.passesPerOffer) << c.name;
        EXPECT_EQ(load.offer.entryPasses, 1) << c.name;
        if (c.line == 0) {
            EXPECT_TRUE(load.Ok()) << c.name;
            continue;
        }
        ASSERT_EQ(load.problems.size(), 1u) << c.name;
        EXPECT_EQ(load.problems[0].line, c.line) << c.name;
        EXPECT_NE(load.problems[0].message.find(c.says), std::string::npos)
            << c.name << ": " << load.problems[0].message;
    }
}

}  // namespace
