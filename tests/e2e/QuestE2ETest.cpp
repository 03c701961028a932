// A new player's first quests, played through the controls from the first run's save: tap the tree, buy
// the upgrade the quest asks for, take the first challenge, trade apples in the shop, drink the juice and
// claim each quest as it completes, for ten minutes of game time with a fixed seed. The saved record is
// the judge: the quest line moves on, and every claimed reward is in the saved currencies.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

constexpr double kPlaySeconds = 600.0;
// The reward of a claim flies to its counter; it is in the record once it has landed.
constexpr double kLandingSeconds = 2.5;
// Pickups of the last taps land before a claim is judged.
constexpr double kSettleSeconds = 2.0;

std::string FixtureSave(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The saved purse a quest reward is paid into.
struct Purse {
    int64_t gems = 0;
    int64_t apples = 0;
    int64_t axes = 0;
    int32_t questIndex = 0;
};

Purse PurseOf(const ordered_json& save) {
    Purse p;
    p.gems = save["diamond"].get<int64_t>();
    p.apples = save["apple"].get<int64_t>();
    for (const auto& v : save["axeCounts"]) {
        p.axes += v.get<int64_t>();
    }
    p.questIndex = save["questIndex"].get<int32_t>();
    return p;
}

// What the quest table pays for each of the first quests, as a player reads it on the bar.
struct Reward {
    int64_t gems = 0;
    int64_t apples = 0;
    int64_t axes = 0;
};

Reward RewardOf(int32_t quest) {
    // Rows 0 to 9 of content/tables/quests.csv.
    static const std::vector<Reward> kRewards = {
        {20, 0, 0}, {0, 10, 0}, {20, 0, 0}, {0, 0, 10}, {0, 10, 0},
        {20, 0, 0}, {20, 0, 0}, {0, 10, 0}, {20, 0, 0}, {20, 0, 0},
    };
    return quest >= 0 && static_cast<size_t>(quest) < kRewards.size() ? kRewards[static_cast<size_t>(quest)]
                                                                      : Reward{};
}

class NewPlayer {
public:
    explicit NewPlayer(test::GameHarness& h) : h(h) {}

    double Now() const { return h.engine().Clock().Time(); }
    bool Shown(const char* name) const {
        const engine::Node* n = h.FindNode(name);
        return n != nullptr && n->ActiveInHierarchy();
    }
    Purse Saved() const {
        const std::optional<ordered_json> save = h.ReadSave();
        return save ? PurseOf(*save) : Purse{};
    }
    // Taps the tree ten times a second.
    void TapFor(double seconds) {
        const double until = Now() + seconds;
        while (Now() < until) {
            h.Tap(0.5f, 0.6f);
            h.Advance(0.08);
        }
    }
    // One visit to the upgrade panel: buys `levels` levels of one upgrade, as far as the gold goes.
    void BuyUpgrade(int row, int levels) {
        if (!h.Press("BottomButton1")) {
            return;
        }
        h.Advance(0.3);
        const std::string buy = "UpgradeBuyButton" + std::to_string(row);
        for (int i = 0; i < levels; ++i) {
            h.Press(buy);
            h.Advance(0.1);
        }
        h.Press("UpgradeCloseButton");
        h.Advance(0.3);
    }
    void Shop(const char* button) {
        if (!h.Press("BottomButton4")) {
            return;
        }
        h.Advance(0.3);
        h.Press(button);
        h.Advance(0.3);
        h.Press("ShopCloseButton");
        h.Advance(1.5);  // the juice or the cookie flies to its counter
    }
    // Opens a buff row and uses one item; a tap on the stage would close the row again.
    void UseOne(const char* row, const char* button) {
        if (h.Press(row)) {
            h.Advance(0.3);
            h.Press(button);
            h.Advance(0.3);
        }
    }
    void Challenge() {
        if (h.Press("ChallengeButton")) {
            h.Advance(0.5);
            if (h.Press("ChallengeStartButton")) {
                TapFor(34.0);  // the countdown and the tree's whole clock
            } else {
                h.Press("ChallengeCloseButton");
            }
        }
    }
    // Does what the current quest asks for a little while.
    void WorkOn(int32_t quest) {
        switch (quest) {
            case 1:
                BuyUpgrade(0, 5);
                break;
            case 2:
                BuyUpgrade(1, 3);
                break;
            case 3:
                Challenge();
                return;
            case 4:
                Shop("ShopJuiceButton0");
                break;
            case 5:
                UseOne("JuiceOpenButton", "JuiceButton0");
                break;
            case 6:
                BuyUpgrade(2, 3);
                break;
            case 7:
                Shop("ShopCookieButton0");
                break;
            case 8:
                UseOne("CookieOpenButton", "CookieButton0");
                break;
            case 9:
                BuyUpgrade(3, 3);
                break;
            default:
                BuyUpgrade(0, 2);  // stronger swings for what comes next
                break;
        }
        TapFor(10.0);
    }

    test::GameHarness& h;
};

TEST(QuestE2E, ANewPlayerClaimsTheFirstQuestsAndEveryRewardIsSaved) {
    test::GameHarnessOptions options;
    options.seed = 7;
    options.saveFile = FixtureSave("terms-accepted.sav");
    test::GameHarness h(options);
    ASSERT_TRUE(h.Started());
    h.Advance(3.0);  // the loading bar
    ASSERT_TRUE(h.FindNode("QuestBar") != nullptr);
    NewPlayer player(h);

    std::vector<int32_t> claimed;
    while (player.Now() < kPlaySeconds) {
        const int32_t quest = player.Saved().questIndex;
        player.WorkOn(quest);
        if (!player.Shown("QuestBar") || h.NodeText("QuestClaimText") != "Claim") {
            continue;
        }
        // The bar offers the reward: let the stage settle, claim, and look at the saved purse.
        h.Advance(kSettleSeconds);
        const Purse before = player.Saved();
        ASSERT_TRUE(h.Press("QuestClaimButton")) << "quest " << quest;
        const Reward reward = RewardOf(before.questIndex);
        if (reward.axes > 0) {
            for (int i = 0; i < 600 && !player.Shown("GiftCloseButton"); ++i) {
                h.Step();
            }
            ASSERT_TRUE(h.Press("GiftCloseButton"));
        }
        h.Advance(kLandingSeconds);
        const Purse after = player.Saved();
        SCOPED_TRACE("quest " + std::to_string(before.questIndex));
        EXPECT_EQ(after.questIndex, before.questIndex + 1);
        EXPECT_EQ(after.gems, before.gems + reward.gems);
        EXPECT_EQ(after.apples, before.apples + reward.apples);
        // The otter's gift may bring an axe of its own at any time: at least the box's axes.
        EXPECT_GE(after.axes, before.axes + reward.axes);
        claimed.push_back(before.questIndex);
    }
    const Purse end = player.Saved();
    ::testing::Test::RecordProperty("questIndex", end.questIndex);
    EXPECT_GE(end.questIndex, 5);
    ASSERT_GE(claimed.size(), 5u);
    for (size_t i = 0; i < claimed.size(); ++i) {
        EXPECT_EQ(claimed[i], static_cast<int32_t>(i)) << "the quests are claimed in order";
    }
}

}  // namespace
