/*
 * Checks which values a GMTuning starts with and how Parse and Load report bad input. Both return
 * a GMTuningLoad that pairs a tuning with a list of problems, so even a failed load leaves a
 * tuning to read, and the tests look at both halves. DefaultsOf lists the fields with their
 * expected values, and the later tests rely on those same defaults when a value is left out or
 * refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/GMTuning.h"

namespace {

struct Default {
    const char* name;
    double value;
    double expected;
};

// Passing the value as a parameter converts it to double; a whole-number field put straight into
// the braces of Default would be a narrowing error.
Default D(const char* name, double value, double expected) {
    return Default{name, value, expected};
}

// The values the game starts from when the designers leave a tuning value out.
std::vector<Default> DefaultsOf(const GMTuning& t) {
    // The fractions carry an f because the comparison is exact: 0.3f widened to double differs
    // from a plain 0.3.
    return {
        D("indexPerAxeDamage", t.indexPerAxeDamage, 10),
        D("baseNotUsedSkinFactor", t.baseNotUsedSkinFactor, 0.3f),
        D("baseJuicePowerFactor", t.baseJuicePowerFactor, 1),
        D("baseCookieAddCiriticalFactor", t.baseCookieAddCiriticalFactor, 10),
        D("baseJuiceExchangeFactor", t.baseJuiceExchangeFactor, 5),
        D("baseCookieExchangeFactor", t.baseCookieExchangeFactor, 5),
        D("baseGoldTreeCutScale", t.baseGoldTreeCutScale, 100),
        D("baseGoldTreeHPScale", t.baseGoldTreeHPScale, 17),
        D("baseGoldTreeTime", t.baseGoldTreeTime, 10),
        D("baseChallengeTreeCutScale", t.baseChallengeTreeCutScale, 10),
        D("baseChallengeTreeHPScale", t.baseChallengeTreeHPScale, 10),
        D("baseChallengeTreeTime", t.baseChallengeTreeTime, 10),
        D("baseCrystalTreeHPScale", t.baseCrystalTreeHPScale, 7),
        D("baseEshockDamageFactor", t.baseEshockDamageFactor, 0.1f),
        D("otterGiftGoldChance", t.otterGiftGoldChance, 100),
        D("otterGiftJuiceChance", t.otterGiftJuiceChance, 90),
        D("otterGiftCookieChance", t.otterGiftCookieChance, 70),
        D("otterGiftAxeChance", t.otterGiftAxeChance, 40),
        D("adsGiftAxeChance", t.adsGiftAxeChance, 45),
        D("diaAxeGradeUpChance", t.diaAxeGradeUpChance, 55),
        D("otterBoxGoldMinScale", t.otterBoxGoldMinScale, 15),
        D("otterBoxGoldMaxScale", t.otterBoxGoldMaxScale, 30),
        D("maxOtterAdventPoint", t.maxOtterAdventPoint, 580),
        D("defaultApplDropRate", t.defaultApplDropRate, 1.5f),
        D("rectTypeInnerMaxVec.x", t.rectTypeInnerMaxVec.x, 0.87f),
        D("rectTypeInnerMaxVec.y", t.rectTypeInnerMaxVec.y, 0.8f),
        D("rectTypeInnerMinVec.x", t.rectTypeInnerMinVec.x, 0.13f),
        D("rectTypeInnerMinVec.y", t.rectTypeInnerMinVec.y, 0.16f),
    };
}

TEST(GMTuning, DefaultsAreTheStartingValues) {
    const GMTuning fresh;
    const GMTuningLoad empty = GMTuning::Parse("{}", "gm.json");
    EXPECT_TRUE(empty.Ok());
    // A tuning built directly and one read from an empty JSON object must agree, so that parsing
    // adds no defaults of its own.
    for (const GMTuning* t : {&fresh, &empty.tuning}) {
        for (const auto& d : DefaultsOf(*t)) {
            EXPECT_EQ(d.value, d.expected) << d.name;
        }
    }
}

// The shipped values are the designers' to change: the file only has to load cleanly.
TEST(GMTuning, ShippedFileLoadsClean) {
    // The first argument is the path to open, the second the name that problems show.
    const GMTuningLoad load = GMTuning::Load(GMTuning::FilePath(LUMBRITH_CONTENT_DIR), "tuning/gm.json");
    for (const auto& p : load.problems) {
        // ADD_FAILURE does not end the test, so one run lists every problem in the file.
        ADD_FAILURE() << p.ToString();
    }
}

TEST(GMTuning, ValuesLeftOutKeepTheirDefaults) {
    const GMTuningLoad load = GMTuning::Parse(R"({ "maxOtterAdventPoint": 100 })", "gm.json");
    EXPECT_TRUE(load.Ok());
    EXPECT_EQ(load.tuning.maxOtterAdventPoint, 100);
    EXPECT_EQ(load.tuning.baseGoldTreeHPScale, 17);
}

struct BadTuning {
    const char* text;
    // Counted from 1; a problem that belongs to no line has 0, as with a missing file.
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
        // Has to stop the test on a mismatch, because the first problem is read right after; it
        // also shows that one mistake is not reported twice.
        ASSERT_EQ(load.problems.size(), 1u) << c.text;
        const ContentProblem& p = load.problems[0];
        EXPECT_EQ(p.file, "gm.json");
        EXPECT_EQ(p.line, c.line) << c.text;
        EXPECT_NE(p.message.find(c.fragment), std::string::npos) << p.ToString();
        // These three fields are checked in every case, so a refused value must neither get
        // through nor disturb its neighbours.
        EXPECT_EQ(load.tuning.maxOtterAdventPoint, defaults.maxOtterAdventPoint) << c.text;
        EXPECT_EQ(load.tuning.indexPerAxeDamage, defaults.indexPerAxeDamage) << c.text;
        EXPECT_EQ(load.tuning.otterBoxGoldMinScale, defaults.otterBoxGoldMinScale) << c.text;
    }
}

TEST(GMTuning, MissingFileIsOneProblem) {
    const GMTuningLoad load = GMTuning::Load("/nonexistent/gm.json", "tuning/gm.json");
    ASSERT_EQ(load.problems.size(), 1u);
    // The message carries the display name and not the path that was tried.
    EXPECT_EQ(load.problems[0].ToString(), "tuning/gm.json:0: cannot read the tuning file");
    EXPECT_EQ(load.tuning.maxOtterAdventPoint, 580);
}

}  // namespace
