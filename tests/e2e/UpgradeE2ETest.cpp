// The upgrade panel end to end: the game run as a player would run it, from a fixture save, a seed and an
// input script, with the outcome read from the save it writes; and the listing of the controls a script
// can reach.
#include <gtest/gtest.h>
#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Base64.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempFolder.h"

namespace {

using test::ProcessRunner;

constexpr const char* kSaveName = "R2FtZURhdGE=";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A fresh data folder holding the first run's save with the terms accepted.
void PutFixtureSave(const std::filesystem::path& dir) {
    std::filesystem::copy_file(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav",
                               dir / kSaveName);
}

nlohmann::json ReadSave(const std::filesystem::path& dir) {
    std::ifstream in(dir / kSaveName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto decoded = test::Base64::Decode(text.str());
    return decoded ? nlohmann::json::parse(*decoded, nullptr, false) : nlohmann::json();
}

// Runs the game headless on `dir` with a script for `seconds` of game time; extra arguments appended.
test::ProcessResult Play(const std::filesystem::path& dir, const std::string& script, double seconds,
                         std::vector<std::string> extra = {}) {
    const std::filesystem::path file = dir / "script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> args{
        "--headless", "--seed",     "7",        "--seconds",  std::to_string(seconds),
        "--data-dir", dir.string(), "--script", file.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return ProcessRunner::RunLumbrith(args);
}

// One line of --list-controls: name, then the centre's x and y as fractions of the screen.
struct Listed {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
};

std::vector<Listed> ParseListing(const std::string& out) {
    static const std::regex line("([A-Za-z][A-Za-z0-9]*) ([01]\\.[0-9]{3}) ([01]\\.[0-9]{3})");
    std::vector<Listed> listed;
    for (const std::string& l : Lines(out)) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) {
            ADD_FAILURE() << "not a control line: '" << l << "'";
            continue;
        }
        listed.push_back({m[1], std::stof(m[2]), std::stof(m[3])});
    }
    return listed;
}

// Taps on the tree ten times a second for the first minute.
std::string TapForAMinute() {
    std::string script;
    for (int i = 0; i < 600; ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "%.1f tap 0.5 0.6\n", 1.0 + 0.1 * i);
        script += line;
    }
    return script;
}

// Swing power's price at level L, from its table row (base 500, step 25): 500 + 25 × (1 + … + (L − 1)).
// Below level 100 the step has no hundred-level extra.
int64_t SwingPowerPrice(int64_t level) {
    return 500 + 25 * level * (level - 1) / 2;
}

TEST(UpgradeE2E, AMinuteOfTapsBuysAboutTwentyOneLevelsOfSwingPowerByTapAndHold) {
    // The formula above agrees with the levels the balance tool lists.
    const test::ProcessResult table = ProcessRunner::RunLumbrith({"balance", "--upgrades"});
    ASSERT_EQ(table.exitCode, 0) << table.err;
    int checked = 0;
    for (const std::string& l : Lines(table.out)) {
        long long level = 0;
        long long cost = 0;
        if (std::sscanf(l.c_str(), "0,%lld,%lld,", &level, &cost) == 2 && level < 100) {
            EXPECT_EQ(SwingPowerPrice(level), cost) << l;
            ++checked;
        }
    }
    ASSERT_GE(checked, 3) << table.out;

    // The minute of taps, then the panel: where its first buy button is, and the record before buying.
    test::TempFolder before("lumbrith-upgrade");
    PutFixtureSave(before.Path());
    const std::string opened = TapForAMinute() + "64 press BottomButton1\n";
    const test::ProcessResult look = Play(before.Path(), opened, 65.0, {"--list-controls"});
    ASSERT_EQ(look.exitCode, 0) << look.err;
    const std::vector<Listed> listed = ParseListing(look.out);
    const auto button = std::find_if(listed.begin(), listed.end(),
                                     [](const Listed& c) { return c.name == "UpgradeBuyButton0"; });
    ASSERT_NE(button, listed.end()) << look.out;
    const nlohmann::json start = ReadSave(before.Path());
    ASSERT_TRUE(start.is_object());

    // The same run, then a tap on the buy button and a two-second hold on it.
    test::TempFolder after("lumbrith-upgrade");
    PutFixtureSave(after.Path());
    char hold[64];
    std::snprintf(hold, sizeof hold, "67 hold %.3f %.3f 2.0\n", button->x, button->y);
    const test::ProcessResult run = Play(after.Path(), opened + "66 press UpgradeBuyButton0\n" + hold, 71.0);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json end = ReadSave(after.Path());
    ASSERT_TRUE(end.is_object());

    const int64_t from = start["upgradeLevels"][0];
    const int64_t to = end["upgradeLevels"][0];
    EXPECT_GE(to - from, 19);
    EXPECT_LE(to - from, 23);
    int64_t spent = 0;
    for (int64_t level = from; level < to; ++level) {
        spent += SwingPowerPrice(level);
    }
    EXPECT_EQ(start["twig"].get<int64_t>() - end["twig"].get<int64_t>(), spent)
        << "levels " << from << " to " << to;
}

TEST(ListControls, PrintsEachReachableControlWithItsCentreInDrawingOrder) {
    test::TempFolder dir("lumbrith-controls");
    PutFixtureSave(dir.Path());
    const test::ProcessResult result = Play(dir.Path(), "3 press BottomButton1\n", 4.0, {"--list-controls"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<Listed> listed = ParseListing(result.out);
    std::vector<std::string> names;
    std::set<std::string> unique;
    for (const Listed& c : listed) {
        names.push_back(c.name);
        EXPECT_TRUE(unique.insert(c.name).second) << "listed twice: " << c.name;
    }
    // The HUD is drawn first (the trophy and the bottom bar's buttons the open panel leaves uncovered), the
    // panel over it; the rows from the top down as far as they show.
    const std::vector<std::string> expected{"ArchievementButton", "BottomButton0",     "BottomButton1",
                                            "BottomButton2",      "BottomButton3",     "BottomButton4",
                                            "UpgradeCloseButton", "UpgradeBuyButton0", "UpgradeBuyButton1",
                                            "UpgradeBuyButton2",  "UpgradeBuyButton3", "UpgradeBuyButton4",
                                            "UpgradeBuyButton5"};
    EXPECT_EQ(names, expected) << result.out;
    // The rows, from the first buy button on: one column, each lower than the one before.
    const size_t first = static_cast<size_t>(
        std::find(names.begin(), names.end(), std::string("UpgradeBuyButton0")) - names.begin());
    for (size_t i = first + 1; i < listed.size(); ++i) {
        EXPECT_FLOAT_EQ(listed[i].x, listed[first].x);
        EXPECT_GT(listed[i].y, listed[i - 1].y) << listed[i].name;
    }
    // The bottom bar's upgrade button sits in the middle of the bar's second fifth, at the screen's foot.
    ASSERT_GT(listed.size(), 2u);
    EXPECT_NEAR(listed[2].x, 0.3, 0.02);
    EXPECT_GT(listed[2].y, 0.9);
}

}  // namespace
