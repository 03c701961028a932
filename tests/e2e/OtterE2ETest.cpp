// The otter end to end, from the terms-accepted fixture: it is called in by the swing that completes its
// count, its gift reaches the counters and the saved record exactly as its icons show it, its buff lasts
// 29 s plus the buff-duration upgrade's level on the wall clock, and a scene reload during the buff (what
// a cloud load does) leaves nothing behind that would still call into the old otter or hero.
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Otter.h"
#include "Object/Player.h"
#include "UI/GiftPanelUI.h"
#include "UI/IconUI.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Base64.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

constexpr int32_t kCalledAt = 580;
constexpr int32_t kStartPoints = 570;

ordered_json FixtureRecord() {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = test::Base64::Decode(text.str());
    return json ? ordered_json::parse(*json) : ordered_json::object();
}

test::GameHarnessOptions OtterOptions(const ordered_json& record, uint64_t seed = 5) {
    test::GameHarnessOptions options;
    options.seed = seed;
    options.saveJson = record.dump();
    return options;
}

Otter* FindOtter(const test::GameHarness& game) {
    engine::Node* n = game.FindNode("Otter");
    return n != nullptr ? n->GetComponent<Otter>() : nullptr;
}

// One tap on the tree, then time for the swing to land.
void Swing(test::GameHarness& game) {
    game.Tap(0.5f, 0.6f);
    game.Advance(0.3);
}

// Taps until the otter is called in; the number of swings it took (each swing outside the gold tree
// also adds a point to the gold tree's gauge).
int SwingUntilCalled(test::GameHarness& game, Otter& otter) {
    const int32_t gauge = DM::inst->gameData.goldTreePoint;
    for (int taps = 0; otter.otterStatusFlag == OtterStatusFlag::WAIT && taps < 40; ++taps) {
        Swing(game);
    }
    return DM::inst->gameData.goldTreePoint - gauge;
}

struct ShownIcon {
    IconType type;
    int64_t count;
};

// Every reward icon that appears, frame by frame, until the buff is cast.
std::vector<ShownIcon> WatchGift(test::GameHarness& game, Otter& otter) {
    engine::Node* pool = game.FindNode("ObjectPooler");
    ObjectPooler* pooler = pool != nullptr ? pool->GetComponent<ObjectPooler>() : nullptr;
    std::vector<ShownIcon> shown;
    if (pooler == nullptr) {
        return shown;
    }
    std::map<IconUI*, std::pair<IconType, int64_t>> live;
    for (int frame = 0; frame < 600 && !otter.BuffRunning(); ++frame) {
        game.Step();
        for (engine::Node* node : pooler->poolDictionary.at("IconUI").objects) {
            auto* icon = node->GetComponent<IconUI>();
            if (icon == nullptr || !node->ActiveSelf()) {
                live.erase(icon);
                continue;
            }
            const std::pair<IconType, int64_t> now{icon->iconType, icon->count};
            const auto it = live.find(icon);
            if (it == live.end() || it->second != now) {
                live[icon] = now;
                shown.push_back({icon->iconType, icon->count});
            }
        }
    }
    return shown;
}

TEST(OtterVisit, ComesAtItsCountAndItsGiftCreditsWhatItsIconsShow) {
    ordered_json record = FixtureRecord();
    record["otterAdventPoint"] = kStartPoints;
    test::GameHarness game(OtterOptions(record));
    ASSERT_TRUE(game.Started());
    game.Advance(3.0);  // the loading bar
    Otter* otter = FindOtter(game);
    ASSERT_NE(otter, nullptr);
    ASSERT_EQ(otter->otterStatusFlag, OtterStatusFlag::WAIT);

    // The tenth swing completes the count of 580 and calls the otter in.
    EXPECT_EQ(SwingUntilCalled(game, *otter), kCalledAt - kStartPoints);
    EXPECT_EQ(otter->otterStatusFlag, OtterStatusFlag::INTO);
    EXPECT_TRUE(GM::inst->stageHasOtter);
    EXPECT_EQ(DM::inst->gameData.otterAdventPoint, 0);

    DM& dm = *DM::inst;
    const GameData before = dm.gameData;
    const std::vector<ShownIcon> shown = WatchGift(game, *otter);
    ASSERT_TRUE(otter->BuffRunning());
    ASSERT_GE(shown.size(), 4u);

    // The icons show exactly the drawn gift: gold, a juice, a cookie, one or two axes, in that order.
    const std::vector<int64_t>& gift = GM::inst->giftPanelUI->otterItems;
    ASSERT_EQ(gift.size(), 5u);
    std::vector<ShownIcon> expected{{IconType::GOLD, gift[0]}, {IconType::JUICE, 0}, {IconType::COOKIE, 0}};
    for (const int64_t axe : {gift[3], gift[4]}) {
        if (axe != 0) {
            expected.push_back({IconType::AXE, axe});
        }
    }
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].type, expected[i].type) << "icon " << i;
        EXPECT_EQ(shown[i].count, expected[i].count) << "icon " << i;
    }
    EXPECT_GT(gift[0], 0);

    // ...and the counters moved by exactly what the icons showed.
    game.Advance(2.0);  // past the autosave
    const auto save = game.ReadSave();
    ASSERT_TRUE(save);
    EXPECT_EQ((*save)["earnedGoldByOtter"].get<int64_t>(), before.earnedGoldByOtter + gift[0]);
    EXPECT_EQ((*save)["juice"].get<int32_t>(), before.juice + 1);
    EXPECT_EQ((*save)["cookie"].get<int32_t>(), before.cookie + 1);
    std::map<int64_t, int32_t> axesGiven;
    for (const ShownIcon& s : shown) {
        if (s.type == IconType::AXE) {
            ++axesGiven[s.count];
        }
    }
    EXPECT_EQ((*save)["earnedAxeByOtter"].get<int32_t>(),
              before.earnedAxeByOtter + static_cast<int32_t>(gift[4] != 0 ? 2 : 1));
    const auto& savedAxes = (*save)["axeCounts"];
    for (std::size_t i = 0; i < before.axeCounts.size(); ++i) {
        const auto it = axesGiven.find(static_cast<int64_t>(i) + 1);
        const int32_t given = it != axesGiven.end() ? it->second : 0;
        EXPECT_EQ(savedAxes[i].get<int32_t>(), before.axeCounts[i] + given) << "axe grade " << i;
    }

    // Swings during the visit count nothing toward the next one.
    for (int i = 0; i < 5; ++i) {
        Swing(game);
    }
    EXPECT_EQ(DM::inst->gameData.otterAdventPoint, 0);

    // After 30 s of buff (upgrade 5 at level 1) it walks out, and the next visit can be earned again.
    game.Advance(31.0);
    EXPECT_FALSE(otter->BuffRunning());
    game.Advance(6.0);
    EXPECT_EQ(otter->otterStatusFlag, OtterStatusFlag::WAIT);
    EXPECT_FALSE(GM::inst->stageHasOtter);
    Swing(game);
    EXPECT_EQ(DM::inst->gameData.otterAdventPoint, 1);
}

struct BuffCase {
    int32_t questIndex;
    int32_t durationLevel;
    int32_t buffNum;
    double seconds;
};

void PrintTo(const BuffCase& c, std::ostream* os) {
    *os << "quest " << c.questIndex << ", level " << c.durationLevel;
}

class OtterBuff : public ::testing::TestWithParam<BuffCase> {};

// What the buff does to the hero or the game while it runs; all false once it ended.
bool BuffEffectOn(int32_t buffNum) {
    const Player& hero = *GM::inst->p;
    switch (buffNum) {
        case 0:
            return hero.stats.addBuffPower;
        case 1:
            return GM::inst->addBuffGold;
        case 2:
            return hero.cadence.speed0 == 0.2f && hero.cadence.speed1 == 0.12f;
        case 3:
            return hero.stats.addBuffCritical == 10.0f;
        default:
            return hero.stats.addBuffApple == 20.0f;
    }
}

TEST_P(OtterBuff, TheQuestChoosesItAndUpgradeFiveLengthensItOnTheWallClock) {
    const BuffCase& c = GetParam();
    ordered_json record = FixtureRecord();
    record["otterAdventPoint"] = kCalledAt - 1;
    record["questIndex"] = c.questIndex;
    record["upgradeLevels"][5] = c.durationLevel;
    test::GameHarness game(OtterOptions(record));
    ASSERT_TRUE(game.Started());
    game.Advance(3.0);
    Otter* otter = FindOtter(game);
    ASSERT_NE(otter, nullptr);
    ASSERT_EQ(SwingUntilCalled(game, *otter), 1);
    WatchGift(game, *otter);
    ASSERT_TRUE(otter->BuffRunning());
    EXPECT_EQ(otter->buffNum, c.buffNum);
    EXPECT_TRUE(BuffEffectOn(c.buffNum));

    const engine::WallClock& wall = game.engine().GetWallClock();
    const double start = wall.NowSeconds();
    while (otter->BuffRunning() && wall.NowSeconds() - start < c.seconds + 5.0) {
        game.Advance(0.05);
    }
    EXPECT_NEAR(wall.NowSeconds() - start, c.seconds, 0.1);
    EXPECT_FALSE(BuffEffectOn(c.buffNum));
    EXPECT_EQ(otter->otterStatusFlag, OtterStatusFlag::OUTTO);
}

INSTANTIATE_TEST_SUITE_P(Table, OtterBuff,
                         ::testing::Values(BuffCase{26, 1, 1, 30.0}, BuffCase{27, 11, 2, 40.0},
                                           BuffCase{28, 1, 0, 30.0}, BuffCase{29, 3, 3, 32.0},
                                           BuffCase{30, 1, 4, 30.0}));

TEST(OtterBuff, TheCriticalBuffAddsToTheSelectedOtterSkinsCritical) {
    struct Case {
        int32_t skin;
        float skinCritical;  // the otter table's criticalAdd of that skin
    };
    for (const Case& c : {Case{0, 0.0f}, Case{3, 4.0f}, Case{5, 6.0f}}) {
        ordered_json record = FixtureRecord();
        record["otterAdventPoint"] = kCalledAt - 1;
        record["questIndex"] = 29;  // the critical buff
        record["otterUnlock"][c.skin] = 1;
        record["otterSkinNumber"] = c.skin;
        test::GameHarness game(OtterOptions(record));
        ASSERT_TRUE(game.Started());
        game.Advance(3.0);
        Otter* otter = FindOtter(game);
        ASSERT_NE(otter, nullptr);
        const auto* look = otter->node().GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->SkinName(), std::to_string(c.skin));
        const Player& hero = *GM::inst->p;
        EXPECT_EQ(hero.stats.skinAddedCriticalRate, c.skinCritical) << "skin " << c.skin;
        const float before = hero.DisplayCriticalForStatus();
        ASSERT_EQ(SwingUntilCalled(game, *otter), 1);
        WatchGift(game, *otter);
        ASSERT_TRUE(otter->BuffRunning());
        // The buff's 10 come on top of the skin's bonus, which stays as it was.
        EXPECT_EQ(hero.DisplayCriticalForStatus(), before + 10.0f) << "skin " << c.skin;
        EXPECT_EQ(hero.stats.skinAddedCriticalRate, c.skinCritical) << "skin " << c.skin;
        game.Advance(31.0);
        EXPECT_EQ(hero.DisplayCriticalForStatus(), before) << "skin " << c.skin;
    }
}

TEST(OtterBuff, ASceneReloadDuringTheBuffLeavesNoCallIntoTheOldScene) {
    ordered_json record = FixtureRecord();
    record["otterAdventPoint"] = kCalledAt - 1;
    record["questIndex"] = 29;  // the critical buff
    test::GameHarness game(OtterOptions(record));
    ASSERT_TRUE(game.Started());
    game.Advance(3.0);
    Otter* otter = FindOtter(game);
    ASSERT_NE(otter, nullptr);
    ASSERT_EQ(SwingUntilCalled(game, *otter), 1);
    WatchGift(game, *otter);
    ASSERT_TRUE(otter->BuffRunning());
    game.Advance(5.0);

    // A cloud load takes the record over and restarts the game by reloading the first scene.
    const int loads = game.engine().GetScene().LoadCount();
    GameData cloud = DM::inst->gameData;
    cloud.otterAdventPoint = kCalledAt - 1;
    DM::inst->LoadAllGameDataFromCloud(cloud);
    game.Advance(6.0);
    ASSERT_EQ(game.engine().GetScene().LoadCount(), loads + 1);

    // Well past the old buff's end: nothing of the old otter runs, and the new scene starts clean.
    game.Advance(40.0);
    Otter* fresh = FindOtter(game);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->otterStatusFlag, OtterStatusFlag::WAIT);
    EXPECT_FALSE(fresh->BuffRunning());
    EXPECT_FALSE(GM::inst->stageHasOtter);
    EXPECT_EQ(GM::inst->p->stats.addBuffCritical, 0.0f);
    // The new otter still comes at its count.
    Swing(game);
    EXPECT_NE(fresh->otterStatusFlag, OtterStatusFlag::WAIT);
}

}  // namespace
