// The chop loop in the whole headless game: taps on the stage fell trees, the felling pays the tree's
// price, pickups fly to the HUD and pay when they arrive, the pool stops growing, and a run replays.
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/ObjectPooler.h"
#include "Manager/Singleton/DM.h"
#include "Object/CoinLink.h"
#include "Object/Target.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Base64.h"
#include "tests/support/GameHarness.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kTapScript = "0 every 0.1 tap 0.5 0.6\n";
constexpr int32_t kGoldenStone = 4;  // artifact: swings sometimes drop gold

std::string TermsAcceptedSave() {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

test::GameHarnessOptions ChopOptions() {
    test::GameHarnessOptions options;
    options.seed = 7;
    options.script = kTapScript;
    options.saveFile = TermsAcceptedSave();
    return options;
}

ObjectPooler* Pooler(const test::GameHarness& game) {
    engine::Node* node = game.FindNode("ObjectPooler");
    return node != nullptr ? node->GetComponent<ObjectPooler>() : nullptr;
}

template <class T>
std::vector<T*> Pooled(ObjectPooler& pooler, const std::string& tag) {
    std::vector<T*> out;
    for (engine::Node* node : pooler.poolDictionary.at(tag).objects) {
        if (T* component = node->GetComponent<T>()) {
            out.push_back(component);
        }
    }
    return out;
}

int CountNodes(const engine::Node& node) {
    int count = 1;
    for (const auto& child : node.Children()) {
        count += CountNodes(*child);
    }
    return count;
}

TEST(ChopLoop, TwoMinutesOfTappingFellTreesAndSaveTheirGold) {
    ASSERT_FALSE(TermsAcceptedSave().empty());
    test::GameHarness game(ChopOptions());
    ASSERT_TRUE(game.Started());
    ObjectPooler* pooler = Pooler(game);
    ASSERT_NE(pooler, nullptr);

    game.Advance(60.0);
    const int32_t createdAtOneMinute = pooler->CreatedCount();
    const int nodesAtOneMinute = CountNodes(game.engine().GetScene().Root());
    game.Advance(60.0);

    // The pool made its copies at wake and never adds play objects afterwards; nothing else grows the
    // scene either (links move under the HUD while they fly, so the pool's own subtree is no measure).
    EXPECT_EQ(pooler->CreatedCount(), createdAtOneMinute);
    EXPECT_EQ(CountNodes(game.engine().GetScene().Root()), nodesAtOneMinute);

    const auto save = game.ReadSave();
    ASSERT_TRUE(save);
    EXPECT_TRUE((*save)["termAgreement"].get<bool>());
    EXPECT_GT((*save)["twig"].get<int64_t>(), 0);
    EXPECT_GT((*save)["earnedGold"].get<int64_t>(), 0);
    // Felled trees: the fixture starts the count at 0; a tap every 0.1 s fells dozens in two minutes.
    EXPECT_GT((*save)["archievementDatas"][0]["count"].get<int32_t>(), 10);
    EXPECT_LE((*save)["twig"].get<int64_t>(), (*save)["earnedGold"].get<int64_t>());
}

// Frame by frame, gold and apples change only by what arrives or falls in that frame: a felling pays its
// tree's price at once, and a dropped pickup pays only when its link reaches the counter.
TEST(ChopLoop, PickupsPayWhenTheirLinksArriveAndFellingsPayThePrice) {
    test::GameHarnessOptions options = ChopOptions();
    const auto json = test::Base64::Decode(TermsAcceptedSave());
    ASSERT_TRUE(json);
    ordered_json record = ordered_json::parse(*json);
    record["artifactCount"][kGoldenStone] = 1;
    options.saveFile.reset();
    options.saveJson = record.dump();
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    ObjectPooler* pooler = Pooler(game);
    ASSERT_NE(pooler, nullptr);
    DM* dm = DM::inst;
    ASSERT_NE(dm, nullptr);
    ASSERT_TRUE(dm->HasArtifact(kGoldenStone));

    const std::vector<CoinLink*> links = Pooled<CoinLink>(*pooler, "CoinLink");
    const std::vector<Target*> targets = Pooled<Target>(*pooler, "Target");
    ASSERT_FALSE(links.empty());
    ASSERT_FALSE(targets.empty());
    std::vector<bool> pending(links.size(), false);
    // The gold counter's icon: 34 px in from the top-left corner of the 540x960 screen.
    const engine::Vec2 goldEnd{34.0f, 34.0f};
    std::vector<bool> dying(targets.size(), false);

    int fellings = 0;
    int goldArrivals = 0;
    int appleArrivals = 0;
    int fellingsWithGoldInFlight = 0;
    int64_t twig = dm->GetTwig();
    int64_t apples = dm->GetApple();
    for (int frame = 0; frame < 60 * 90; ++frame) {
        game.Step();
        int64_t arrivedGold = 0;
        int64_t arrivedApples = 0;
        bool goldInFlight = false;
        for (std::size_t i = 0; i < links.size(); ++i) {
            const CoinLink& link = *links[i];
            if (pending[i] && !link.CreditPending()) {
                if (link.coinType == CoinType::INGAMEGOLD) {
                    arrivedGold += link.coinCount;
                    ++goldArrivals;
                } else if (link.coinType == CoinType::INGAMEAPPLE) {
                    arrivedApples += link.coinCount;
                    ++appleArrivals;
                }
            }
            if (!pending[i] && link.CreditPending() && link.coinType == CoinType::INGAMEGOLD) {
                // Gold flies to its counter at the top left of the HUD, in screen pixels.
                ASSERT_NEAR(link.endBoneTr.x, goldEnd.x, 0.5f);
                ASSERT_NEAR(link.endBoneTr.y, goldEnd.y, 0.5f);
            }
            pending[i] = link.CreditPending();
            goldInFlight = goldInFlight || (pending[i] && link.coinType == CoinType::INGAMEGOLD);
        }
        int64_t felledPrice = 0;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!dying[i] && targets[i]->inDying) {
                felledPrice += targets[i]->targetGold;
                ++fellings;
                fellingsWithGoldInFlight += goldInFlight ? 1 : 0;
            }
            dying[i] = targets[i]->inDying;
        }
        ASSERT_EQ(dm->GetTwig() - twig, felledPrice + arrivedGold) << "frame " << frame;
        ASSERT_EQ(dm->GetApple() - apples, arrivedApples) << "frame " << frame;
        twig = dm->GetTwig();
        apples = dm->GetApple();
    }
    // The ledger above only holds when no link was handed out again before it arrived.
    EXPECT_EQ(pooler->RecycledInFlightCount(), 0);
    EXPECT_GT(fellings, 10);
    EXPECT_GT(goldArrivals, 0);
    EXPECT_GT(appleArrivals, 0);
    // Trees fell while gold was still on its way, and that gold was not paid with the tree.
    EXPECT_GT(fellingsWithGoldInFlight, 0);
}

// Scripts tap the stage at (0.5, 0.6): that point lies on the touch layer in every screen class.
TEST(ChopLoop, TheScriptsTapPointFellsTreesOnEveryScreenClass) {
    struct Screen {
        const char* name;
        int width;
        int height;
    };
    for (const Screen& screen :
         {Screen{"NORMAL", 540, 960}, Screen{"LONGLONG", 540, 1170}, Screen{"RECT", 768, 1024},
          Screen{"SMALLRECT", 600, 960}, Screen{"LONG", 540, 1080}}) {
        SCOPED_TRACE(screen.name);
        test::GameHarnessOptions options = ChopOptions();
        options.width = screen.width;
        options.height = screen.height;
        test::GameHarness game(options);
        ASSERT_TRUE(game.Started());
        game.Advance(15.0);
        ASSERT_NE(DM::inst, nullptr);
        EXPECT_GT(DM::inst->gameData.archievementDatas.at(0).count, 0);
    }
}

TEST(ChopLoop, SameSaveSeedAndScriptGiveTheSameSaveFile) {
    const auto play = [] {
        test::GameHarness game(ChopOptions());
        EXPECT_TRUE(game.Started());
        if (!game.Started()) {
            return std::optional<std::string>{};
        }
        game.Advance(120.0);
        return game.ReadSaveFile();
    };
    const std::optional<std::string> first = play();
    const std::optional<std::string> second = play();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
    // Not two untouched saves: the runs played.
    EXPECT_NE(*first, TermsAcceptedSave());
}

}  // namespace
