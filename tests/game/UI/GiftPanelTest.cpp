// The gift box panel, opened the way the shop and the offers will open it (through the UI manager):
// every kind credits its axes to the saved record at once, shows them one by one 0.025 s apart, and
// can be closed only once its last item is shown.
#include <cstdint>
#include <numeric>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "Manager/GiftDraws.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/GiftPanelUI.h"
#include "UI/GiftSlot.h"
#include "UI/UIManager.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

// Adds up the counts of all axes, so a test can check how many a box gave without knowing which
// ones were drawn.
int64_t HeldAxes(const nlohmann::ordered_json& save) {
    int64_t n = 0;
    for (const auto& v : save["axeCounts"]) {
        n += v.get<int64_t>();
    }
    return n;
}

class GiftPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panels_test::AcceptTerms(h);
        // A fatal failure here keeps the test body from running, so the tests use GM::inst and
        // panel without checking them again.
        panel = GM::inst != nullptr ? GM::inst->giftPanelUI : nullptr;
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(Shown(h, "GiftPanel"));
    }
    // Steps frames until the close control shows; the game time it took.
    double UntilClosable(double limit = 5.0) {
        const double start = h.engine().Clock().Time();
        // The limit is game time, not wall time. Reaching it ends the loop without a failure, so a
        // caller must check the button or the returned time itself. If the button already shows,
        // no frame is stepped and the result is 0.
        while (!Shown(h, "GiftCloseButton") && h.engine().Clock().Time() - start < limit) {
            h.Step();
        }
        return h.engine().Clock().Time() - start;
    }
    test::GameHarness h;
    // Points into the game that h runs, so it must not be used after h is gone.
    GiftPanelUI* panel = nullptr;
};

// The two numbers differ for the ADS and UPADS kinds: they give 3 axes but add 0 to the opened-box
// count, while the GOLD kinds add one box for each axe.
struct KindCase {
    GiftType kind;
    int64_t axes;
    int32_t boxesCounted;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from GiftPanel.
class GiftPanelKinds : public GiftPanel, public ::testing::WithParamInterface<KindCase> {};

TEST_P(GiftPanelKinds, CreditsEveryAxeBeforeShowingThemAndShowsThemAll) {
    const KindCase& c = GetParam();
    // The counts are read from the save, not from the running game, so the comparisons below also
    // prove that the credit was written out.
    const auto before = h.ReadSave();
    ASSERT_TRUE(before);
    const int32_t boxes = (*before)["archievementDatas"][GiftPanelUI::kBoxesOpenedArchievement]["count"];

    GM::inst->uIManager->OpenGiftPanel(static_cast<int32_t>(c.kind));
    // One frame is enough to open the panel but too short for the first item, which the checks on
    // the unfinished state depend on.
    h.Step();
    ASSERT_TRUE(Shown(h, "GiftPanel"));
    // Still opening: nothing shown, no close control, and the axes already saved.
    EXPECT_EQ(panel->shownCount, 0u);
    EXPECT_FALSE(Shown(h, "GiftCloseButton"));
    const auto during = h.ReadSave();
    ASSERT_TRUE(during);
    EXPECT_EQ(HeldAxes(*during), HeldAxes(*before) + c.axes);
    EXPECT_EQ((*during)["archievementDatas"][GiftPanelUI::kBoxesOpenedArchievement]["count"].get<int32_t>(),
              boxes + c.boxesCounted);

    UntilClosable();
    // This catches a wait that ran into its limit. The longest box needs about 50 x 0.025 = 1.25 s
    // after its first item, well under the default 5 s.
    ASSERT_TRUE(Shown(h, "GiftCloseButton"));
    EXPECT_EQ(panel->shownCount, static_cast<std::size_t>(c.axes));
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.axes); ++i) {
        EXPECT_TRUE(panel->giftSlots[i]->BodyShown()) << "slot " << i;
    }
    // Closing credits nothing more.
    ASSERT_TRUE(h.Press("GiftCloseButton"));
    h.Step();
    EXPECT_FALSE(Shown(h, "GiftPanel"));
    // Two more seconds give a late or repeated credit time to reach the save before the total is
    // compared again.
    h.Advance(2.0);
    EXPECT_EQ(HeldAxes(*h.ReadSave()), HeldAxes(*before) + c.axes);
}

INSTANTIATE_TEST_SUITE_P(Table, GiftPanelKinds,
                         ::testing::Values(KindCase{GiftType::ADS, 3, 0}, KindCase{GiftType::GOLD1, 1, 1},
                                           KindCase{GiftType::GOLD10, 10, 10},
                                           KindCase{GiftType::GOLD50, 50, 50},
                                           KindCase{GiftType::UPADS, 3, 0}, KindCase{GiftType::UPGOLD1, 1, 1},
                                           KindCase{GiftType::UPGOLD10, 10, 10},
                                           KindCase{GiftType::UPGOLD50, 50, 50}));

TEST_F(GiftPanel, OneItemShowsWithItsCloseControlAndFiftyTakeFiftySteps) {
    struct Case {
        GiftType kind;
        double lowest;
        double most;
    };
    // Items appear on whole frames, so the close control may come up to one frame after the exact
    // time.
    const double frame = 1.0 / 60.0;
    for (const Case& c : {Case{GiftType::GOLD1, 0.0, 0.0}, Case{GiftType::UPGOLD10, 0.25, 0.25 + frame},
                          Case{GiftType::GOLD50, 1.25, 1.25 + frame}}) {
        GM::inst->uIManager->OpenGiftPanel(static_cast<int32_t>(c.kind));
        // This needs OpenGiftPanel to show the panel and set shownCount back to 0 at once: a count
        // left from the previous box would end the loop early and spoil the timing. The Shown test
        // stops it from running forever if the box does not open.
        while (panel->shownCount == 0 && Shown(h, "GiftPanel")) {
            h.Step();
        }
        const double took = UntilClosable();
        // The small margin absorbs rounding in the summed frame times.
        EXPECT_GE(took, c.lowest - 1e-6) << static_cast<int>(c.kind);
        EXPECT_LE(took, c.most + 1e-6) << static_cast<int>(c.kind);
        ASSERT_TRUE(h.Press("GiftCloseButton"));
        // The close must take effect before the next pass opens another box on the same panel.
        h.Step();
    }
}

TEST_F(GiftPanel, TheBackKeyWaitsForTheCloseControl) {
    // The fifty-item box leaves more than a second in which the close control is still missing, so
    // the first back press surely falls inside it.
    GM::inst->uIManager->OpenGiftPanel(static_cast<int32_t>(GiftType::GOLD50));
    h.Step();
    h.Back();
    h.Step();
    EXPECT_TRUE(Shown(h, "GiftPanel"));
    // The early press is swallowed: it neither closes the gift panel nor falls through to the quit
    // panel.
    EXPECT_FALSE(Shown(h, "QuitPanel"));
    UntilClosable();
    h.Back();
    h.Step();
    EXPECT_FALSE(Shown(h, "GiftPanel"));
    // One press does one thing: closing the gift panel uses it up, so the quit panel stays hidden.
    EXPECT_FALSE(Shown(h, "QuitPanel"));
}

TEST_F(GiftPanel, AKindThatIsNoBoxOpensNothing) {
    const auto before = h.ReadSave();
    ASSERT_TRUE(before);
    for (const int32_t kind : {-1, 0, 1, 10}) {
        GM::inst->uIManager->OpenGiftPanel(kind);
        h.Step();
        EXPECT_FALSE(Shown(h, "GiftPanel")) << kind;
    }
    // A refused kind must not credit anything later either, so time passes before the save is
    // compared.
    h.Advance(2.0);
    EXPECT_EQ(HeldAxes(*h.ReadSave()), HeldAxes(*before));
}

struct GridCase {
    int32_t count;
    ScreenType screen;
    // Empty when the count has no grid, as for 7 and 49.
    std::optional<GiftPanelUI::GridShape> shape;
};

// The shapes list columns, cell, spaceX and spaceY in that order. Fifty items in 10 columns make 5
// rows, ten in 5 columns make 2. The call needs no panel, so no game is booted.
TEST(GiftPanelLayout, TheGridFitsTheBoxAndTheScreen) {
    using S = GiftPanelUI::GridShape;
    const GridCase cases[] = {
        {1, ScreenType::NORMAL, S{5, 120, 30, 30}},     {4, ScreenType::LONGLONG, S{5, 95, 30, 30}},
        {5, ScreenType::RECT, S{5, 90, 20, 30}},        {5, ScreenType::LONGLONG, S{5, 85, 10, 30}},
        {10, ScreenType::LONG, S{5, 100, 20, 60}},      {10, ScreenType::LONGLONG, S{5, 92, 15, 55}},
        {10, ScreenType::SMALLRECT, S{5, 110, 20, 60}}, {50, ScreenType::NORMAL, S{10, 63, 6, 35}},
        {50, ScreenType::RECT, S{10, 80, 11, 42}},      {50, ScreenType::SMALLRECT, S{10, 70, 7, 35}},
        {50, ScreenType::LONG, S{10, 53, 9, 32}},       {50, ScreenType::LONGLONG, S{10, 50, 6, 28}},
        {7, ScreenType::NORMAL, std::nullopt},          {49, ScreenType::NORMAL, std::nullopt},
    };
    for (const GridCase& c : cases) {
        const auto got = GiftPanelUI::SlotSizeFor(c.count, c.screen);
        // Stops on a mismatch, so once got holds a shape, c.shape holds one too and may be read.
        ASSERT_EQ(got.has_value(), c.shape.has_value()) << c.count;
        if (got) {
            EXPECT_EQ(got->columns, c.shape->columns) << c.count;
            EXPECT_EQ(got->cell, c.shape->cell) << c.count;
            EXPECT_EQ(got->spaceX, c.shape->spaceX) << c.count;
            EXPECT_EQ(got->spaceY, c.shape->spaceY) << c.count;
        }
    }
}

// Both inputs matter: GOLD50 goes from 15 and 18 on NORMAL to 18 and 22 on RECT, while UPGOLD50 on
// NORMAL gets 12 and 16.
TEST(GiftPanelLayout, SlotTextSizesByKindAndScreen) {
    struct Case {
        GiftType kind;
        ScreenType screen;
        float name;
        float grade;
    };
    const Case cases[] = {
        {GiftType::ADS, ScreenType::NORMAL, 22, 22},    {GiftType::GOLD10, ScreenType::NORMAL, 22, 24},
        {GiftType::GOLD50, ScreenType::NORMAL, 15, 18}, {GiftType::GOLD50, ScreenType::RECT, 18, 22},
        {GiftType::GOLD10, ScreenType::RECT, 22, 22},   {GiftType::GOLD50, ScreenType::SMALLRECT, 16, 20},
        {GiftType::GOLD1, ScreenType::LONG, 20, 28},    {GiftType::GOLD10, ScreenType::LONGLONG, 20, 24},
        {GiftType::GOLD50, ScreenType::LONG, 12, 16},   {GiftType::UPGOLD50, ScreenType::NORMAL, 12, 16},
        {GiftType::UPGOLD10, ScreenType::RECT, 20, 24}, {GiftType::UPADS, ScreenType::SMALLRECT, 20, 28},
    };
    for (const Case& c : cases) {
        const GiftSlot::FontSizes s = GiftSlot::FontSizesFor(c.kind, c.screen);
        EXPECT_EQ(s.name, c.name) << static_cast<int>(c.kind) << " " << static_cast<int>(c.screen);
        EXPECT_EQ(s.grade, c.grade) << static_cast<int>(c.kind) << " " << static_cast<int>(c.screen);
    }
}

}  // namespace
