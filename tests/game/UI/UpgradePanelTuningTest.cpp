// The upgrade panel's figures as designers write them, and how a bad file is reported.
#include <gtest/gtest.h>

#include <string>

#include "UI/UpgradePanelTuning.h"

namespace {

// Checks the upgrade panel's tuning from both sides: the shipped file must load cleanly with the
// expected figures, and each broken text must give a single problem on the right line while the
// tuning keeps its defaults. Load starts from a path and Parse from text, and both return the
// tuning together with a list of problems.
TEST(UpgradePanelTuning, TheShippedFileHoldsTheDefaults) {
    const auto file = UpgradePanelTuning::FilePath(LUMBRITH_CONTENT_DIR);
    const UpgradePanelTuningLoad load = UpgradePanelTuning::Load(file, "upgrade.json");
    // gtest evaluates the streamed message only when the assertion fails, so front() is not
    // reached after a clean load.
    ASSERT_TRUE(load.Ok()) << load.problems.front().ToString();
    EXPECT_FLOAT_EQ(load.tuning.repeatSeconds, 0.1f);
    EXPECT_FLOAT_EQ(load.tuning.fadedAlpha, 0.6f);
    EXPECT_FLOAT_EQ(load.tuning.SlotHeight(ScreenType::LONGLONG), 87.5f);
}

TEST(UpgradePanelTuning, BadValuesAreReportedOnTheirLineAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        int line;
        const char* mention;
    };
    const Case cases[] = {
        {"{\n  \"repeatSeconds\": 0\n}", 2, "repeatSeconds must be at least 0.02"},
        {"{\n  \"repeatSeconds\": \"fast\"\n}", 2, "repeatSeconds must be a number"},
        {"{\n\n  \"fadedAlpha\": 1.5\n}", 3, "fadedAlpha must be at least 0 and at most 1"},
        {"{\n  \"slotHeights\": { \"TALL\": 90 }\n}", 2, "unknown screen type \"TALL\""},
        {"{\n  \"slotHeights\": { \"LONG\": 10 }\n}", 2, "LONG must be at least 40"},
        {"{\n  \"slotHeights\": [90]\n}", 2, "slotHeights must be an object"},
        {"{\n  \"repeat\": 0.1\n}", 2, "unknown upgrade panel value \"repeat\""},
        {"[1, 2]", 1, "must be a JSON object"},
        {"{\n  \"fadedAlpha\": \n}", 3, "not valid JSON"},
    };
    const UpgradePanelTuning defaults;
    for (const Case& c : cases) {
        const UpgradePanelTuningLoad load = UpgradePanelTuning::Parse(c.text, "upgrade.json");
        // Fatal on purpose: the checks below index problems[0], which needs an entry.
        ASSERT_EQ(load.problems.size(), 1u) << c.text;
        EXPECT_EQ(load.problems[0].line, c.line) << c.text;
        EXPECT_NE(load.problems[0].message.find(c.mention), std::string::npos) << load.problems[0].message;
        EXPECT_FLOAT_EQ(load.tuning.repeatSeconds, defaults.repeatSeconds) << c.text;
        EXPECT_FLOAT_EQ(load.tuning.fadedAlpha, defaults.fadedAlpha) << c.text;
        EXPECT_EQ(load.tuning.slotHeights, defaults.slotHeights) << c.text;
    }
    EXPECT_EQ(UpgradePanelTuning::Load("/no/such/upgrade.json", "upgrade.json").problems.size(), 1u);
}

}  // namespace
