/*
 * Runs the game binary's balance command as a separate process and checks its exit code, its CSV
 * output and its error text. Fixed figures pin the grade curves, while the upgrade table is
 * compared with rows computed in the test from the same content tables. One test works on an
 * edited copy of the content, so that its costs can be worked out by hand. On bad input the
 * command must fail and print nothing to standard output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SaveSystem/Scriptable/ContentTables.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace {

// A newline at the end adds no empty last line and an empty text gives no lines, so the size can
// be compared directly with the expected number of rows.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Puts the subcommand in front of the given arguments, so an empty list runs a bare "balance".
test::ProcessResult Balance(const std::vector<std::string>& args) {
    std::vector<std::string> all{"balance"};
    all.insert(all.end(), args.begin(), args.end());
    return test::ProcessRunner::Run(LUMBRITH_BINARY, all);
}

TEST(BalanceTool, GradesReproduceTheKnownCurve) {
    // The range 1-3 expands in place, so the eight entries give ten rows, in the order they were
    // asked for.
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
    // A prefix check: the reward columns of grade 10 are left open, while its hp and price are the
    // figures GMTest expects from the game manager.
    EXPECT_EQ(lines[2].rfind("10,746820,45220,", 0), 0u) << lines[2];
    // Compares just the end of the row, the three rewards of forest grade 12, and leaves its hp
    // and price open.
    EXPECT_EQ(lines[3].substr(lines[3].size() - std::string(",240,27,51").size()), ",240,27,51") << lines[3];
}

TEST(BalanceTool, HugeGradesStayPositive) {
    const auto result = Balance({"--grades", "2147483647"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 2u);
    // The grade is the int32 maximum and the hp the int64 maximum, so the curve must stop there
    // and not wrap round. The price is not pinned; the search for a minus sign below covers it.
    EXPECT_EQ(lines[1].rfind("2147483647,9223372036854775807,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].find('-'), std::string::npos) << lines[1];
}

TEST(BalanceTool, MalformedListsAreOneLineAndAFailure) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    // The two large lists fail for different reasons: 3000000000 does not fit the int32 range of
    // grades, while 1-2000000000 stays inside it but names too many. A leading dash makes -5 an
    // invalid entry and not a range. Running with no arguments prints the usage and still counts
    // as a failure.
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
        EXPECT_EQ(result.out, "") << shown;
        const auto lines = Lines(result.err);
        // Exactly one line is wanted, and the ASSERT also protects the access to lines[0] below.
        // It ends the whole test at the first bad case.
        ASSERT_EQ(lines.size(), 1u) << shown << ": " << result.err;
        EXPECT_NE(lines[0].find(c.fragment), std::string::npos) << shown << ": " << lines[0];
    }
}

TEST(BalanceTool, UpgradesAreTheGamesOwnFormulasAtTheCheckpointLevels) {
    const ContentTables tables = ContentTables::Load(LUMBRITH_CONTENT_DIR);
    ASSERT_TRUE(tables.Ok());
    // Guards against a short table, with which the loop would build few rows and the comparison
    // would prove little.
    ASSERT_GE(tables.upgradeDatas.size(), 11u);
    std::string expected = "upgrade,level,cost,value\n";
    for (size_t i = 0; i < tables.upgradeDatas.size(); ++i) {
        const UpgradeData& row = tables.upgradeDatas[i];
        std::vector<int32_t> levels;
        for (int32_t level : {1, 2, 10, 50, 99, 100, 101, 500, 1000}) {
            // A maxUpgrade of zero or less means no cap.
            if (row.maxUpgrade <= 0 || level <= row.maxUpgrade) {
                levels.push_back(level);
            }
        }
        // A capped upgrade also lists its last level, unless that is already a checkpoint. A cap
        // of 150 gives 1, 2, 10, 50, 99, 100, 101 and then 150; a cap of 100 stops at 100 without
        // repeating it. Level 1 passes every positive cap, so back() never meets an empty list.
        if (row.maxUpgrade > 0 && row.maxUpgrade < 1000 && levels.back() != row.maxUpgrade) {
            levels.push_back(row.maxUpgrade);
        }
        for (int32_t level : levels) {
            std::string value;
            if (row.hasInt) {
                value = std::to_string(row.GetLevelPerPoint(level));
            } else {
                char buffer[32];
                // to_chars writes the shortest digits that read back as the same value, whatever
                // the locale, and the output is compared character by character. It adds no
                // terminating zero, so the string is cut at the returned end.
                const auto end =
                    std::to_chars(buffer, buffer + sizeof buffer, row.GetLevelPerPointFloat(level)).ptr;
                value.assign(buffer, end);
            }
            expected += std::to_string(i) + "," + std::to_string(level) + "," +
                        std::to_string(row.GetLevelPerCost(level)) + "," + value + "\n";
        }
    }
    const auto result = Balance({"--upgrades"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, expected);
}

// The shipped content with upgrade 0 set to a base cost of 100 and 10 more per level, and upgrade 1
// capped at level 150.
class BalanceContent {
public:
    // Works on a copy, so the shipped tables stay untouched for the other tests. The columns are
    // looked up by header name, which lets them move within the file.
    BalanceContent() {
        std::filesystem::copy(LUMBRITH_CONTENT_DIR "/tables", folder / "tables");
        std::filesystem::copy(LUMBRITH_CONTENT_DIR "/tuning", folder / "tuning");
        std::ifstream in(folder / "tables/upgrades.csv");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        in.close();
        const auto header = Split(lines.at(0));
        const auto column = [&header](const std::string& name) {
            // A missing name gives the header's length as index, which at() rejects with an
            // exception when the row is no longer than the header.
            return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        };
        auto row0 = Split(lines.at(1));
        row0.at(column("baseCost")) = "100";
        row0.at(column("levelPerAddCost")) = "10";
        // Zero lifts the cap, so the checkpoints up to level 1000 are all listed for this upgrade.
        row0.at(column("maxUpgrade")) = "0";
        lines[1] = Join(row0);
        auto row1 = Split(lines.at(2));
        // 150 is not a checkpoint, so it shows up in the output only as the added last level.
        row1.at(column("maxUpgrade")) = "150";
        lines[2] = Join(row1);
        std::ofstream out(folder / "tables/upgrades.csv", std::ios::trunc);
        for (const auto& line : lines) {
            out << line << "\n";
        }
    }

    std::string Path() const { return folder.Path().string(); }

private:
    // The rows being edited hold no quoted commas.
    static std::vector<std::string> Split(const std::string& line) {
        // An empty field between two commas is kept, but one after the last comma is not.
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
            // The comma depends on the line already holding text, so the first field must not be
            // empty.
            line += (line.empty() ? "" : ",") + f;
        }
        return line;
    }

    // Members are built before the constructor body runs, so the folder is ready when the copying
    // starts.
    test::TempFolder folder{"lumbrith-balance"};
};

TEST(BalanceTool, UpgradeCostsFollowTheKnownFigures) {
    const BalanceContent content;
    const auto result = Balance({"--upgrades", "--content", content.Path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> upgrade0;
    std::vector<std::string> levels1;
    for (const auto& line : Lines(result.out)) {
        if (line.rfind("0,", 0) == 0) {
            // Drops the last column, the value, because this test looks only at costs. The comma
            // in the "0," prefix keeps rows of other upgrades out, just as "1," below does not
            // match upgrade 10.
            upgrade0.push_back(line.substr(0, line.rfind(',')));
        } else if (line.rfind("1,", 0) == 0) {
            levels1.push_back(line.substr(2, line.find(',', 2) - 2));
        }
    }
    // Every full hundred levels the step grows by a tenth: 11 from level 100, 15 at 500, 20 at 1000.
    const std::vector<std::string> expected0 = {"0,1,100",     "0,2,110",       "0,10,550",
                                                "0,50,12350",  "0,99,48610",    "0,100,54550",
                                                "0,101,55650", "0,500,1871350", "0,1000,9990100"};
    // The cost is 100 plus the step times level * (level - 1) / 2. Level 10 gives 100 + 10 * 45 =
    // 550, level 100 gives 100 + 11 * 4950 = 54550 and level 1000 gives 100 + 20 * 499500 =
    // 9990100. The new step applies to the whole sum, which explains the jump between levels 99
    // and 100.
    EXPECT_EQ(upgrade0, expected0);
    const std::vector<std::string> expected1 = {"1", "2", "10", "50", "99", "100", "101", "150"};
    EXPECT_EQ(levels1, expected1);
}

TEST(BalanceTool, UpgradesFromBrokenTablesFail) {
    const auto result = Balance({"--upgrades", "--content", "/nonexistent/content"});
    EXPECT_NE(result.exitCode, 0);
    // No header or partial table may appear before the failure.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
}

}  // namespace
