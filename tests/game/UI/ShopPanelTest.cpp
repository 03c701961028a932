// The shop through its controls: apples traded for juice and cookies that fly in and are credited as they
// land, the quests those trades count, gems for axe boxes behind the grade-500 lock, the quests the gems
// count (per 10 and per 100), and a trade the purse cannot pay that changes nothing.
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/ShopPanelUI.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

class ShopPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panels_test::AcceptTerms(h);
        ASSERT_NE(DM::inst, nullptr);
        ASSERT_TRUE(h.Press("BottomButton4"));
        h.Advance(0.3);
        ASSERT_TRUE(Shown(h, "ShopPanel"));
    }
    GameData& data() { return DM::inst->gameData; }
    int64_t Axes() { return std::accumulate(data().axeCounts.begin(), data().axeCounts.end(), int64_t{0}); }
    test::GameHarness h;
};

TEST_F(ShopPanel, ApplesBuyJuiceAndCookiesThatLandAndCountTheirQuests) {
    struct Case {
        const char* button;
        int32_t quest;   // the quest the trade counts
        int64_t apples;  // apples before the press
        int64_t cost;
        int32_t items;
        bool juice;
    };
    const std::vector<Case> cases = {
        {"ShopJuiceButton0", 4, 5, 5, 1, true},           {"ShopJuiceButton1", 4, 60, 50, 10, true},
        {"ShopJuiceButton2", 4, 500, 500, 100, true},     {"ShopCookieButton0", 7, 7, 5, 1, false},
        {"ShopCookieButton2", 7, 1'000, 500, 100, false}, {"ShopJuiceButton2", 4, 499, 0, 0, true},
        {"ShopCookieButton0", 7, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.apples) + " apples");
        data().questIndex = c.quest;
        data().questComplateCount[static_cast<size_t>(c.quest)] = 0;
        data().apple = c.apples;
        const int32_t juice = data().juice;
        const int32_t cookies = data().cookie;
        ASSERT_TRUE(h.Press(c.button));
        EXPECT_EQ(data().apple, c.apples - c.cost);
        EXPECT_EQ(data().questComplateCount[static_cast<size_t>(c.quest)], c.items);
        h.Advance(2.5);  // the items fly to the HUD and are credited as they land
        const auto save = h.ReadSave();
        ASSERT_TRUE(save);
        EXPECT_EQ((*save)["juice"].get<int32_t>(), juice + (c.juice ? c.items : 0));
        EXPECT_EQ((*save)["cookie"].get<int32_t>(), cookies + (c.juice ? 0 : c.items));
        EXPECT_EQ((*save)["apple"].get<int64_t>(), c.apples - c.cost);
    }
}

TEST_F(ShopPanel, BoxesWaitForGrade500AndTheirGemsCountTheBoxQuests) {
    // Below grade 500 the boxes are locked: no press reaches them and no gem is taken.
    data().diamond = 10'000;
    EXPECT_TRUE(Shown(h, "ShopBoxLock"));
    EXPECT_FALSE(h.Press("ShopBoxButton0"));
    EXPECT_EQ(data().diamond, 10'000);

    // From grade 500 (seen the next time the shop opens) each box button sells its box.
    data().playerGrade = ShopPanelUI::kBoxGrade;
    ASSERT_TRUE(h.Press("BottomButton4"));
    h.Advance(0.3);
    ASSERT_TRUE(h.Press("BottomButton4"));
    h.Advance(0.3);
    EXPECT_FALSE(Shown(h, "ShopBoxLock"));
    struct Case {
        int button;
        int32_t gems;   // gems before the press
        int32_t price;  // 0: refused
        int64_t axes;
        int32_t quest;
        int32_t counted;
    };
    const std::vector<Case> cases = {
        {0, 10, 10, 1, 10, 1},          {0, 9, 0, 0, 10, 0},           {1, 100, 100, 10, 18, 10},
        {2, 500, 500, 50, 66, 50},      {3, 100, 100, 1, 69, 1},       {4, 1'000, 1'000, 10, 70, 10},
        {5, 5'000, 5'000, 50, 10, 500}, {5, 5'000, 5'000, 50, 70, 50}, {4, 999, 0, 0, 69, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("box button " + std::to_string(c.button) + " with " + std::to_string(c.gems) + " gems");
        data().diamond = c.gems;
        data().questIndex = c.quest;
        data().questComplateCount[static_cast<size_t>(c.quest)] = 0;
        const int64_t axes = Axes();
        ASSERT_TRUE(h.Press("ShopBoxButton" + std::to_string(c.button)));
        EXPECT_EQ(data().diamond, c.gems - c.price);
        EXPECT_EQ(Axes(), axes + c.axes);
        EXPECT_EQ(data().questComplateCount[static_cast<size_t>(c.quest)], c.counted);
        EXPECT_EQ(Shown(h, "GiftPanel"), c.price > 0);
        if (c.price > 0) {
            for (int i = 0; i < 600 && !Shown(h, "GiftCloseButton"); ++i) {
                h.Step();
            }
            ASSERT_TRUE(h.Press("GiftCloseButton"));
            h.Advance(0.2);
        }
    }
}

}  // namespace
