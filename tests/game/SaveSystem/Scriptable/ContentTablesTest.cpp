/*
 * Checks the game's content tables in three ways: the shipped tables must load without problems
 * and fit the limits the game relies on, a broken fixture folder must give an exact list of
 * problems, and small edits to a copy must each trigger their rule. ContentTables::Load does not
 * stop at a bad row. It returns what it could read together with a list of problems, so the tests
 * look at both. The shipped tables are loaded once and shared, while the rule tests copy the files
 * to a temporary folder and load them again after each edit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "SaveSystem/Scriptable/ContentTables.h"
#include "tests/support/TempFolder.h"

namespace {

// Both folders come from macros set by the build, so the tests do not depend on the directory they
// are started from.
const std::filesystem::path kContent = LUMBRITH_CONTENT_DIR;
const std::filesystem::path kBroken = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "content-broken";

// Loaded at the first call and then shared by the tests in this process. It is handed out as
// const, so one test cannot change what another sees.
const ContentTables& Shipped() {
    static const ContentTables tables = ContentTables::Load(kContent);
    return tables;
}

// Turns the problems into text, so a failed comparison prints the messages themselves.
std::vector<std::string> Problems(const ContentTables& t) {
    std::vector<std::string> lines;
    for (const auto& p : t.problems)
        lines.push_back(p.ToString());
    return lines;
}

TEST(ContentTables, ShippedContentLoadsWithoutProblems) {
    const auto& t = Shipped();
    EXPECT_EQ(Problems(t), std::vector<std::string>{});
    EXPECT_EQ(t.upgradeDatas.size(), 11u);
    EXPECT_EQ(t.questDatas.size(), 71u);
    // The achievements are four fixed rows and then one per upgrade, so 11 upgrades need 15 rows.
    // A new upgrade needs a new achievement row too.
    EXPECT_EQ(t.archieveInitDatas.size(), 4 + t.upgradeDatas.size());
    EXPECT_EQ(t.axeDatas.size(), 90u);
    EXPECT_EQ(t.caveTargetDatas.size(), 35u);
    for (const auto* list : {&t.targetDatas, &t.endlessTargetDatas, &t.forestTargetDatas})
        EXPECT_FALSE(list->empty());
    EXPECT_FALSE(t.placeDatas.empty());
    EXPECT_FALSE(t.HewlingDatas.empty());
    EXPECT_FALSE(t.otterDatas.empty());
    EXPECT_FALSE(t.codeDatas.empty());
    // An upper limit and not an exact count, so coupons can be removed without a change here.
    EXPECT_LE(t.codeDatas.size(), 23u);
    // These last ones are single entries and not lists. A filled text field shows that their row
    // was read.
    EXPECT_FALSE(t.goldTreeData.targetSkeletonDataAsset.empty());
    EXPECT_FALSE(t.infinityTowerData.targetSkeletonDataAsset.empty());
    EXPECT_FALSE(t.caveBossPlace.PlaceSpriteDay.empty());
}

// The stat limits the data manager checks (critical chance above 790, power swing from 990, enhanced
// lightning above 30, critical multiplier above 99,989) must be where the upgrades stop, or one level
// past where the over-limit reward asks for it (critical chance 792, power swing above 990); otherwise a
// limited quest could wait for a level that can never be bought.
TEST(ContentTables, LimitedUpgradesStopWhereTheGameSeesThemAsMaxed) {
    const auto& u = Shipped().upgradeDatas;
    // Stops the test before the fixed indices below could read past the end of the list.
    ASSERT_GE(u.size(), 11u);
    EXPECT_EQ(u[1].maxUpgrade, 792);
    EXPECT_EQ(u[3].maxUpgrade, 991);
    EXPECT_EQ(u[9].maxUpgrade, 31);
    EXPECT_EQ(u[2].maxUpgrade, 99'990);
    // At the top the critical chance reaches the 80 % ceiling and enhanced lightning its 5 % cap.
    EXPECT_GE(u[1].GetLevelPerPointFloat(791), 80.0f);
    // Together with the line above this pins the exact step: level 791 is the first to reach 80 %,
    // and level 790 is still below it.
    EXPECT_LT(u[1].GetLevelPerPointFloat(790), 80.0f);
    EXPECT_GE(u[9].GetLevelPerPointFloat(31), 5.0f);
    // Level 31 is the highest that can be bought and the first to reach 5 %, so no level is sold
    // that adds nothing.
    EXPECT_LT(u[9].GetLevelPerPointFloat(30), 5.0f);
    // The upgrade panel shows swing power's next value as the current one plus 3.
    EXPECT_TRUE(u[0].hasInt);
    EXPECT_EQ(u[0].levelPerPoint, 3);
    // Every upgrade counts toward its achievement only without a grade lock.
    for (const auto& row : u)
        EXPECT_EQ(row.startUpgrade, 0);
    // Whole-number and float upgrades as the hero reads them.
    const bool whole[11] = {true, false, false, false, true, true, false, false, false, false, false};
    // The order follows the row numbers of the upgrade table. Moving a row breaks this list and
    // the fixed indices above.
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(u[i].hasInt, whole[i]) << "upgrade " << i;
}

TEST(ContentTables, FirstUpgradeIsAffordableAfterTheFirstTree) {
    // A grade-1 tree pays 1,792 gold (700 + 420, then 1.6 times that).
    const auto& u = Shipped().upgradeDatas;
    const auto cheapest =
        std::min_element(u.begin(), u.end(), [](const UpgradeData& a, const UpgradeData& b) {
            // An upgrade paid in another currency counts as the highest possible price, so it
            // cannot be picked ahead of one that costs gold.
            return (a.priceType == PriceType::GOLD ? a.baseCost : INT32_MAX) <
                   (b.priceType == PriceType::GOLD ? b.baseCost : INT32_MAX);
        });
    // The pick is made by base cost, but the check uses the price of level 1, which is what the
    // player pays first.
    EXPECT_LE(cheapest->GetLevelPerCost(1), 1792);
}

TEST(ContentTables, LimitedQuestKindsSitOnTheQuestsOfTheirStat) {
    // Collects the row numbers of the quests under the number of their type, which must lie
    // between 0 and 5 to fit the array.
    std::set<int> byType[6];
    const auto& q = Shipped().questDatas;
    for (std::size_t i = 0; i < q.size(); ++i)
        byType[static_cast<int>(q[i].questType)].insert(static_cast<int>(i));
    // Whole sets are compared, so a quest that lost its type and a quest that wrongly gained it
    // both fail. The row number is the quest's id, as ids count up from 0 without gaps.
    EXPECT_EQ(byType[static_cast<int>(QuestType::CRITICALCHANCE)], (std::set<int>{2, 20, 33, 41, 51, 56}));
    EXPECT_EQ(byType[static_cast<int>(QuestType::POWERSWINGCHACE)], (std::set<int>{9, 22, 34, 43, 53, 58}));
    EXPECT_EQ(byType[static_cast<int>(QuestType::ENHANCEDLIGHTNING)], (std::set<int>{39}));
    EXPECT_EQ(byType[static_cast<int>(QuestType::CRITICALMULTIPLIER)],
              (std::set<int>{6, 21, 32, 42, 52, 57, 61, 68}));
    EXPECT_EQ(byType[static_cast<int>(QuestType::GETARTIFACT)], (std::set<int>{63, 64, 65}));
    for (const auto& row : q) {
        EXPECT_NE(row.priceType, PriceType::GOLD);  // gold and dark gem rewards would pay nothing
        EXPECT_NE(row.priceType, PriceType::DARKGEM);
    }
}

TEST(ContentTables, CaveMonstersGrowTougherMapByMap) {
    const auto& cave = Shipped().caveTargetDatas;
    // Starts at 1 because each map is compared with the one before it. Equal health fails as well.
    for (std::size_t i = 1; i < cave.size(); ++i)
        EXPECT_GT(cave[i].MaxHp, cave[i - 1].MaxHp) << "map " << i;
}

TEST(ContentTables, BrokenRowsAreReportedWithFileAndLine) {
    const auto t = ContentTables::Load(kBroken);
    // The problems name the full path of the table, so the expected lines start with it.
    const auto dir = (kBroken / "tables").string() + "/";
    EXPECT_EQ(
        Problems(t),
        (std::vector<std::string>{
            dir + "upgrades.csv:4: 'baseCost' must be a whole number, not 'lots'",
            dir + "places.csv:4: missing Japanese text in 'name_ja'",
            dir +
                "axes.csv:92: too many rows: 95 axe rows, at most 90 (grades 0 to 89; the label limit is 104 "
                "but axe damage is defined only up to grade 89)",
            dir + "quests.csv:71: quest 70 missing: the table has 70 rows and needs exactly 71 (quests 0 to "
                  "70, "
                  "each with its own counted events)",
        }));
    // What could be read is still there, row numbers intact.
    EXPECT_EQ(t.upgradeDatas.size(), 11u);
    EXPECT_EQ(t.upgradeDatas[2].levelPerAddCost, 50);
    // The rows over the limit are reported but not dropped.
    EXPECT_EQ(t.axeDatas.size(), 95u);
}

// Each rule on a small table of its own, written to a temporary content folder.
class ContentRules : public ::testing::Test {
protected:
    void SetUp() override {
        // Called again by a table of cases: each case starts from the shipped tables.
        std::filesystem::remove_all(dir / "tables");
        std::filesystem::create_directories(dir / "tables");
        // Copies the real tables, so an edit starts from content without problems and what is
        // reported afterwards comes from that edit.
        for (const auto& entry : std::filesystem::directory_iterator(kContent / "tables")) {
            std::filesystem::copy_file(entry.path(), dir / "tables" / entry.path().filename());
        }
    }

    // Changes only the first match in the file, so the searched text must be specific enough to
    // hit the intended row.
    void Replace(const std::string& file, const std::string& from, const std::string& to) {
        const auto path = dir / "tables" / file;
        std::string text;
        {
            // The inner block closes the file before it is opened again for writing below.
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto at = text.find(from);
        // Fails when the shipped table no longer contains the text. Without this check the table
        // would stay unchanged and the rule would go untested.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(path) << text;
    }

    std::vector<std::string> Messages() {
        std::vector<std::string> lines;
        for (const auto& p : ContentTables::Load(dir).problems) {
            // Only the file name is kept, since the path of the temporary folder is not known to
            // the expected texts.
            lines.push_back(std::filesystem::path(p.file).filename().string() + ":" + std::to_string(p.line) +
                            ": " + p.message);
        }
        return lines;
    }

    // Has to be declared before dir, which is set from its path.
    test::TempFolder folder{"lumbrith-content"};
    std::filesystem::path dir = folder.Path();
};

TEST_F(ContentRules, EachRuleNamesItsRow) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* problem;
    } const cases[] = {
        {"upgrades.csv", "0,GOLD,true,0,0,", "0,GOLDEN,true,0,0,",
         "upgrades.csv:2: 'priceType' is 'GOLDEN'; allowed: GOLD, APPLE, DARKGEM"},
        {"upgrades.csv", "0,GOLD,true,0,0,", "0,GOLD,yes,0,0,",
         "upgrades.csv:2: 'hasInt' must be true or false, not 'yes'"},
        {"upgrades.csv", ",500,25,5,3,", ",0,25,5,3,",
         "upgrades.csv:2: 'baseCost' is 0, outside 1 to 2147483647"},
        {"achievements.csv", ",100,true", ",0,true",
         "achievements.csv:2: 'unitCount' is 0, outside 1 to 2147483647"},
        {"quests.csv", "\n1,", "\n7,",
         "quests.csv:3: quest id 7 where 1 was expected (ids count up from 0 without gaps)"},
        {"quests.csv", ",1,10\n", ",1,25\n",
         "quests.csv:5: a box reward opens 10 or 50 boxes: 'rewardPrice' must be 10 or 50, not 25"},
        {"coupons.csv", "LUMBRITH", "lumbrith",
         "coupons.csv:2: 'validCode' 'lumbrith' must be 8 characters of A-Z and 0-9 (the coupon panel sends "
         "8 "
         "upper-case characters)"},
        {"coupons.csv", "2027-12-31", "31/12/2027",
         "coupons.csv:2: 'expireDate' '31/12/2027' must be a date written YYYY-MM-DD"},
        {"targets_cave.csv", "\n0,0,3058231770,", "\n0,0,0,",
         "targets_cave.csv:2: 'MaxHp' is 0, outside 1 to 9223372036854775807"},
        {"cave_maps.csv", "\n2,1500,", "\n2,900,",
         "cave_maps.csv:4: 'gradeNeeded' 900 is below the previous map's 1000 (maps open in order)"},
        {"cave_maps.csv", "\n1,1000,0,0,1,50000,-1", "\n1,1000,0,0,0,0,-1",
         "cave_maps.csv:3: the map pays nothing (no gems, no dark gems, no artifact)"},
        {"cave_maps.csv", "\n3,2000,0,0,2,50000,", "\n3,2000,0,0,2,0,",
         "cave_maps.csv:5: pickups and their worth go together: both 0, or both above 0"},
        {"cave_maps.csv", "\n14,7500,5,1000,0,0,11", "\n14,7500,5,1000,0,0,12",
         "cave_maps.csv:16: 'artifact' is 12, outside -1 to 11"},
        {"targets_forest.csv", ",2.5,3.0,0.5,", ",2.5,0,0.5,",
         "targets_forest.csv:2: 'attackLoopTimeTime' is 0, outside 0.1 to 600"},
        {"axes.csv", "Wooden Hatchet", "", "axes.csv:2: missing English text in 'name_en'"},
        {"otters.csv", "SkinPrice", "Price", "otters.csv:1: missing column 'SkinPrice'"},
    };
    for (const auto& c : cases) {
        // The framework calls SetUp once per test and not per case. Without this call the edits
        // would add up, and a later case could find its row already changed.
        SetUp();
        Replace(c.file, c.from, c.to);
        const auto messages = Messages();
        // The expected problem only has to be among those reported, because one edit may break
        // more than one rule.
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.problem), messages.end())
            << c.problem << "\n got: " << (messages.empty() ? "nothing" : messages.front());
    }
}

TEST_F(ContentRules, AProblemQuotesAtMostEightyCharactersOfTheBadCell) {
    const std::string word(100'000, 'z');
    // The quoted cell is cut after 80 characters and followed by its full length, so a huge cell
    // cannot flood the message.
    const std::string quoted = "'" + std::string(80, 'z') + "... [100000 bytes]'";
    struct Case {
        const char* file;
        const char* from;
        // Text and message are built at run time from the long word, so they are strings here and
        // not plain pointers.
        std::string to;
        std::string problem;
    } const cases[] = {
        {"upgrades.csv", "0,GOLD,true,0,0,", "0," + word + ",true,0,0,",
         "upgrades.csv:2: 'priceType' is " + quoted + "; allowed: GOLD, APPLE, DARKGEM"},
        {"upgrades.csv", ",500,25,5,3,", "," + word + ",25,5,3,",
         "upgrades.csv:2: 'baseCost' must be a whole number, not " + quoted},
        {"coupons.csv", "LUMBRITH", word,
         "coupons.csv:2: 'validCode' " + quoted +
             " must be 8 characters of A-Z and 0-9 (the coupon panel sends 8 upper-case characters)"},
    };
    for (const auto& c : cases) {
        SetUp();
        Replace(c.file, c.from, c.to);
        const auto messages = Messages();
        // The failure output is cut as well, since a message that quoted the whole cell would
        // print 100,000 characters.
        EXPECT_NE(std::find(messages.begin(), messages.end(), c.problem), messages.end())
            << c.problem.substr(0, 120)
            << "\n got: " << (messages.empty() ? "nothing" : messages.front().substr(0, 200));
    }
}

TEST_F(ContentRules, MissingTableIsOneProblem) {
    std::filesystem::remove(dir / "tables" / "otters.csv");
    // A missing file has no line to name, so the line is 0. The exact comparison also shows that
    // the absent table causes no further problems elsewhere.
    EXPECT_EQ(Messages(), std::vector<std::string>{"otters.csv:0: missing table file"});
}

TEST_F(ContentRules, AchievementsFollowTheUpgradeCount) {
    // A twelfth upgrade needs a sixteenth achievement row.
    std::ofstream(dir / "tables" / "upgrades.csv", std::ios::app)
        << "11,GOLD,true,0,0,새 강화,New "
           "Upgrade,新しい強化,新强化,sprites/upgrades/new.svg,sprites/ui/price_gold.svg,"
           "10,1,1,1,0.0,0.0\n";
    EXPECT_EQ(Messages(),
              std::vector<std::string>{
                  "achievements.csv:16: achievement 15 missing: the table has 15 rows and needs exactly 16 "
                  "(rows 0 to 3, then one per upgrade: 12 upgrades)"});
}

TEST_F(ContentRules, DamagedFilesAreProblemsNotCrashes) {
    const char* damaged[] = {"",
                             "\"",
                             "id\n",
                             "id,name_ko\n0\n1,a,b,c\n",
                             "\xff\xfe\x00,\n\x00\n",
                             "id,MaxHp\n-1,99999999999999999999999\n",
                             "key\nnope\n"};
    for (const char* text : damaged) {
        // Each table gets the same damaged text. Opening a file for writing empties it first, so
        // nothing of the previous text remains and SetUp is not needed between rounds.
        for (const auto& entry : std::filesystem::directory_iterator(dir / "tables")) {
            std::ofstream(entry.path(), std::ios::binary) << text;
        }
        // The load has to return normally, as an exception would fail the test. The result must
        // then report at least one problem, so damage is never taken for valid content.
        const auto t = ContentTables::Load(dir);
        EXPECT_FALSE(t.Ok()) << "'" << text << "'";
    }
}

}  // namespace
