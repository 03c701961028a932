/*
 * Checks how InputScript turns text into timed actions and how it reports mistakes. Good and bad
 * lines sit in tables: each good line is parsed and compared field by field, and each bad line has
 * to yield an error that starts with the source name, the line number and the problem. Further
 * tests cover line counting, sorting by time, scripts without actions and loading from disk. Parse
 * and Load return either a script or an error text, so every test looks at has_value before using
 * one of them.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

// Fields that an action does not use are expected to be zero or empty: a tap has no duration or
// name, and a period of 0 means it is not repeated.
struct GoodLine {
    std::string text;
    double time;
    ScriptActionKind kind;
    float x, y;
    double duration;
    std::string name;
    double period;
};

TEST(InputScriptParse, GoodLines) {
    // Between them the rows show that tabs and a trailing carriage return count as blanks, that
    // exponents are read (1e1 is 10), that 0 and 1 are both allowed coordinates, and that a # ends
    // a word even without a space before it.
    const GoodLine cases[] = {
        {"0.5  tap 0.5 0.6          # fractions", 0.5, ScriptActionKind::Tap, 0.5f, 0.6f, 0, "", 0},
        {"1.0  hold 0.5 0.6 2.0", 1.0, ScriptActionKind::Hold, 0.5f, 0.6f, 2.0, "", 0},
        {"3.0  press AutoButton", 3.0, ScriptActionKind::Press, 0, 0, 0, "AutoButton", 0},
        {"4.0  back", 4.0, ScriptActionKind::Back, 0, 0, 0, "", 0},
        {"5.0  every 0.2 tap 0.5 0.6", 5.0, ScriptActionKind::Tap, 0.5f, 0.6f, 0, "", 0.2},
        {"0 every 1 back", 0.0, ScriptActionKind::Back, 0, 0, 0, "", 1.0},
        {"2 every 0.5 press Quit_Button", 2.0, ScriptActionKind::Press, 0, 0, 0, "Quit_Button", 0.5},
        {"\t7\ttap\t0\t1\r", 7.0, ScriptActionKind::Tap, 0.0f, 1.0f, 0, "", 0},
        {"1e1 tap 1 0", 10.0, ScriptActionKind::Tap, 1.0f, 0.0f, 0, "", 0},
        {"3 press Name#comment right after", 3.0, ScriptActionKind::Press, 0, 0, 0, "Name", 0},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = InputScript::Parse(c.text);
        ASSERT_TRUE(script.has_value()) << script.error();
        ASSERT_EQ(script->Actions().size(), 1u);
        const ScriptAction& a = script->Actions()[0];
        EXPECT_DOUBLE_EQ(a.time, c.time);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_FLOAT_EQ(a.x, c.x);
        EXPECT_FLOAT_EQ(a.y, c.y);
        EXPECT_DOUBLE_EQ(a.duration, c.duration);
        EXPECT_EQ(a.name, c.name);
        EXPECT_DOUBLE_EQ(a.period, c.period);
        // Lines are counted from 1.
        EXPECT_EQ(a.line, 1);
    }
}

struct BadLine {
    std::string text;
    std::string error;  // expected message after "script.txt:1: "
};

TEST(InputScriptParse, BadLinesNameTheLineAndTheProblem) {
    // The first word is always read as the time, so "tap 0.5 0.5" complains about the time and not
    // about the action. After "every" the period is used up first, which is why "1 every 0.5"
    // lacks an action. Coordinates must lie between 0 and 1, durations and periods must be above
    // zero, and action names are case-sensitive.
    const BadLine cases[] = {
        {"7 jump 1 2", "unknown action 'jump'"},
        {"tap 0.5 0.5", "bad time 'tap'"},
        {"-1 back", "bad time '-1'"},
        {"1,5 back", "bad time '1,5'"},
        {"nan back", "bad time 'nan'"},
        {"inf back", "bad time 'inf'"},
        {"1", "missing action after the time"},
        {"1 tap 0.5", "'tap' takes 2 arguments, got 1"},
        {"1 tap 0.5 0.5 0.5", "'tap' takes 2 arguments, got 3"},
        {"1 tap 1.5 0.5", "bad x '1.5'"},
        {"1 tap 0.5 -0.1", "bad y '-0.1'"},
        {"1 tap x 0.5", "bad x 'x'"},
        {"1 hold 0.5 0.5", "'hold' takes 3 arguments, got 2"},
        {"1 hold 0.5 0.5 0", "bad duration '0'"},
        {"1 press", "'press' takes 1 argument, got 0"},
        {"1 press Two Words", "'press' takes 1 argument, got 2"},
        {"1 back now", "'back' takes 0 arguments, got 1"},
        {"1 every 0 tap 0.5 0.5", "bad period '0'"},
        {"1 every -1 back", "bad period '-1'"},
        {"1 every 0.5", "missing action after the time"},
        {"1 every", "'every' needs a period and an action"},
        {"1 every 1 every 1 back", "'every' must come right after the time, once"},
        {"1 TAP 0.5 0.5", "unknown action 'TAP'"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = InputScript::Parse(c.text, "script.txt");
        ASSERT_FALSE(script.has_value());
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and lets the message go on after it.
        EXPECT_EQ(script.error().rfind("script.txt:1: " + c.error, 0), 0u) << script.error();
        EXPECT_EQ(script.error().find('\n'), std::string::npos);
    }
}

TEST(InputScriptParse, AnErrorQuotesAtMostEightyCharactersOfTheBadWord) {
    // The word is 1 << 20 = 1048576 bytes long, the size the shortened quote must state.
    const std::string huge(1 << 20, 'w');
    const std::string quoted = "'" + std::string(80, 'w') + "... [1048576 bytes]'";
    const BadLine cases[] = {
        {huge + " back", "bad time " + quoted},
        {"1 " + huge, "unknown action " + quoted},
        {"1 every " + huge + " back", "bad period " + quoted},
        {"1 tap " + huge + " 0.5", "bad x " + quoted},
        {"1 tap 0.5 " + huge, "bad y " + quoted},
        {"1 hold 0.5 0.5 " + huge, "bad duration " + quoted},
    };
    for (const BadLine& c : cases) {
        // The input holds a megabyte word, so the trace names the case by the start of its
        // expected error.
        SCOPED_TRACE(c.error.substr(0, 12));
        auto script = InputScript::Parse(c.text, "script.txt");
        ASSERT_FALSE(script.has_value());
        EXPECT_EQ(script.error().rfind("script.txt:1: " + c.error, 0), 0u) << script.error().substr(0, 200);
        EXPECT_LT(script.error().size(), 200u);
    }
}

TEST(InputScriptParse, ErrorCountsCommentsAndBlankLines) {
    const std::string text =
        "# a replay of the first minute\n"
        "\n"
        "0.5 tap 0.5 0.6\n"
        "   \n"
        "1 hold 0.5 0.6 2   # chop\n"
        "# nothing here\n"
        "7 jump 1 2\n"
        "8 back\n";
    auto script = InputScript::Parse(text, "script.txt");
    ASSERT_FALSE(script.has_value());
    EXPECT_EQ(script.error(), "script.txt:7: unknown action 'jump'");
}

TEST(InputScriptParse, ActionsAreSortedByTimeKeepingLineOrderForTies) {
    auto script = InputScript::Parse("3 back\n1 press B\n1 press A\n0 tap 0 0\n");
    ASSERT_TRUE(script.has_value()) << script.error();
    const auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].line, 4);
    EXPECT_EQ(actions[1].name, "B");
    EXPECT_EQ(actions[2].name, "A");
    EXPECT_EQ(actions[3].kind, ScriptActionKind::Back);
}

TEST(InputScriptParse, EmptyAndCommentOnlyScriptsHaveNoActions) {
    // A script without actions is valid, not an error.
    for (const char* text : {"", "\n\n", "# only a comment", "  # indented\n\t\n"}) {
        auto script = InputScript::Parse(text);
        ASSERT_TRUE(script.has_value()) << script.error();
        EXPECT_TRUE(script->Actions().empty());
    }
}

TEST(InputScriptLoad, ReadsAFileAndNamesItInErrors) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("lumbrith_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each write below has its own block, so the stream is closed and its text is on disk before
    // Load opens the path. Opening it again replaces the earlier content.
    auto path = dir / "script.txt";
    { std::ofstream(path) << "0.5 tap 0.5 0.6\n2 jump\n"; }
    auto bad = InputScript::Load(path);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error(), path.string() + ":2: unknown action 'jump'");

    { std::ofstream(path) << "0.5 tap 0.5 0.6\n"; }
    auto good = InputScript::Load(path);
    ASSERT_TRUE(good.has_value()) << good.error();
    EXPECT_EQ(good->Actions().size(), 1u);

    auto missing = InputScript::Load(dir / "missing.txt");
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().find("missing.txt"), std::string::npos);
    // A directory exists but is not a script, so loading it must fail as well.
    EXPECT_FALSE(InputScript::Load(dir).has_value());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
