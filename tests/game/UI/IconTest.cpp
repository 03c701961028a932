/*
 * Runs icons through their whole life: the rig hands one out, UpTrigger fills it in, credits the
 * reward and starts the fade, and stepping time carries it to the end, where its node hides. The
 * credit tests look at the balances straight after UpTrigger, with no step between, so a reward
 * cannot depend on the fade finishing. The fade tests also cover an icon that is handed out again
 * before its fade is over.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "NumbersRig.h"
#include "UI/IconUI.h"
#include "engine/scene/Node.h"

namespace {

TEST(IconFade, EndsAfterTenStepsAndHides) {
    NumbersRig r;
    IconUI& icon = r.Icon({0.0f, 1.0f});
    icon.UpTrigger(IconType::COOKIE, 0);
    r.Step(0.6);
    EXPECT_TRUE(icon.node().ActiveSelf());
    r.Step(0.5);
    EXPECT_FALSE(icon.node().ActiveSelf());
    EXPECT_TRUE(icon.faded);
    // Compared exactly, although repeated float steps of 0.1 can leave a small remainder: the end
    // has to land on 0 itself.
    EXPECT_EQ(icon.alpha, 0.0f);
    // one step lower in the drawing order for each fade step: ten steps of 0.1 from 1
    EXPECT_EQ(icon.sortingOrder, -10);
    EXPECT_GT(icon.transform().Position().y, 1.0f);  // it rose on the way
}

TEST(IconFade, AShortenedStepCountStillEnds) {
    // An icon handed out mid-fade starts again from a full alpha and ends the same way.
    NumbersRig r("en-US", 2, 1);
    IconUI& icon = r.Icon();
    icon.UpTrigger(IconType::JUICE, 1);
    r.Step(0.5);
    IconUI& again = r.Icon();
    ASSERT_EQ(&again, &icon);
    // Half a second of fading came before, so a full alpha and order 0 show that handing the icon
    // out resets it, before UpTrigger is called again.
    EXPECT_EQ(icon.alpha, 1.0f);
    EXPECT_EQ(icon.sortingOrder, 0);
    icon.UpTrigger(IconType::JUICE, 1);
    r.Step(1.0);
    EXPECT_FALSE(icon.node().ActiveSelf());
}

struct AxeCase {
    int64_t axeNumber;
    const char* grade;
    int32_t tier;
};

class AxeIcons : public ::testing::TestWithParam<AxeCase> {};

// Letters count in base 26 without a zero: 75 = 2 x 26 + 23 gives "bw". Inside the table the tier
// is (number - 1) / 10, so 10 stays in tier 0 and 11 starts tier 1.
TEST_P(AxeIcons, GradeLettersFrameAndIcon) {
    const AxeCase& c = GetParam();
    NumbersRig r;
    IconUI& icon = r.Icon();
    const int32_t before = r.dm().GetEarnedAxeByOtter();
    icon.UpTrigger(IconType::AXE, c.axeNumber);
    EXPECT_EQ(icon.axeGradeText, c.grade);
    EXPECT_EQ(icon.frameImg, icon.frames[static_cast<std::size_t>(c.tier)]);
    EXPECT_TRUE(icon.goldText.empty());
    // The earned count rises for every row, even for a number with no axe behind it.
    EXPECT_EQ(r.dm().GetEarnedAxeByOtter(), before + 1);
    // Axe numbers start at 1 and the table at 0, so number 0 becomes -1 and needs the lower bound
    // check.
    const int32_t index = static_cast<int32_t>(c.axeNumber - 1);
    if (index >= 0 && index < static_cast<int32_t>(r.dm().axeDatas.size())) {
        EXPECT_EQ(icon.iconImg, r.dm().axeDatas[static_cast<std::size_t>(index)].axeIcon);
        EXPECT_EQ(r.dm().gameData.axeCounts[static_cast<std::size_t>(index)] >= 1, true);
    } else {
        EXPECT_TRUE(icon.iconImg.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AxeIcons,
                         ::testing::Values(AxeCase{1, "a", 0}, AxeCase{10, "j", 0}, AxeCase{11, "k", 1},
                                           AxeCase{75, "bw", 7}, AxeCase{80, "cb", 7},
                                           // outside the table: no icon, the first frame, no crash
                                           AxeCase{0, "", 0}, AxeCase{95, "cq", 0}, AxeCase{500, "", 0}));

TEST(IconCredit, EachKindCreditsItsRewardTheMomentItAppears) {
    NumbersRig r("de-DE");
    IconUI& icon = r.Icon();
    const int64_t twig = r.dm().GetTwig();
    icon.UpTrigger(IconType::GOLD, 1'234'567);
    EXPECT_EQ(r.dm().GetTwig(), twig + 1'234'567);
    EXPECT_EQ(r.dm().GetEarnedGoldByOtter(), 1'234'567);
    EXPECT_EQ(icon.goldText, "1.234.567");
    EXPECT_EQ(icon.iconImg, icon.icons[0]);
    EXPECT_EQ(icon.frameImg, icon.frames[IconUI::kCurrencyFrame]);

    const int32_t juice = r.dm().GetJuice();
    r.Icon().UpTrigger(IconType::JUICE, 40);
    EXPECT_EQ(r.dm().GetJuice(), juice + 1);
    const int32_t cookie = r.dm().GetCookie();
    IconUI& cookieIcon = r.Icon();
    // The amount matters for GOLD only: JUICE with 40 and COOKIE with -3 each add exactly one.
    cookieIcon.UpTrigger(IconType::COOKIE, -3);
    EXPECT_EQ(r.dm().GetCookie(), cookie + 1);
    EXPECT_TRUE(cookieIcon.goldText.empty());
    EXPECT_EQ(cookieIcon.iconImg, cookieIcon.icons[2]);
}

}  // namespace
