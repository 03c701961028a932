// The gift panel's looks file: each bad value is reported and keeps its default, the good ones are taken.
#include <ostream>

#include <gtest/gtest.h>

#include "UI/GiftLooks.h"

namespace {

// Each row fixes one frame and one colour channel as well as the problem count, so a value dropped
// without a report fails, and so does a report whose default was lost.
struct LooksCase {
    const char* what;
    const char* text;
    std::size_t problems;
    const char* firstFrame;  // what tier 0's frame ends up as
    float thirdColorRed;     // tier 2's name colour, red channel
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LooksCase; a failed row is then printed by its description.
void PrintTo(const LooksCase& c, std::ostream* os) {
    *os << c.what;
}

class GiftLooksFile : public ::testing::TestWithParam<LooksCase> {};

TEST_P(GiftLooksFile, ReportsEachBadValueAndKeepsItsDefault) {
    const LooksCase& c = GetParam();
    // The text is passed in directly and "gift.json" is only the name the problems carry. The
    // content directory is real, because a picture path is checked against it: sprites/none.svg is
    // a problem.
    const GiftLooksLoad load = GiftLooks::Parse(c.text, "gift.json", LUMBRITH_CONTENT_DIR);
    // The count is exact: a list of the wrong length is one problem in all, while a missing
    // picture and a bad colour in one text make two.
    EXPECT_EQ(load.problems.size(), c.problems) << c.what;
    EXPECT_EQ(load.looks.slotSprites[0], c.firstFrame) << c.what;
    // Red tells a taken colour from the default: "#00FF00" gives 0, the default gives 1. In the
    // "red" row the other colours are black, so 1 shows that only the bad entry fell back.
    EXPECT_FLOAT_EQ(load.looks.cntColors[2].r, c.thirdColorRed) << c.what;
    for (const ContentProblem& p : load.problems) {
        EXPECT_EQ(p.file, "gift.json");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GiftLooksFile,
    ::testing::Values(
        LooksCase{"empty object: every default", "{}", 0, "sprites/numbers/frame_0.svg", 1.0f},
        LooksCase{
            "nine colours taken",
            R"({"cntColors": ["#FFFFFF", "#FFFFFF", "#00FF00", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF",
                      "#FFFFFF", "#FFFFFF"]})",
            0, "sprites/numbers/frame_0.svg", 0.0f},
        LooksCase{"not JSON", "{", 1, "sprites/numbers/frame_0.svg", 1.0f},
        LooksCase{"not an object", "[1, 2]", 1, "sprites/numbers/frame_0.svg", 1.0f},
        LooksCase{"unknown key", R"({"slotSprite": []})", 1, "sprites/numbers/frame_0.svg", 1.0f},
        LooksCase{"too few frames", R"({"slotSprites": ["sprites/numbers/frame_1.svg"]})", 1,
                  "sprites/numbers/frame_0.svg", 1.0f},
        LooksCase{"a missing picture and a colour that is no colour",
                  R"({"slotSprites": ["sprites/none.svg", "sprites/numbers/frame_1.svg",
                      "sprites/numbers/frame_2.svg", "sprites/numbers/frame_3.svg", "sprites/numbers/frame_4.svg",
                      "sprites/numbers/frame_5.svg", "sprites/numbers/frame_6.svg", "sprites/numbers/frame_7.svg",
                      "sprites/numbers/frame_8.svg"],
                      "cntColors": ["#000000", "#000000", "red", "#000000", "#000000", "#000000", "#000000",
                      "#000000", "#000000"]})",
                  2, "sprites/numbers/frame_0.svg", 1.0f},
        LooksCase{"frames taken",
                  R"({"slotSprites": ["sprites/numbers/frame_8.svg", "sprites/numbers/frame_1.svg",
                      "sprites/numbers/frame_2.svg", "sprites/numbers/frame_3.svg", "sprites/numbers/frame_4.svg",
                      "sprites/numbers/frame_5.svg", "sprites/numbers/frame_6.svg", "sprites/numbers/frame_7.svg",
                      "sprites/numbers/frame_8.svg"]})",
                  0, "sprites/numbers/frame_8.svg", 1.0f}));

TEST(GiftLooksFile, TheShippedFileHasNoProblem) {
    const GiftLooksLoad load = GiftLooks::Load(LUMBRITH_CONTENT_DIR);
    // The conditional keeps problems[0] from being read when the list is empty.
    EXPECT_TRUE(load.problems.empty()) << (load.problems.empty() ? "" : load.problems[0].ToString());
}

}  // namespace
