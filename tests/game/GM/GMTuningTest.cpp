/*
 * Checks how tuning values are read from JSON, both from the shipped file through Load and from
 * inline text through Parse. Each route returns a GMTuningLoad that pairs the tuning with a list
 * of problems. The rule under test is that a rejected value adds one problem and leaves its
 * default standing, so the tuning stays usable after a failed load.
 */
#include <gtest/gtest.h>

#include <string>

#include "Manager/GMTuning.h"

namespace {

TEST(GMTuning, ShippedFileLoadsCleanWithTheDefaults) {
    const GMTuningLoad load = GMTuning::Load(GMTuning::FilePath(LUMBRITH_CONTENT_DIR), "tuning/gm.json");
    // One failure per problem, so a broken file shows all its messages in a single run.
    for (const auto& p : load.problems) {
        ADD_FAILURE() << p.ToString();
    }
    const GMTuning defaults;
    const GMTuning& t = load.tuning;
    EXPECT_EQ(t.indexPerAxeDamage, defaults.indexPerAxeDamage);
    // The f suffix matters because EXPECT_EQ compares exactly, and 0.3 as a double differs from
    // 0.3f.
    EXPECT_EQ(t.baseNotUsedSkinFactor, 0.3f);
    EXPECT_EQ(t.baseEshockDamageFactor, 0.1f);
    EXPECT_EQ(t.maxOtterAdventPoint, 580);
    EXPECT_EQ(t.defaultApplDropRate, 1.5f);
    EXPECT_EQ(t.otterGiftAxeChance, 40.0f);
    EXPECT_EQ(t.rectTypeInnerMaxVec, (engine::Vec2{0.87f, 0.8f}));
    EXPECT_EQ(t.rectTypeInnerMinVec, (engine::Vec2{0.13f, 0.16f}));
}

TEST(GMTuning, ValuesLeftOutKeepTheirDefaults) {
    const GMTuningLoad load = GMTuning::Parse(R"({ "maxOtterAdventPoint": 100 })", "gm.json");
    EXPECT_TRUE(load.Ok());
    EXPECT_EQ(load.tuning.maxOtterAdventPoint, 100);
    EXPECT_EQ(load.tuning.baseGoldTreeHPScale, 17);
}

struct BadTuning {
    const char* text;
    int line;
    const char* fragment;  // part of the message
};

TEST(GMTuning, ProblemsNameTheLineAndKeepTheDefault) {
    const BadTuning cases[] = {
        {"{\n  \"maxOtterAdventPoint\": \"many\"\n}", 2, "maxOtterAdventPoint must be a whole number"},
        {"{\n  \"baseGoldTreeHPScale\": 2.5\n}", 2, "must be a whole number"},
        {"{\n\n  \"maxOtterAdventPoint\": 0\n}", 3, "at least 1"},
        {"{\n  \"otterGiftAxeChance\": 140\n}", 2, "at most 100"},
        {"{\n  \"indexPerAxeDamage\": 99999999999\n}", 2, "indexPerAxeDamage"},
        {"{\n  \"maxOterAdventPoint\": 5\n}", 2, "unknown tuning value \"maxOterAdventPoint\""},
        {"{\n  \"rectTypeInnerMaxVec\": [0.9]\n}", 2, "pair of numbers"},
        {"{\n  \"otterBoxGoldMinScale\": 40\n}", 2, "otterBoxGoldMinScale must not be above"},
        {"{\n  \"maxOtterAdventPoint\": 5,\n  \"baseGoldTreeTime\": \n}", 4, "not valid JSON"},
        {"[1, 2]", 1, "JSON object"},
    };
    const GMTuning defaults;
    for (const auto& c : cases) {
        const GMTuningLoad load = GMTuning::Parse(c.text, "gm.json");
        // Must be an ASSERT, since the code below indexes problems[0].
        ASSERT_EQ(load.problems.size(), 1u) << c.text;
        const ContentProblem& p = load.problems[0];
        EXPECT_EQ(p.file, "gm.json");
        EXPECT_EQ(p.line, c.line) << c.text;
        EXPECT_NE(p.message.find(c.fragment), std::string::npos) << p.ToString();
        // The syntax error case sets this to a valid 5 before the error, so a text that fails to
        // parse must apply nothing.
        EXPECT_EQ(load.tuning.maxOtterAdventPoint, defaults.maxOtterAdventPoint) << c.text;
        EXPECT_EQ(load.tuning.indexPerAxeDamage, defaults.indexPerAxeDamage) << c.text;
        EXPECT_EQ(load.tuning.otterBoxGoldMinScale, defaults.otterBoxGoldMinScale) << c.text;
    }
}

TEST(GMTuning, MissingFileIsOneProblem) {
    // The first argument is the path to open, the second the name that problems show.
    const GMTuningLoad load = GMTuning::Load("/nonexistent/gm.json", "tuning/gm.json");
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.problems[0].ToString(), "tuning/gm.json:0: cannot read the tuning file");
    EXPECT_EQ(load.tuning.maxOtterAdventPoint, 580);
}

}  // namespace
