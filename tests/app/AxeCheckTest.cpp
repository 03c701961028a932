// The axe panel's tuning file as check-content and the panel read it.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/AxeTuning.h"
#include "app/AxeCheck.h"

namespace {

// Builds a JSON array of `count` frame paths in which only entry 0 can be replaced. Frames(2)
// gives slot_frame_0 and slot_frame_1, while a different `first` leaves the length alone, so a
// case can spoil either the count or one path on its own.
std::string Frames(int count, const std::string& first = "sprites/ui/axes/slot_frame_0.svg") {
    std::string list = "[";
    for (int n = 0; n < count; ++n) {
        list +=
            n == 0 ? "\"" + first + "\"" : ", \"sprites/ui/axes/slot_frame_" + std::to_string(n) + ".svg\"";
    }
    return list + "]";
}

TEST(AxeTuningFile, EachFaultIsOneProblemAndKeepsItsDefault) {
    struct Case {
        std::string name;
        std::string text;
        std::size_t problems;
        engine::Color mergeable;
    };
    // Taken from a default-constructed tuning, so a new default colour needs no edit here.
    const engine::Color fallback = AxeTuning{}.mergeableColor;
    const std::vector<Case> cases = {
        {"the shipped shape", R"({"mergeableColor": "#102030", "slotFrames": )" + Frames(9) + "}", 0,
         engine::Color::FromRgba8(0x10, 0x20, 0x30)},
        {"a colour by name", R"({"mergeableColor": "green"})", 1, fallback},
        {"too few frames", R"({"slotFrames": )" + Frames(2) + "}", 1, fallback},
        {"a frame that is not a file", R"({"slotFrames": )" + Frames(9, "sprites/none.svg") + "}", 1,
         fallback},
        {"a misspelt key", R"({"mergableColor": "#102030"})", 1, fallback},
        {"not an object", "[1, 2]", 1, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxeTuningLoad load = AxeTuning::Parse(c.text, "axe.json", LUMBRITH_CONTENT_DIR);
        EXPECT_EQ(load.problems.size(), c.problems);
        EXPECT_EQ(load.tuning.mergeableColor, c.mergeable);
        // Holds for the rejected lists and for the cases that give no list at all: two frames in
        // the file still leave kFrameCount in the result, so code that indexes the frames needs no
        // length check.
        EXPECT_EQ(load.tuning.slotFrames.size(), static_cast<std::size_t>(AxeTuning::kFrameCount));
    }
}

TEST(AxeTuningFile, TheShippedContentPassesAndEachFaultOfTheBrokenFixtureIsNamed) {
    EXPECT_TRUE(AxeCheck::Problems(LUMBRITH_CONTENT_DIR).empty());
    const auto broken = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";
    // A colour by name, two frames of nine; the fixture has no row layouts either.
    const std::vector<ContentProblem> problems = AxeCheck::Problems(broken);
    // Stops the test here on a shorter list, which the indexing below would overrun. The order
    // counts too: the colour's problem comes before the frames'.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].message.find("mergeableColor"), std::string::npos);
    EXPECT_NE(problems[1].message.find("slotFrames"), std::string::npos);
}

}  // namespace
