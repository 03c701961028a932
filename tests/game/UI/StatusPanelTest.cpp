// The status sheet through its controls: opened by the bottom bar's first button, each stat as a label and
// a coloured value (the value on a line of its own in English), the record lines, and the critical
// ceiling that follows artifact 3 and the otter's critical buff while the sheet is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Player.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using nlohmann::ordered_json;
using panels_test::Shown;

// The first run's save with the terms accepted, changed by `edit`.
test::GameHarnessOptions Options(const std::function<void(ordered_json&)>& edit) {
    // The fixture holds Base64 text, so it is read as raw bytes, decoded, and only then parsed as
    // JSON.
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ordered_json save = ordered_json::parse(test::Base64::Decode(text.str()).value());
    // The edit runs on the parsed save before the game boots, so the game loads the changed values
    // as if they had been saved. An ordered_json keeps its keys in their original order through
    // the dump.
    edit(save);
    test::GameHarnessOptions options;
    options.seed = 5;
    options.saveJson = save.dump();
    return options;
}

// A failed ASSERT here returns from this helper only; the calling test carries on with the sheet
// closed, and its own checks then fail too.
void OpenSheet(test::GameHarness& h) {
    // The loading bar has to run out before the first press; UIManagerTest finds it done after 2.5
    // seconds.
    h.Advance(3.0);
    ASSERT_TRUE(h.Press("BottomButton0"));
    h.Advance(0.05);
    ASSERT_TRUE(Shown(h, "StatusPanel"));
}

// A node that is not found gives "(no line)", so a wrong index shows up as readable text in the
// failed comparison.
std::string StatLine(test::GameHarness& h, int i) {
    return h.NodeText("StatusStatLine" + std::to_string(i)).value_or("(no line)");
}

std::string LogLine(test::GameHarness& h, int i) {
    return h.NodeText("StatusLogLine" + std::to_string(i)).value_or("(no line)");
}

TEST(StatusPanel, ANewGameShowsGradesOneAndEverythingElseAtZero) {
    test::GameHarness h(Options([](ordered_json&) {}));
    OpenSheet(h);
    // The position in this array is the record line's number, counted from 0. The later tests rely
    // on the same order: 0 grade, 2 gold earned, 5 apples, 9 axes from the otter.
    const std::array<const char*, 11> expected{
        "Grade <color=#AE8812>1</color>",
        "Hunting stage <color=#AE8812>1</color>",
        "Gold earned <color=#AE8812>0</color>",
        "Trees felled <color=#AE8812>0</color>",
        "Golden trees felled <color=#AE8812>0</color>",
        "Apples collected <color=#AE8812>0</color>",
        "Axe boxes opened <color=#AE8812>0</color>",
        "Gold from golden trees <color=#AE8812>0</color>",
        "Gold from the otter <color=#AE8812>0</color>",
        "Axes from the otter <color=#AE8812>0</color>",
        "Gems from achievements <color=#AE8812>0</color>",
    };
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(LogLine(h, i), expected[static_cast<std::size_t>(i)]) << "record line " << i;
    }
    // Zero still carries its unit, and the line break is there because this save runs in English.
    EXPECT_EQ(StatLine(h, 7), "Buff duration\n<color=#AE8812>0 sec</color>");
    // The expected chance is taken from the hero and printed with one decimal, so the test checks
    // how the sheet shows the value without fixing the value itself.
    char chance[32];
    std::snprintf(chance, sizeof chance, "%.1f",
                  static_cast<double>(GM::inst->p->DisplayCriticalForStatus()));
    // 80 is the ceiling with neither artifact 3 nor the critical buff; the last test starts from
    // the same number.
    EXPECT_EQ(StatLine(h, 1), std::string("Critical chance\n<color=#AE8812>") + chance +
                                  " %</color><color=#04B45F> (80)</color>")
        << "the value, its unit, then the ceiling in its own colour";
}

TEST(StatusPanel, RecordLinesShowLargeCountsInFull) {
    test::GameHarness h(Options([](ordered_json& s) {
        // This amount fits a signed 64-bit integer, whose maximum is about 9.22e18, but it is far
        // past 2^53, up to which a double holds every integer. Formatting it through floating
        // point could change its last digits.
        s["earnedGold"] = 7'777'777'777'777'777'777LL;
        s["playerGrade"] = 35000;
        s["archievementDatas"][2]["count"] = 2147483647;
        s["earnedAxeByOtter"] = 12345;
    }));
    OpenSheet(h);
    EXPECT_EQ(LogLine(h, 0), "Grade <color=#AE8812>35,000</color>");
    EXPECT_EQ(LogLine(h, 2), "Gold earned <color=#AE8812>7,777,777,777,777,777,777</color>");
    EXPECT_EQ(LogLine(h, 5), "Apples collected <color=#AE8812>2,147,483,647</color>");
    EXPECT_EQ(LogLine(h, 9), "Axes from the otter <color=#AE8812>12,345</color>");
}

TEST(StatusPanel, ShownAgainItShowsWhatChangedWhileItWasClosed) {
    test::GameHarness h(Options([](ordered_json&) {}));
    OpenSheet(h);
    ASSERT_TRUE(h.Press("StatusCloseButton"));
    h.Advance(0.05);
    ASSERT_FALSE(Shown(h, "StatusPanel"));
    // The data changes while the sheet is closed, so the lines are right only if opening fills
    // them again. From the new game's values, grade 1 + 4 gives 5, stage 1 + 1 gives 2 and apples
    // 0 + 7 give 7.
    DM::inst->AddPlayerGrade(4);
    DM::inst->AddForestGrade();
    DM::inst->AddUpgradeArchivement(2, 7);
    ASSERT_TRUE(h.Press("BottomButton0"));
    h.Advance(0.05);
    ASSERT_TRUE(Shown(h, "StatusPanel")) << "one press opens it again";
    EXPECT_EQ(LogLine(h, 0), "Grade <color=#AE8812>5</color>");
    EXPECT_EQ(LogLine(h, 1), "Hunting stage <color=#AE8812>2</color>");
    EXPECT_EQ(LogLine(h, 5), "Apples collected <color=#AE8812>7</color>");
}

TEST(StatusPanel, OnlyEnglishPutsTheSeparatedValuesOnASecondLine) {
    struct LanguageCase {
        int language;
        bool secondLine;
    };
    // The apple, double power-swing and super lightning lines keep one space in every language.
    const std::vector<int> spaced{5, 9, 11};
    // Language 2 is the one expected to break the lines; language 3 stands for those that keep
    // label and value together.
    for (const LanguageCase& c : {LanguageCase{2, true}, LanguageCase{3, false}}) {
        SCOPED_TRACE(c.language);
        test::GameHarness h(Options([&](ordered_json& s) { s["language"] = c.language; }));
        OpenSheet(h);
        for (int i = 0; i < 12; ++i) {
            const std::string line = StatLine(h, i);
            const bool isSpaced = std::find(spaced.begin(), spaced.end(), i) != spaced.end();
            const bool broken = line.find('\n') != std::string::npos;
            EXPECT_EQ(broken, c.secondLine && !isSpaced) << "stat line " << i << ": " << line;
            // The colour tag also catches a missing line: "(no line)" has no break either and
            // would pass the check above in language 3.
            EXPECT_NE(line.find("<color=#AE8812>"), std::string::npos) << line;
        }
    }
}

TEST(StatusPanel, TheCriticalCeilingFollowsArtifactThreeAndTheOtterBuffWhileOpen) {
    test::GameHarness h(Options([](ordered_json&) {}));
    OpenSheet(h);
    Player* hero = GM::inst->p;
    ASSERT_NE(hero, nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* ceiling;
    };
    // The steps build on each other, so their order matters. From 80 the buff adds 10 (90), the
    // first artifact 3 adds 5 (95), the buff's end takes 10 away (85), a second artifact 3 adds
    // nothing (85), and the buff adds its 10 again (95).
    const std::vector<Step> steps{
        {"nothing", [] {}, " (80)</color>"},
        {"the otter's buff", [hero] { hero->StartBuffCritical(); }, " (90)</color>"},
        {"artifact 3 found", [] { DM::inst->AddArtifact(3); }, " (95)</color>"},
        {"the buff ends", [hero] { hero->StopBuffCritical(); }, " (85)</color>"},
        {"a second artifact 3", [] { DM::inst->AddArtifact(3); }, " (85)</color>"},
        {"the buff again", [hero] { hero->StartBuffCritical(); }, " (95)</color>"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The sheet is not closed between steps, so this short wait is all it gets to pick up the
        // change.
        h.Advance(0.05);
        const std::string line = StatLine(h, 1);
        // The next line subtracts the two sizes as unsigned numbers. A shorter line, such as "(no
        // line)", would wrap around and make substr throw, so it stops the test here.
        ASSERT_GE(line.size(), std::string(s.ceiling).size());
        // Only the end of the line is compared, because the chance in front of it moves with the
        // buff as well.
        EXPECT_EQ(line.substr(line.size() - std::string(s.ceiling).size()), s.ceiling) << line;
    }
    // The shown chance is not capped: the buff's 10 points stand on top of it.
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.1f %%", static_cast<double>(hero->DisplayCriticalForStatus()));
    EXPECT_NE(StatLine(h, 1).find(shown), std::string::npos) << StatLine(h, 1);
}

}  // namespace
