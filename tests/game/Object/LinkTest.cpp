/*
 * Tests the links that fly a reward across the screen and credit it to the data manager on
 * arrival. A table runs one flight per currency type and checks its look, its parent, and the
 * balance before and after landing. Separate tests cover where a flight starts and ends, what
 * happens when the pool takes back a link in flight, and which skeleton events pay. StartLink
 * launches the flights for all but the start point test.
 */
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Object/CoinLink.h"
#include "PickupRig.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/scene/Node.h"

namespace {

struct LinkCase {
    const char* name;
    CoinType type;
    int64_t amount;
    // What the data manager holds of the currency the type credits.
    std::function<int64_t(const DM&)> read;
    // The expected gain, kept apart from the amount because the two can differ: types that only
    // show a flight add 0, and diamonds keep just the low 32 bits.
    int64_t added;
    const char* skin;
    // True when the link must hang under the HUD node, false when it belongs directly under the
    // canvas.
    bool onHud;
};

// Shared by the gem rows, and widens the balance to the 64 bits in which the table compares.
int64_t Diamonds(const DM& dm) {
    return dm.GetDiamond();
}

class LinkTableTest : public ::testing::TestWithParam<LinkCase> {};

CoinLink& StartLink(PickupRig& rig, CoinType type, int64_t amount) {
    engine::Node* node = rig.Spawn("CoinLink");
    EXPECT_NE(node, nullptr);
    auto* link = node->GetComponent<CoinLink>();
    // The node passed here is where the flight starts; the link picks the end point from its type.
    // These tests look at the credit, so any existing anchor will do as the start. The link
    // belongs to the pool, and a later spawn can take it over.
    link->SetCoinLink(type, rig.gm().coinEndTransform[3], amount);
    return *link;
}

}  // namespace

TEST_P(LinkTableTest, CreditsOnArrivalOnly) {
    const LinkCase& c = GetParam();
    PickupRig rig;
    // Gains are measured against this reading, so a row does not rely on an empty purse.
    const int64_t before = c.read(rig.dm());
    CoinLink& link = StartLink(rig, c.type, c.amount);
    EXPECT_EQ(link.skin, c.skin);
    // Flown by the link skeleton, bones pinned to the two points.
    ASSERT_NE(link.graphic, nullptr);
    ASSERT_TRUE(link.graphic->HasData());
    EXPECT_EQ(link.graphic->SkinName(), c.skin);
    EXPECT_EQ(link.graphic->state().CurrentName(0), link.animationName);
    EXPECT_EQ(link.node().Parent(), c.onHud ? rig.gm().hudTransform : rig.gm().canvasTransform);
    EXPECT_EQ(link.animationName, CoinLink::IsInGame(c.type) ? "1" : "5");
    // At 0.4 s the link is still flying and nothing is paid. By 1.0 s it has landed and paid, and
    // the further second shows that no late event pays again.
    rig.Step(0.4);
    EXPECT_EQ(c.read(rig.dm()), before);
    EXPECT_TRUE(link.node().ActiveSelf());
    rig.Step(0.6);
    EXPECT_FALSE(link.node().ActiveSelf());
    EXPECT_EQ(c.read(rig.dm()), before + c.added);
    rig.Step(1.0);
    EXPECT_EQ(c.read(rig.dm()), before + c.added);
}

// Two rows pin down the number widths. An in-game gem amount of 2^32 + 9 credits only 9, while
// 5,000,000,000,123 gold, also beyond 32 bits, arrives whole. GEM and APPLE expect a gain of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkTableTest,
    ::testing::Values(LinkCase{"GemShowsOnly", CoinType::GEM, 50, Diamonds, 0, "Gem", false},
                      LinkCase{"ArchievementGem20", CoinType::ARCHIVEMENTGEM, 20, Diamonds, 20, "Gem", false},
                      LinkCase{"InGameGem", CoinType::INGAMEGEM, 13, Diamonds, 13, "Gem", true},
                      LinkCase{"InGameGemLow32Bits", CoinType::INGAMEGEM, (int64_t{1} << 32) + 9, Diamonds, 9,
                               "Gem", true},
                      LinkCase{"DarkGem", CoinType::DARKGEM, 300, [](const DM& d) { return d.GetDarkGem(); },
                               300, "Crystal", false},
                      LinkCase{"InGameDarkGem", CoinType::INGAMEDARKGEM, 21,
                               [](const DM& d) { return d.GetDarkGem(); }, 21, "Crystal", true},
                      LinkCase{"InGameGoldWhole64Bits", CoinType::INGAMEGOLD, 5'000'000'000'123,
                               [](const DM& d) { return d.GetTwig(); }, 5'000'000'000'123, "Gold", true},
                      LinkCase{"InGameApple", CoinType::INGAMEAPPLE, 17,
                               [](const DM& d) { return d.GetApple(); }, 17, "Apple", true},
                      LinkCase{"UiApple", CoinType::UIAPPLE, 5, [](const DM& d) { return d.GetApple(); }, 5,
                               "Apple", false},
                      LinkCase{"AppleShowsOnly", CoinType::APPLE, 5, [](const DM& d) { return d.GetApple(); },
                               0, "Apple", false},
                      LinkCase{"Clover", CoinType::UICLOVER, 2,
                               [](const DM& d) { return int64_t{d.GetHuntingPass()}; }, 2, "Clover", false},
                      LinkCase{"Juice", CoinType::JUICE, 3, [](const DM& d) { return int64_t{d.GetJuice()}; },
                               3, "Juice", false},
                      LinkCase{"Cookie", CoinType::COOKIE, 4,
                               [](const DM& d) { return int64_t{d.GetCookie()}; }, 4, "Cookie", false},
                      LinkCase{"Maple", CoinType::UIMAPLE, 1,
                               [](const DM& d) { return int64_t{d.GetGolemPass()}; }, 1, "Maple", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinLink, InGameLinksStartAtTheScreenPointOfTheirPickup) {
    PickupRig rig;
    engine::Node& pickup = rig.rig.scene.Root().AddChild("pickup");
    pickup.transform.localPosition = {1.0f, -1.0f};
    engine::Node* node = rig.Spawn("CoinLink");
    auto* link = node->GetComponent<CoinLink>();
    link->SetCoinLink(CoinType::INGAMEGOLD, &pickup, 5);
    // An in-game pickup lives in world space while the link is drawn in screen space, so its
    // position goes through the camera. The end comes from the type: gold flies to the gold
    // anchor.
    EXPECT_EQ(link->startBoneTr, rig.camera.WorldToScreen({1.0f, -1.0f}));
    EXPECT_EQ(link->endBoneTr, rig.gm().goldEndTransform->transform.Position());
    const engine::Vec2 startBone = link->graphic->BonePosition("start");
    EXPECT_NEAR(startBone.x, link->startBoneTr.x, 0.01f);
    EXPECT_NEAR(startBone.y, link->startBoneTr.y, 0.01f);
    // A UI start stays as it is.
    link->SetCoinLink(CoinType::JUICE, &pickup, 1);
    // The same node now counts as a UI point, so its (1, -1) is used without the camera. Juice
    // ends at the fourth coin anchor.
    EXPECT_EQ(link->startBoneTr, (engine::Vec2{1.0f, -1.0f}));
    EXPECT_EQ(link->endBoneTr, rig.gm().coinEndTransform[3]->transform.Position());
}

TEST(CoinLink, RecycledInFlightCreditsAtOnceAndArrivalsCreditOnce) {
    PickupRig rig;  // three links
    StartLink(rig, CoinType::INGAMEGOLD, 100);
    // Short enough that the first link is still in flight when the pool runs out, which the zero
    // balance below confirms.
    rig.Step(0.2);
    StartLink(rig, CoinType::INGAMEGOLD, 20);
    StartLink(rig, CoinType::INGAMEGOLD, 3);
    EXPECT_EQ(rig.dm().GetTwig(), 0);
    // The fourth takes the oldest, still flying: its 100 are paid now, not lost.
    StartLink(rig, CoinType::INGAMEGOLD, 4000);
    EXPECT_EQ(rig.dm().GetTwig(), 100);
    rig.Step(2.0);
    // 100 paid early plus 20 + 3 + 4000 on landing makes 4123. The earned total must agree, so the
    // early payment counts as income too.
    EXPECT_EQ(rig.dm().GetTwig(), 4123);
    EXPECT_EQ(rig.dm().GetEarnedGold(), 4123);
    rig.Step(2.0);
    EXPECT_EQ(rig.dm().GetTwig(), 4123);
}

// Any event ends the flight, but only the arrival ("end") credits, and only once.
TEST(CoinLink, OnlyTheEndEventPaysAndAnyEventEndsTheLink) {
    PickupRig rig;
    CoinLink& early = StartLink(rig, CoinType::INGAMEGEM, 8);
    // An event with another name hides the link and drops its 8 diamonds, so the "end" that
    // follows finds nothing left to pay.
    early.OnLinkEvent("sparkle");
    EXPECT_FALSE(early.node().ActiveSelf());
    EXPECT_EQ(rig.dm().GetDiamond(), 0);
    early.OnLinkEvent("end");
    EXPECT_EQ(rig.dm().GetDiamond(), 0);

    CoinLink& arrived = StartLink(rig, CoinType::INGAMEGEM, 5);
    arrived.OnLinkEvent("end");
    EXPECT_FALSE(arrived.node().ActiveSelf());
    EXPECT_EQ(rig.dm().GetDiamond(), 5);
    // The first "end" used up the credit, so a repeat leaves the balance at 5 and does not raise
    // it to 10.
    arrived.OnLinkEvent("end");
    EXPECT_EQ(rig.dm().GetDiamond(), 5);
}
