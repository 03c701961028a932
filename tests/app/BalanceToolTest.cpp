/*
 * Checks what the game binary's balance command prints for grades, forest grades, upgrades and
 * cave maps. The tests pass their arguments through one helper that runs the binary as a child
 * process, then judge it by exit code, standard output and standard error. Tests that need known
 * upgrade figures first write a temporary copy of the content with chosen table fields and name it
 * with --content, so those fields stay fixed when the shipped table is retuned. The grade, forest
 * and cave tests name no content folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace {

// Splits at line breaks and drops them. A final line break adds no empty entry, so "a\nb\n" gives
// two lines and the size checks below count the header plus the rows.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Puts the subcommand's name in front of the arguments, so an empty list runs a bare "balance",
// which the usage case below relies on.
test::ProcessResult Balance(const std::vector<std::string>& args) {
    std::vector<std::string> all{"balance"};
    all.insert(all.end(), args.begin(), args.end());
    return test::ProcessRunner::Run(LUMBRITH_BINARY, all);
}

TEST(BalanceTool, GradesReproduceTheKnownCurve) {
    // The list mixes a range with single grades: 1-3 expands to three rows, and the rows come out
    // in the order of the list.
    const auto result = Balance({"--grades", "1-3,10,49,50,100,119,120,1000"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Prices of grades 3, 49, 50, 119 and 120 follow from the same formula as the known ones.
    EXPECT_EQ(result.out,
              "grade,hp,price\n"
              "1,30,1792\n"
              "2,59,2464\n"
              "3,117,3136\n"
              "10,1290,10780\n"
              "49,29430,91504\n"
              "50,33105,99820\n"
              "100,153480,324520\n"
              "119,224702,430780\n"
              "120,235650,449680\n"
              "1000,667831530,25915120\n");
}

TEST(BalanceTool, ForestGradesReproduceTheMonsterAndItsClearing) {
    const auto result = Balance({"--forest-grades", "1,10,12"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 4u) << result.out;
    EXPECT_EQ(lines[0], "forest_grade,hp,price,dark_gems,gems,apples");
    EXPECT_EQ(lines[1], "1,3957,3136,0,0,0");
    EXPECT_EQ(lines[2].rfind("10,746820,45220,", 0), 0u) << lines[2];
    // Compares only the tail, which is the dark gems, gems and apples. The leading comma pins the
    // whole dark gem field: without it 1240 would pass for 240.
    EXPECT_EQ(lines[3].substr(lines[3].size() - std::string(",240,27,51").size()), ",240,27,51") << lines[3];
}

TEST(BalanceTool, HugeGradesStayPositive) {
    // The largest 32-bit signed grade. Its hit points must stop at the largest 64-bit signed value
    // instead of wrapping round.
    const auto result = Balance({"--grades", "2147483647"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("2147483647,9223372036854775807,", 0), 0u) << lines[1];
    // No minus sign anywhere in the row, which covers the price as well as the hit points.
    EXPECT_EQ(lines[1].find('-'), std::string::npos) << lines[1];
}

TEST(BalanceTool, MalformedListsAreOneLineAndAFailure) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // Two cases look alike but meet different limits: 3000000000 is itself beyond the highest
    // grade, while 1-2000000000 has valid ends and is refused for the number of grades it spans.
    const Case cases[] = {
        {{"--grades", "1,,2"}, "empty entry"},
        {{"--grades", "1,"}, "empty entry"},
        {{"--grades", ""}, "empty"},
        {{"--grades", "10-1"}, "runs backwards"},
        {{"--grades", "1-x"}, "\"1-x\" is not a grade"},
        {{"--grades", "-5"}, "is not a grade"},
        {{"--grades", "1 2"}, "is not a grade"},
        {{"--forest-grades", "0"}, "below the first grade 1"},
        {{"--grades", "3000000000"}, "beyond the highest grade"},
        {{"--grades", "1-2000000000"}, "more than"},
        {{"--grades"}, "needs a list"},
        {{"--grades", "1", "--forest-grades", "1"}, "only one"},
        {{"--levels"}, "unknown argument"},
        {{}, "usage"},
    };
    for (const auto& c : cases) {
        const auto result = Balance(c.args);
        std::string shown;
        for (const auto& a : c.args) {
            shown += a + " ";
        }
        EXPECT_NE(result.exitCode, 0) << shown;
        // Nothing may reach standard output on a refusal, not even the CSV header, so a script
        // that saves the output never keeps a partial table.
        EXPECT_EQ(result.out, "") << shown;
        const auto lines = Lines(result.err);
        // An assert because lines[0] is read next. It also ends the test, so the cases after a
        // failing one are not run.
        ASSERT_EQ(lines.size(), 1u) << shown << ": " << result.err;
        EXPECT_NE(lines[0].find(c.fragment), std::string::npos) << shown << ": " << lines[0];
    }
}

// One field of the upgrade table set by a test.
struct UpgradeEdit {
    // Counted from 0 without the header, so row 0 is the second line of the CSV.
    size_t row;
    // The column's name in the CSV header, so the edits survive a reordering of the columns.
    const char* column;
    // Written into the row as it stands, so it must hold no comma.
    const char* value;
};

// The shipped content with some fields of the upgrade table set by the test.
class BalanceContent {
public:
    explicit BalanceContent(const std::vector<UpgradeEdit>& edits) {
        // Tables and tuning are both copied, so the edits below touch the temporary folder and
        // never the shipped content.
        std::filesystem::copy(LUMBRITH_CONTENT_DIR "/tables", folder / "tables");
        std::filesystem::copy(LUMBRITH_CONTENT_DIR "/tuning", folder / "tuning");
        std::ifstream in(folder / "tables/upgrades.csv");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        // The same file is opened again for writing below, and by now all its lines are in memory.
        in.close();
        const auto header = Split(lines.at(0));
        for (const auto& edit : edits) {
            // An unknown column name gives the header's length as its index, and fields.at() then
            // throws instead of letting the test run on unedited content.
            const auto column =
                static_cast<size_t>(std::find(header.begin(), header.end(), edit.column) - header.begin());
            // Splits the line as the earlier edits left it, so several edits to one row add up.
            auto fields = Split(lines.at(edit.row + 1));
            fields.at(column) = edit.value;
            lines[edit.row + 1] = Join(fields);
        }
        std::ofstream out(folder / "tables/upgrades.csv", std::ios::trunc);
        for (const auto& line : lines) {
            out << line << "\n";
        }
    }

    std::string Path() const { return folder.Path().string(); }

private:
    // The rows being edited hold no quoted commas.
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) {
            fields.push_back(field);
        }
        return fields;
    }
    static std::string Join(const std::vector<std::string>& fields) {
        std::string line;
        for (const auto& f : fields) {
            line += (line.empty() ? "" : ",") + f;
        }
        return line;
    }

    // A member, so it is ready before the constructor's body copies into it.
    test::TempFolder folder{"lumbrith-balance"};
};

// Upgrades 0 to 3 as a designer might write them: a whole-number one without a limit, float ones capped
// below and far above level 1,000, and a whole-number one capped at exactly 1,000.
const std::vector<UpgradeEdit> kFourUpgrades = {
    {0, "hasInt", "true"},
    {0, "baseCost", "100"},
    {0, "levelPerAddCost", "10"},
    {0, "basePoint", "5"},
    {0, "levelPerPoint", "3"},
    {0, "maxUpgrade", "0"},
    {1, "hasInt", "false"},
    {1, "baseCost", "1500"},
    {1, "levelPerAddCost", "80"},
    {1, "basePointFlot", "1.0"},
    {1, "levelPerPointFloat", "0.1"},
    {1, "maxUpgrade", "150"},
    {2, "hasInt", "false"},
    {2, "baseCost", "2500"},
    {2, "levelPerAddCost", "50"},
    {2, "basePointFlot", "1.5"},
    {2, "levelPerPointFloat", "0.01"},
    {2, "maxUpgrade", "99990"},
    {3, "hasInt", "true"},
    {3, "baseCost", "8000"},
    {3, "levelPerAddCost", "400"},
    {3, "basePoint", "0"},
    {3, "levelPerPoint", "1"},
    {3, "maxUpgrade", "1000"},
};

TEST(BalanceTool, UpgradesAtTheCheckpointLevelsFollowFiguresWorkedOutByHand) {
    const BalanceContent content(kFourUpgrades);
    const auto result = Balance({"--upgrades", "--content", content.Path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "upgrade,level,cost,value");
    std::string shown;
    for (const auto& line : lines) {
        // Keeps the rows of upgrades 0 to 3. The comma must be the second character, which shuts
        // out upgrades with longer numbers such as 10 or 31, and the header fails the digit test.
        if (line.size() > 2 && line[0] >= '0' && line[0] <= '3' && line[1] == ',') {
            shown += line + "\n";
        }
    }
    // Every capped upgrade ends on its last level; one capped at 1,000 or without a limit adds no row.
    // cost(L) = base + step' x L (L - 1) / 2, where step' = step + trunc(step x 0.1 x (L / 100)) in single
    // precision; value(L) = base + per-level x (L - 1), the float ones in single precision.
    EXPECT_EQ(shown,
              "0,1,100,5\n"
              "0,2,110,8\n"
              "0,10,550,32\n"
              "0,50,12350,152\n"
              "0,99,48610,299\n"
              "0,100,54550,302\n"
              "0,101,55650,305\n"
              "0,500,1871350,1502\n"
              "0,1000,9990100,3002\n"
              "1,1,1500,1\n"
              "1,2,1580,1.1\n"
              "1,10,5100,1.9000001\n"
              "1,50,99500,5.9\n"
              "1,99,389580,10.8\n"
              "1,100,437100,10.900001\n"
              "1,101,445900,11\n"
              "1,150,984900,15.900001\n"
              "2,1,2500,1.5\n"
              "2,2,2550,1.51\n"
              "2,10,4750,1.59\n"
              "2,50,63750,1.99\n"
              "2,99,245050,2.48\n"
              "2,100,274750,2.49\n"
              "2,101,280250,2.5\n"
              "2,500,9358750,6.49\n"
              "2,1000,49952500,11.49\n"
              "2,99990,25219703029975,1001.38995\n"  // the last level, after the checkpoints
              "3,1,8000,0\n"
              "3,2,8400,1\n"
              "3,10,26000,9\n"
              "3,50,498000,49\n"
              "3,99,1948400,98\n"
              "3,100,2186000,99\n"
              "3,101,2230000,100\n"
              "3,500,74858000,499\n"
              "3,1000,399608000,999\n");
}

// Sets only the fields that decide upgrade 0's costs and upgrade 1's cap. The rest come from the
// shipped table, so the test looks at no other figures.
TEST(BalanceTool, UpgradeCostsFollowTheKnownFigures) {
    // Upgrade 0 at a base cost of 100 and 10 more per level, and upgrade 1 capped at level 150.
    const BalanceContent content({{0, "baseCost", "100"},
                                  {0, "levelPerAddCost", "10"},
                                  {0, "maxUpgrade", "0"},
                                  {1, "maxUpgrade", "150"}});
    const auto result = Balance({"--upgrades", "--content", content.Path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> upgrade0;
    std::vector<std::string> levels1;
    for (const auto& line : Lines(result.out)) {
        // Finding the prefix at position 0 means the row starts with it, so "10,1,..." is not
        // taken for upgrade 0.
        if (line.rfind("0,", 0) == 0) {
            // Cuts off the value column, which still follows the shipped table: "0,2,110,8"
            // becomes "0,2,110".
            upgrade0.push_back(line.substr(0, line.rfind(',')));
        } else if (line.rfind("1,", 0) == 0) {
            // Takes the level, the text between the first two commas: "1,150,984900,15.9" gives
            // "150".
            levels1.push_back(line.substr(2, line.find(',', 2) - 2));
        }
    }
    // Every full hundred levels the step grows by a tenth: 11 from level 100, 15 at 500, 20 at 1000.
    const std::vector<std::string> expected0 = {"0,1,100",     "0,2,110",       "0,10,550",
                                                "0,50,12350",  "0,99,48610",    "0,100,54550",
                                                "0,101,55650", "0,500,1871350", "0,1000,9990100"};
    EXPECT_EQ(upgrade0, expected0);
    // The cap of 150 removes the checkpoints 500 and 1000 and adds a row for itself.
    const std::vector<std::string> expected1 = {"1", "2", "10", "50", "99", "100", "101", "150"};
    EXPECT_EQ(levels1, expected1);
}

TEST(BalanceTool, UpgradesFromBrokenTablesFail) {
    const auto result = Balance({"--upgrades", "--content", "/nonexistent/content"});
    EXPECT_NE(result.exitCode, 0);
    // The failure must come before the header is printed.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
}

}  // namespace

namespace {

// The cave's maps: a header line and one row per map, the grade locks 500 apart, the golems' hit points
// as the monster table has them, the gold of a golem felled at its map's grade (ten times the grade price
// ten grades on, which the grades tool prints), and the prizes of the prize table.
TEST(BalanceTool, CaveListsEveryMapWithItsLockGolemAndPrize) {
    const auto result = Balance({"--cave"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    // The header and 35 maps, so map m stands at lines[m + 1].
    ASSERT_EQ(lines.size(), 36u) << result.out;
    EXPECT_EQ(lines[0], "map,grade_needed,hp,price,prize_gems,prize_dark_gems,artifact");
    // Each grade is a map's lock plus ten: 500 + 10 for map 0, 8000 + 10 for map 15 and 17500 + 10
    // for map 34. Asking the grades tool keeps the two commands in step without fixing the prices
    // here.
    const auto grades = Lines(Balance({"--grades", "510,8010,8510,17510"}).out);
    ASSERT_EQ(grades.size(), 5u);
    // Reads the last field of a grades row and multiplies it by ten, the factor between a grade's
    // price and a golem's gold.
    const auto priceOf = [](const std::string& row) {
        return std::to_string(std::stoll(row.substr(row.rfind(',') + 1)) * 10);
    };
    struct Case {
        size_t map;
        std::string row;
    };
    const Case cases[] = {
        {0, "0,500,3058231770," + priceOf(grades[1]) + ",5000,0,4"},
        {1, "1,1000,"},
        {14, "14,7500,"},
        {15, "15,8000,"},
        {16, "16,8500,"},
        {34, "34,17500,159215986321884726," + priceOf(grades[4]) + ",10000,2000000,-1"},
    };
    for (const Case& c : cases) {
        // A prefix match, so the short cases check only the map and its lock. Their closing comma
        // keeps 1000 from matching 10000.
        EXPECT_EQ(lines[c.map + 1].rfind(c.row, 0), 0u) << lines[c.map + 1];
    }
    // Steps back over three commas to return the last three fields: gems, dark gems and artifact.
    // Each search starts just before the comma found last, or it would find the same one again.
    const auto ending = [&lines](size_t map) {
        const std::string& row = lines[map + 1];
        size_t at = row.size();
        for (int commas = 0; commas < 3; ++commas) {
            at = row.rfind(',', at - 1);
        }
        return row.substr(at + 1);
    };
    EXPECT_EQ(ending(1), "0,50000,-1");
    EXPECT_EQ(ending(14), "5000,0,11");
    EXPECT_EQ(ending(15), "0,2000000,-1");  // dark gems only
    EXPECT_EQ(ending(16), "10000,2000000,-1");
    // lines[16] is map 15, whose lock of 8000 pairs it with grade 8010. The commas on both sides
    // make the price match a whole field, not part of a longer number.
    EXPECT_NE(lines[16].find("," + priceOf(grades[2]) + ","), std::string::npos) << lines[16];
}

}  // namespace
