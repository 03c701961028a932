// The draws of the gift boxes and of the otter's gift, over many seeds: every result stays inside the
// bounds the rules give, and the bonus levels reach above the best axe only where they should.
#include <cstdint>
#include <ostream>
#include <set>

#include <gtest/gtest.h>

#include "Manager/GMTuning.h"
#include "Manager/GiftDraws.h"
#include "Manager/Singleton/TicketLottery.h"
#include "engine/core/Random.h"

namespace {

constexpr uint64_t kSeeds = 600;

struct Source {
    explicit Source(uint64_t seed) : random(seed) {}
    engine::Random random;
    TicketLottery odds;
    GiftDraws draws{odds, random};
};

struct NormalCase {
    const char* what;
    int32_t chance;
    GiftType kind;
    int32_t highest;
    int64_t lowest;      // never below
    int64_t most;        // never above
    int64_t reachesTop;  // some seed draws at least this (0: no such claim)
};

void PrintTo(const NormalCase& c, std::ostream* os) {
    *os << c.what;
}

class NormalAxeDraw : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalAxeDraw, StaysInsideItsBoundsOverManySeeds) {
    const NormalCase& c = GetParam();
    int64_t top = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Source s(seed);
        const AxeDraw d = s.draws.MakeAxeNumber(c.chance, c.kind, c.highest);
        ASSERT_GE(d.number, c.lowest) << c.what << ", seed " << seed;
        ASSERT_LE(d.number, c.most) << c.what << ", seed " << seed;
        // Only a draw above the best owned axe is news for the axe panel.
        if (d.number > c.highest + 1) {
            ASSERT_TRUE(d.newAxe) << c.what << ", seed " << seed;
        }
        if (d.number != 0 && d.number <= c.highest + 1 && d.number < GiftDraws::kMaxNormalAxeNumber) {
            ASSERT_FALSE(d.newAxe) << c.what << ", seed " << seed;
        }
        top = std::max(top, d.number);
    }
    if (c.reachesTop != 0) {
        EXPECT_GE(top, c.reachesTop) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NormalAxeDraw,
                         ::testing::Values(
                             // No axe owned, the gate always fails: always the first axe.
                             NormalCase{"h 0, no bonus", 0, GiftType::GOLD1, 0, 1, 1, 0},
                             // No axe owned, a bonus now and then: from 1 up to past the first axe.
                             NormalCase{"h 0, bonus", 55, GiftType::GOLD10, 0, 1, 70, 3},
                             NormalCase{"h 0, always a bonus", 100, GiftType::GOLD1, 0, 1, 70, 4},
                             // A failed gate never yields an axe above the best owned one.
                             NormalCase{"h 30, no bonus", 0, GiftType::GOLD50, 30, 7, 31, 31},
                             // With h = 69 the floor is 69 / 5 + 1 = 14 and nothing passes axe number 70.
                             NormalCase{"h 69, no bonus", 0, GiftType::GOLD1, 69, 14, 70, 70},
                             NormalCase{"h 69, bonus", 55, GiftType::GOLD1, 69, 14, 70, 70},
                             NormalCase{"h 69, always a bonus", 100, GiftType::ADS, 69, 14, 70, 70},
                             NormalCase{"h 89, always a bonus", 100, GiftType::GOLD1, 89, 18, 70, 70},
                             // The otter's second axe: nothing when the gate fails, never 0 when it passes.
                             NormalCase{"otter, gate never passes", 0, GiftType::OTTER, 10, 0, 0, 0},
                             NormalCase{"otter, gate always passes", 100, GiftType::OTTER, 0, 1, 70, 4}));

TEST(NormalAxeDraw, TheOtterGiftsSecondAxeComesFromAFailedGateAsNothing) {
    int zeros = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Source s(seed);
        const AxeDraw d = s.draws.MakeAxeNumber(40, GiftType::OTTER, 20);
        if (d.number == 0) {
            ++zeros;
        } else {
            // Past the gate at least one more success at 40 is needed for a bonus, so h + 1 is common.
            ASSERT_GE(d.number, 5);
        }
    }
    // About three draws in five fail the gate at 40%.
    EXPECT_GT(zeros, 300);
    EXPECT_LT(zeros, 420);
}

struct UpCase {
    const char* what;
    int32_t highest;
    bool lock;
    bool key;
    int64_t lowest;
    int64_t most;
    int64_t reachesAtLeast;  // some seed draws this or more
};

void PrintTo(const UpCase& c, std::ostream* os) {
    *os << c.what;
}

class UpAxeDraw : public ::testing::TestWithParam<UpCase> {};

TEST_P(UpAxeDraw, StaysInsideItsBoundsOverManySeeds) {
    const UpCase& c = GetParam();
    int64_t top = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Source s(seed);
        const AxeDraw d = s.draws.MakeUpAxeNumber(GiftDraws::kUpBoxChance, c.highest, c.lock, c.key);
        ASSERT_GE(d.number, c.lowest) << c.what << ", seed " << seed;
        ASSERT_LE(d.number, c.most) << c.what << ", seed " << seed;
        top = std::max(top, d.number);
    }
    EXPECT_GE(top, c.reachesAtLeast) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpAxeDraw,
    ::testing::Values(UpCase{"no axe owned", 0, false, false, 61, 72, 72},
                      // No bonus while the best owned axe index is 70 or lower.
                      UpCase{"h 70", 70, false, false, 61, 72, 72},
                      UpCase{"h 70, golden key", 70, false, true, 61, 77, 77},
                      // Past 70 the bonus reaches above 72, up to the cap of 75 (80 with the golden key).
                      UpCase{"h 71", 71, false, false, 61, 75, 73},
                      UpCase{"h 89, golden key", 89, false, true, 61, 80, 78},
                      UpCase{"golden lock", 40, true, false, 71, 72, 72},
                      UpCase{"golden lock and key", 40, true, true, 71, 77, 77}));

TEST(GiftBonus, HalvingChanceEndsTheRun) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Source s(seed);
        ASSERT_EQ(s.draws.GetRecursionCount(0), 0);
        // 100 always passes once; then 50, 25, 12, 6, 3, 1 and 0, which always fails.
        const int32_t n = s.draws.GetRecursionCount(100);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 7);
    }
}

struct GoldCase {
    int64_t targetPrice;
    int64_t low;
    int64_t high;
};

void PrintTo(const GoldCase& c, std::ostream* os) {
    *os << "price " << c.targetPrice;
}

class OtterGold : public ::testing::TestWithParam<GoldCase> {};

TEST_P(OtterGold, LiesBetweenTheTwoFactorsOfTheTargetPrice) {
    const GoldCase& c = GetParam();
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Source s(seed);
        const int64_t gold = s.draws.MakeGold(c.targetPrice, 15, 30);
        ASSERT_GE(gold, c.low);
        ASSERT_LE(gold, c.high);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OtterGold,
                         ::testing::Values(GoldCase{0, 0, 0}, GoldCase{1, 15, 30},
                                           GoldCase{1'792, 26'880, 53'760},
                                           // The bounds saturate in 64 bits before the float draw.
                                           GoldCase{INT64_MAX / 2, INT64_MAX, INT64_MAX}));

TEST(OtterGift, HoldsGoldJuiceCookieAnAxeAndSometimesASecond) {
    const GiftChances chances = GiftChances::From(GMTuning{});
    int seconds = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        Source s(seed);
        const OtterGift g = s.draws.MakeGiftItemForAutoTake(1'000, 12, chances);
        ASSERT_GE(g.Gold(), 2 * 15'000);
        ASSERT_LE(g.Gold(), 2 * 30'000);
        ASSERT_EQ(g.Juice(), 1);
        ASSERT_EQ(g.Cookies(), 1);
        ASSERT_GE(g.FirstAxe(), 3);
        ASSERT_LE(g.FirstAxe(), 70);
        if (g.SecondAxe() != 0) {
            ++seconds;
            ASSERT_GE(g.SecondAxe(), 3);
        }
    }
    EXPECT_GT(seconds, 190);
    EXPECT_LT(seconds, 290);
}

TEST(OtterGift, TheFirstAxeAlwaysCarriesABonusLevel) {
    // With no axe owned a draw without bonus is always the first axe; the otter's first axe reaches the
    // second one now and then because its gate at 100 is always followed by a bonus roll at 100.
    std::set<int64_t> firsts;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        Source s(seed);
        firsts.insert(s.draws.MakeGiftItemForAutoTake(10, 0, GiftChances{}).FirstAxe());
    }
    EXPECT_TRUE(firsts.count(1) == 1 && firsts.count(2) == 1);
}

struct BoxCase {
    GiftType kind;
    int32_t axes;
    int32_t layout;
    const char* skin;
    int32_t achievement;
    int64_t lowest;
    int64_t most;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << "kind " << static_cast<int>(c.kind);
}

class Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Boxes, HoldTheirCountOfAxesInsideTheirRange) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(GiftDraws::AxeCount(c.kind), c.axes);
    EXPECT_EQ(GiftDraws::LayoutCount(c.kind), c.layout);
    EXPECT_STREQ(GiftDraws::BoxSkin(c.kind), c.skin);
    EXPECT_EQ(GiftDraws::AchievementCount(c.kind), c.achievement);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Source s(seed);
        const GiftItems items = s.draws.MakeGiftItem(c.kind, 10, false, false, GiftChances{});
        ASSERT_EQ(static_cast<int32_t>(items.axes.size()), c.axes);
        for (int64_t v : items.axes) {
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.most);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Boxes,
                         ::testing::Values(BoxCase{GiftType::ADS, 3, 4, "2", 0, 3, 70},
                                           BoxCase{GiftType::GOLD1, 1, 4, "3", 1, 3, 70},
                                           BoxCase{GiftType::GOLD10, 10, 10, "3", 10, 3, 70},
                                           BoxCase{GiftType::GOLD50, 50, 50, "3", 50, 3, 70},
                                           BoxCase{GiftType::UPADS, 3, 4, "4", 0, 61, 72},
                                           BoxCase{GiftType::UPGOLD1, 1, 4, "5", 1, 61, 72},
                                           BoxCase{GiftType::UPGOLD10, 10, 10, "5", 10, 61, 72},
                                           BoxCase{GiftType::UPGOLD50, 50, 50, "5", 50, 61, 72}));

TEST(Boxes, OnlyTheEightAxeKindsOpenInThePanel) {
    for (int32_t n = -1; n <= 10; ++n) {
        EXPECT_EQ(GiftDraws::IsBox(n), n >= 2 && n <= 9) << n;
    }
}

}  // namespace
