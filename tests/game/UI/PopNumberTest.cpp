/*
 * Checks a floating number through its whole life: the style its kind gives it, its rise or jump,
 * its fade, and its return to a plain state when the pool hands it out again. Each test spawns a
 * number from a NumbersRig, starts it with UpTrigger and steps game time to look at the result.
 * The numbers share the data manager's strongNumber queue, which decides which critical keeps its
 * outline. Expected times and distances follow from 60 frames per second, where short waits round
 * up to whole frames.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "NumbersRig.h"
#include "UI/PopNumberUI.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

namespace {

// Green and blue are 235/255 and 4/255.
constexpr engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Exact comparison is fine here, since the colours are expected to be assigned and not calculated.
bool Same(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// --- the look and motion of each kind ---

struct KindCase {
    NumberType kind;
    engine::Color color;  // alpha 0: the number's own designer colour, checked by name below
    // Empty means that `color` holds the expected value. Otherwise it picks a colour field of the
    // spawned number, so a designer may change that colour without breaking the test.
    const char* designerColor;
    int32_t icon;
    int32_t fontSize;
    const char* layer;
    bool outlined;
    float moveSpeed;  // 0: not a rising kind
    bool pops;        // starts large and shrinks
};

class NumberKinds : public ::testing::TestWithParam<KindCase> {};

// The style is checked before any frame runs, so UpTrigger itself must have set it.
TEST_P(NumberKinds, StyleAndMotionFollowTheKind) {
    const KindCase& c = GetParam();
    NumbersRig r;
    PopNumberUI& n = r.Number({0.5f, 1.0f});
    n.UpTrigger(12'345, c.kind, 0.0f);
    engine::Color want = c.color;
    const std::string which = c.designerColor;
    if (which == "shock") {
        want = n.shockColor;
    } else if (which == "eShock") {
        want = n.eShockColor;
    } else if (which == "gradeUp") {
        want = n.gradeUpColor;
    } else if (which == "forest") {
        want = n.forestFradeUpColor;
    }
    EXPECT_TRUE(Same(n.color, want));
    EXPECT_EQ(n.iconIndex, c.icon);
    EXPECT_EQ(n.fontSize, c.fontSize);
    EXPECT_EQ(n.SortingLayerName(), c.layer);
    EXPECT_EQ(n.IsOutlineOn(), c.outlined);
    // Only this kind has an outline colour of its own. For kinds without an outline the colour is
    // not checked.
    if (c.kind == NumberType::ESHOCK) {
        EXPECT_TRUE(Same(n.outlineColor, n.eShockOutlineColor));
    } else if (c.outlined) {
        EXPECT_TRUE(Same(n.outlineColor, kWhite));
    }
    if (c.pops) {
        // The large scale is there at once, and 0.3 s is enough for it to shrink back to exactly
        // 1.
        EXPECT_FLOAT_EQ(n.transform().localScale.x, 1.7f);
        r.Step(0.3);
        EXPECT_FLOAT_EQ(n.transform().localScale.x, 1.0f);
    } else {
        EXPECT_FLOAT_EQ(n.moveSpeed, c.moveSpeed);
        EXPECT_FLOAT_EQ(n.transform().localScale.x, 1.0f);
        const float y0 = n.transform().Position().y;
        r.Step(0.5);
        // a step of moveSpeed * 0.02 every 0.03 s (two frames at 60 per second)
        const float rose = n.transform().Position().y - y0;
        // Half a second holds 15 steps of two frames (0.5 / 0.0333). At moveSpeed 2.5 a step is
        // 0.05, so the rise is about 0.75; the tolerance allows one step more or less.
        EXPECT_NEAR(rose / (c.moveSpeed * 0.02f), 15.0f, 1.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberKinds,
    ::testing::Values(KindCase{NumberType::GOLD, kYellow, "", 0, 12, "PopNumber", false, 2.5f, false},
                      KindCase{NumberType::SUCCESS, {}, "gradeUp", 5, 10, "PopNumber", true, 2.5f, false},
                      KindCase{NumberType::FOREST, {}, "forest", 8, 10, "PopNumber", true, 2.5f, false},
                      KindCase{NumberType::DAMAGE, kWhite, "", 1, 10, "PopNumber", false, 3.0f, false},
                      KindCase{NumberType::CRITICAL, kRed, "", 2, 13, "CriticalPopNumber", true, 0, true},
                      KindCase{NumberType::KICK, kWhite, "", 3, 10, "PopNumber", false, 3.0f, false},
                      KindCase{NumberType::DKICK, kWhite, "", 7, 10, "PopNumber", false, 3.0f, false},
                      KindCase{NumberType::SHOCK, {}, "shock", 4, 12, "CriticalPopNumber", true, 0, true},
                      KindCase{NumberType::ESHOCK, {}, "eShock", 6, 12, "CriticalPopNumber", true, 0, true},
                      KindCase{NumberType::KCRITICAL, kRed, "", 3, 13, "CriticalPopNumber", true, 0, true},
                      KindCase{NumberType::DKCRITICAL, kRed, "", 7, 13, "CriticalPopNumber", true, 0, true}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.kind)); });

TEST(NumberSpawn, AReusedNumberStartsPlain) {
    // A pool of one forces the second spawn to return the same object.
    NumbersRig r("en-US", 1);
    PopNumberUI& n = r.Number();
    // An enhanced shock with a combo changes the layer, font size, outline and combo text, so each
    // of these has something to be reset from.
    n.UpTrigger(5, NumberType::ESHOCK, 2.0f);
    r.Step(0.1);
    PopNumberUI& again = r.Number();
    ASSERT_EQ(&again, &n);
    // No UpTrigger has followed the second spawn, so the spawn alone must restore all of this.
    EXPECT_FLOAT_EQ(n.alpha, 1.0f);
    EXPECT_EQ(n.sortingOrder, 0);
    EXPECT_EQ(n.SortingLayerName(), "PopNumber");
    EXPECT_FALSE(n.IsOutlineOn());
    EXPECT_TRUE(Same(n.outlineColor, kWhite));
    EXPECT_TRUE(n.comboText.empty());
    EXPECT_EQ(n.fontSize, 10);
    ASSERT_NE(n.rb, nullptr);
    EXPECT_FLOAT_EQ(n.rb->GravityScale(), 0.0f);
}

// --- the one outlined strong number ---

TEST(StrongNumber, OnlyTheNewestCriticalKeepsItsOutline) {
    // Six numbers for four spawns, so none is reused and every outline change comes from the
    // strong number rule.
    NumbersRig r("en-US", 6);
    PopNumberUI& first = r.Number();
    first.UpTrigger(100, NumberType::CRITICAL, 0.0f);
    PopNumberUI& shock = r.Number();
    shock.UpTrigger(50, NumberType::SHOCK, 0.0f);
    PopNumberUI& second = r.Number();
    second.UpTrigger(200, NumberType::KCRITICAL, 0.0f);
    EXPECT_FALSE(first.IsOutlineOn());
    EXPECT_TRUE(second.IsOutlineOn());
    EXPECT_TRUE(shock.IsOutlineOn());  // not a strong hit: its outline is its own
    PopNumberUI& third = r.Number();
    third.UpTrigger(300, NumberType::DKCRITICAL, 0.0f);
    EXPECT_FALSE(second.IsOutlineOn());
    EXPECT_TRUE(third.IsOutlineOn());
    // The older criticals have left the queue, not merely lost their outline.
    ASSERT_EQ(r.dm().strongNumber.size(), 1u);
    EXPECT_EQ(r.dm().strongNumber.front(), &third);
}

TEST(StrongNumber, AReusedStrongNumberLeavesTheQueueSoItsNewOutlineStays) {
    // Two numbers in rotation: the outlined critical is handed out again as a shock number.
    NumbersRig r("en-US", 2);
    PopNumberUI& critical = r.Number();
    critical.UpTrigger(100, NumberType::CRITICAL, 0.0f);
    r.Number().UpTrigger(1, NumberType::DAMAGE, 0.0f);
    PopNumberUI& reused = r.Number();
    ASSERT_EQ(&reused, &critical);
    // Being spawned again already takes the number out, before its new kind is known.
    EXPECT_TRUE(r.dm().strongNumber.empty());
    reused.UpTrigger(50, NumberType::SHOCK, 0.0f);
    PopNumberUI& next = r.Number();
    next.UpTrigger(300, NumberType::CRITICAL, 0.0f);
    // Had the reused number stayed in the queue, the new critical would have switched off its
    // shock outline.
    EXPECT_TRUE(reused.IsOutlineOn());
    EXPECT_TRUE(next.IsOutlineOn());
    EXPECT_EQ(r.dm().strongNumber.size(), 1u);
}

// --- fades ---

TEST(NumberFade, StepsEndOnExactlyZero) {
    struct Case {
        float step;
        int steps;
    };
    // A step of 0.08 goes into 1 twelve and a half times, so the thirteenth step would pass zero
    // and must stop on it.
    for (const Case c : {Case{0.1f, 10}, Case{0.08f, 13}}) {
        float plain = 1.0f;
        float a = 1.0f;
        int n = 0;
        // The count limit ends the loop if a fade never reaches zero.
        while (a > 0.0f && n < 100) {
            a = PopNumberUI::FadeStep(a, c.step);
            plain -= c.step;
            ++n;
        }
        EXPECT_EQ(n, c.steps) << c.step;
        EXPECT_EQ(a, 0.0f) << c.step;
        EXPECT_NE(plain, 0.0f) << c.step;  // why the end cannot wait for an exact 0
        // A finished fade stays at zero and does not go negative.
        EXPECT_EQ(PopNumberUI::FadeStep(0.0f, c.step), 0.0f);
    }
}

// The two times bracket the expected end closely. Slow: 0.4 + 10 x 0.1 = 1.4 s, between 1.38 and
// 1.42. Fast: 0.5 + 13 x 0.0333 = 0.933 s, between 0.91 and 0.95.
struct LifeCase {
    NumberType kind;
    double stillShownAt;
    double hiddenBy;
};

class NumberLife : public ::testing::TestWithParam<LifeCase> {};

TEST_P(NumberLife, HidesItselfWhenItsFadeEnds) {
    const LifeCase& c = GetParam();
    NumbersRig r;
    PopNumberUI& n = r.Number({0.0f, 1.0f});
    n.UpTrigger(7, c.kind, 0.0f);
    const double shownAt = r.Now();
    r.Step(c.stillShownAt);
    EXPECT_TRUE(n.node().ActiveSelf());
    EXPECT_GT(n.alpha, 0.0f);
    float lastAlpha = n.alpha;
    // The extra half second lets a late number finish, so the failure shows how late it was, and
    // still ends the loop if it never hides.
    while (n.node().ActiveSelf() && r.Now() - shownAt < c.hiddenBy + 0.5) {
        r.Frame();
        // Checked on every frame: alpha may rest between steps but must not rise or pass below
        // zero.
        EXPECT_LE(n.alpha, lastAlpha);
        EXPECT_GE(n.alpha, 0.0f);
        lastAlpha = n.alpha;
    }
    EXPECT_FALSE(n.node().ActiveSelf());
    EXPECT_TRUE(n.faded);
    EXPECT_EQ(n.alpha, 0.0f);
    EXPECT_LE(r.Now() - shownAt, c.hiddenBy + 1e-6);
}

// slow: 0.4 s then ten steps of 0.1 s; fast: 0.5 s then thirteen steps of 0.03 s (two frames each)
INSTANTIATE_TEST_SUITE_P(Table, NumberLife,
                         ::testing::Values(LifeCase{NumberType::DAMAGE, 1.38, 1.42},
                                           LifeCase{NumberType::GOLD, 1.38, 1.42},
                                           LifeCase{NumberType::CRITICAL, 0.91, 0.95},
                                           LifeCase{NumberType::SHOCK, 0.91, 0.95},
                                           LifeCase{NumberType::ESHOCK, 0.91, 0.95}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.kind)); });

TEST(NumberSorting, OlderNumbersSinkBelowNewerOnes) {
    NumbersRig r;
    PopNumberUI& older = r.Number();
    older.UpTrigger(1, NumberType::DAMAGE, 0.0f);
    r.Step(1.0);
    // One place down for each 0.1 s of age.
    EXPECT_EQ(older.sortingOrder, -10);
    PopNumberUI& newer = r.Number();
    newer.UpTrigger(2, NumberType::DAMAGE, 0.0f);
    EXPECT_EQ(newer.sortingOrder, 0);
    // Both have aged by the same time since the second spawn, so the older one must keep its lead
    // downwards.
    r.Step(0.2);
    EXPECT_LT(older.sortingOrder, newer.sortingOrder);
}

// --- strong motion ---

TEST(NumberJump, ACriticalPopsThenFliesUpAndRightAndFalls) {
    NumbersRig r;
    PopNumberUI& n = r.Number({0.0f, 1.0f});
    n.UpTrigger(999, NumberType::CRITICAL, 0.0f);
    r.Step(0.2);
    EXPECT_NEAR(n.transform().Position().x, 0.0f, 1e-5f);  // still popping out in place
    // At 0.35 s in all the pop is over and the jump has begun.
    r.Step(0.15);
    EXPECT_GE(n.dir.x, 0.4f);
    // The sideways part may fall anywhere in this range, so the checks below use the value drawn
    // and not a fixed one.
    EXPECT_LE(n.dir.x, 0.7f);
    EXPECT_FLOAT_EQ(n.dir.y, 0.6f);
    EXPECT_FLOAT_EQ(n.rb->GravityScale(), 1.0f);
    EXPECT_GT(n.transform().Position().x, 0.0f);
    // the push acts once, over one physics step: the sideways speed is push * x * 0.02 / mass, and stays
    const float vx = 180.0f * n.dir.x * 0.02f / n.massOfBody;
    // 180 x 0.02 is 3.6, so a direction of 0.5 on a mass of 1 would give a speed of 1.8.
    EXPECT_NEAR(n.rb->Velocity().x, vx, 1e-3f);
    r.Step(0.1);
    // Unchanged 0.1 s later: no second push and no drag.
    EXPECT_NEAR(n.rb->Velocity().x, vx, 1e-3f);
    float peak = n.transform().Position().y;
    // Thirty frames are half a second, long enough for gravity to turn the climb into a fall.
    for (int i = 0; i < 30; ++i) {
        r.Frame();
        peak = std::max(peak, n.transform().Position().y);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_LT(n.transform().Position().y, peak);
}

TEST(NumberJump, AShockJumpsSteeperAndAnEnhancedShockDriftsUp) {
    NumbersRig r;
    PopNumberUI& shock = r.Number({0.0f, 1.0f});
    shock.UpTrigger(50, NumberType::SHOCK, 0.0f);
    PopNumberUI& eshock = r.Number({1.0f, 1.0f});
    eshock.UpTrigger(80, NumberType::ESHOCK, 0.0f);
    r.Step(0.3);
    EXPECT_GE(shock.dir.x, 0.2f);
    EXPECT_LE(shock.dir.x, 0.4f);
    EXPECT_FLOAT_EQ(shock.dir.y, 0.9f);
    // The enhanced shock waits longer: at 0.3 s it still floats without gravity, while the plain
    // shock already has its jump direction.
    EXPECT_FLOAT_EQ(eshock.rb->GravityScale(), 0.0f);
    r.Step(0.25);
    // A negative scale turns gravity upwards, which makes the number drift up without a push to
    // the side.
    EXPECT_FLOAT_EQ(eshock.rb->GravityScale(), -0.5f);
    EXPECT_GT(eshock.rb->Velocity().y, 0.0f);
    EXPECT_NEAR(eshock.transform().Position().x, 1.0f, 1e-4f);
}

// --- texts ---

TEST(NumberText, GradeUpsReadPlusOneWhateverTheValue) {
    NumbersRig r;
    PopNumberUI& n = r.Number();
    for (const NumberType kind : {NumberType::SUCCESS, NumberType::FOREST}) {
        n.UpTrigger(77'777, kind, 0.0f);
        EXPECT_EQ(n.text, "+1");
        // The real amount is kept even though the text hides it.
        EXPECT_EQ(n.value, 77'777);
    }
    // The same object goes back to showing its value, so the fixed text belongs to the kind and
    // does not stick.
    n.UpTrigger(77'777, NumberType::DAMAGE, 0.0f);
    EXPECT_EQ(n.text, "77,777");
}

struct CultureCase {
    const char* culture;
    int64_t value;
    const char* shown;
};

class NumberCulture : public ::testing::TestWithParam<CultureCase> {};

TEST_P(NumberCulture, EveryDigitGroupedTheCulturesWay) {
    const CultureCase& c = GetParam();
    // The culture is that of the rig's device; the number is not told it directly.
    NumbersRig r(c.culture);
    PopNumberUI& n = r.Number();
    n.UpTrigger(c.value, NumberType::GOLD, 0.0f);
    EXPECT_EQ(n.text, c.shown);
}

// The largest 64-bit value must keep all 19 digits, which a detour through a floating type or a
// narrower integer would lose.
INSTANTIATE_TEST_SUITE_P(
    Table, NumberCulture,
    ::testing::Values(CultureCase{"en-US", 0, "0"}, CultureCase{"en-US", 999, "999"},
                      CultureCase{"en-US", 1'000, "1,000"}, CultureCase{"ko-KR", 1'234'567, "1,234,567"},
                      CultureCase{"ja-JP", 1'234'567, "1,234,567"},
                      CultureCase{"zh-CN", 1'234'567, "1,234,567"},
                      CultureCase{"de-DE", 1'234'567, "1.234.567"},
                      CultureCase{"en-US", std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "en-US" becomes "en_US".
        // The index keeps apart the cases that share a culture.
        std::string name = std::string(info.param.culture) + "_" + std::to_string(info.index);
        for (char& ch : name) {
            ch = ch == '-' ? '_' : ch;
        }
        return name;
    });

TEST(NumberCombo, TheFactorShowsBesideTheNumberAndSlidesIntoPlace) {
    // Zeros at the end are dropped: 2.0 reads "2" and 1.25 keeps both decimals.
    EXPECT_EQ(PopNumberUI::ComboText(1.5f), " +1.5x");
    EXPECT_EQ(PopNumberUI::ComboText(2.0f), " +2x");
    EXPECT_EQ(PopNumberUI::ComboText(1.25f), " +1.25x");
    NumbersRig r;
    PopNumberUI& n = r.Number({0.9f, 1.4f});
    n.UpTrigger(10, NumberType::DAMAGE, 0.0f);
    // A factor of 0 means no combo.
    EXPECT_TRUE(n.comboText.empty());
    n.UpTrigger(10, NumberType::DAMAGE, 2.0f);
    EXPECT_EQ(n.comboText, " +2x");
    // starts at the combo's world place, then slides to its place beside the number
    EXPECT_NEAR(n.transform().Position().x + n.comboLocal.x, 1.0f, 1e-5f);
    // The offset is added to the number's own position, so the start is fixed in the world: from y
    // 1.4, a local y of about -0.1 gives 1.3.
    EXPECT_NEAR(n.transform().Position().y + n.comboLocal.y, 1.3f, 1e-5f);
    r.Step(0.35);
    // The resting place is relative to the number, unlike the start, so it holds wherever the
    // number has risen to by then.
    EXPECT_FLOAT_EQ(n.comboLocal.x, -60.0f * PopNumberUI::kCanvasUnit);
}

}  // namespace
