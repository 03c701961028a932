/*
 * Tests the translation rules at three depths: rows built in memory, CSV text taken through the
 * table loader, and the real executable run on a broken fixture. Row and AgreementCase feed
 * TranslationCheck::CheckRows, whose problems are compared as whole "file:line: message" strings.
 * The loader tests hand one problems list first to CsvTable::Parse and then to
 * TranslationData::FromTable, so their counts cover both steps. The key scans and the executable
 * read the same translations-broken folder, so moving a line in its sources or layouts can change
 * the expectations of both.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/TranslationCheck.h"

namespace {

const std::filesystem::path kBroken = std::filesystem::path(LUMBRITH_TEST_FIXTURES) / "translations-broken";

// Takes the texts in the order of the table's columns: Korean, English, Japanese, Chinese. The
// checks name a language by its position here, so swapped arguments would blame the wrong one.
TranslationData Row(std::string ko, std::string en, std::string ja, std::string zh, std::string key = "k") {
    TranslationData row;
    row.key = std::move(key);
    row.translationText = {std::move(ko), std::move(en), std::move(ja), std::move(zh)};
    // A fixed line number, which is why the expected messages below begin with "t.csv:7:".
    row.line = 7;
    return row;
}

struct AgreementCase {
    const char* name;
    TranslationData row;
    const char* problem;  // "" when the row is sound
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of the struct's raw bytes.
void PrintTo(const AgreementCase& c, std::ostream* os) {
    *os << c.name;
}

class RowAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(RowAgreement, FourTextsMustAgreeOnPlaceholdersAndTags) {
    const AgreementCase& c = GetParam();
    const auto problems = TranslationCheck::CheckRows({c.row}, "t.csv");
    if (std::string(c.problem).empty()) {
        // The streamed part runs only when the expectation fails, that is when the list has an
        // entry, so front() is never called on an empty one.
        EXPECT_TRUE(problems.empty()) << problems.front().ToString();
    } else {
        // ASSERT rather than EXPECT: it leaves the test before front() would read from an empty
        // list.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems.front().ToString(), c.problem);
    }
}

// The Korean text is the reference the other three are compared with. Order is free, so "{1} {0}"
// agrees with "{0} of {1}", but the format counts: {0} differs from {0:N0}. Messages list tags
// sorted, not as written, which puts </color> before <color=#26B954>. Brackets such as <b> or <なし>
// don't count as tags. A fault shared by all four texts is reported once, for the Korean one. The
// names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowAgreement,
    ::testing::Values(
        AgreementCase{"PlainTexts", Row("닫기", "Close", "閉じる", "关闭"), ""},
        AgreementCase{"SamePlaceholdersInAnotherOrder", Row("{1} {0}", "{0} of {1}", "{1}の{0}", "{1}{0}"),
                      ""},
        AgreementCase{"FormattedPlaceholders",
                      Row("{0:N0} 골드", "{0:N0} gold", "{0:N0} ゴールド", "{0:N0} 金币"), ""},
        AgreementCase{"MissingPlaceholder", Row("{0} 골드", "{0} gold", "{0} ゴールド", "金币"),
                      "t.csv:7: key 'k': the Chinese text has placeholders none but the Korean text has {0}"},
        AgreementCase{
            "PlaceholderFormatDiffers", Row("{0:N0}", "{0}", "{0:N0}", "{0:N0}"),
            "t.csv:7: key 'k': the English text has placeholders {0} but the Korean text has {0:N0}"},
        AgreementCase{
            "ExtraPlaceholder", Row("{0}", "{0}", "{0} {1}", "{0}"),
            "t.csv:7: key 'k': the Japanese text has placeholders {0} {1} but the Korean text has {0}"},
        AgreementCase{"SameColourTags",
                      Row("<color=#26B954>가</color>", "<color=#26B954>A</color>",
                          "<color=#26B954>あ</color>", "<color=#26B954>甲</color>"),
                      ""},
        AgreementCase{
            "ColourTagMissing",
            Row("<color=#26B954>가</color>", "A", "<color=#26B954>あ</color>", "<color=#26B954>甲</color>"),
            "t.csv:7: key 'k': the English text has tags none but the Korean text has </color> "
            "<color=#26B954>"},
        AgreementCase{
            "ColourDiffers",
            Row("<color=#26B954>가</color>", "<color=#FF0000>A</color>", "<color=#26B954>あ</color>",
                "<color=#26B954>甲</color>"),
            "t.csv:7: key 'k': the English text has tags </color> <color=#FF0000> but the Korean text has "
            "</color> <color=#26B954>"},
        AgreementCase{
            "InlineSpriteMissing",
            Row("<sprite=\"gem\" index=0>", "<sprite=\"gem\" index=0>", "x", "<sprite=\"gem\" index=0>"),
            "t.csv:7: key 'k': the Japanese text has tags none but the Korean text has <sprite=\"gem\" "
            "index=0>"},
        AgreementCase{"AngleBracketsThatAreNoTag", Row("<3", "a <b> c", "<なし>", "<>"), ""},
        AgreementCase{"UnclosedColourInAllFourIsOneReport",
                      Row("<color=#FF0000>가", "<color=#FF0000>A", "<color=#FF0000>あ", "<color=#FF0000>甲"),
                      "t.csv:7: key 'k': in the Korean text <color> is never closed"},
        AgreementCase{"EmptyText", Row("가", "A", "", "甲"), "t.csv:7: key 'k': empty Japanese text"},
        AgreementCase{"BlankText", Row("가", " \t", "あ", "甲"), "t.csv:7: key 'k': empty English text"}),
    [](const ::testing::TestParamInfo<AgreementCase>& info) { return std::string(info.param.name); });

// An empty string means balanced. A closing tag must match the innermost tag still open, so nested
// colours pass, while in the last case </color> arrives with <voffset> innermost and is the fault
// returned. <sprite> needs no closing tag.
TEST(RowChecks, BalanceFaults) {
    EXPECT_EQ(TranslationCheck::TagBalanceFault("<color=#FF0000>a</color>"), "");
    EXPECT_EQ(TranslationCheck::TagBalanceFault("<voffset=0.4em><sprite=\"x\" index=0></voffset>"), "");
    EXPECT_EQ(TranslationCheck::TagBalanceFault("<color=#FF0000><color=#00FF00>a</color></color>"), "");
    EXPECT_EQ(TranslationCheck::TagBalanceFault("<color=#FF0000>a"), "<color> is never closed");
    EXPECT_EQ(TranslationCheck::TagBalanceFault("a</color>"), "</color> closes nothing");
    EXPECT_EQ(TranslationCheck::TagBalanceFault("<color=#FF0000><voffset=2>a</color></voffset>"),
              "</color> closes nothing");
}

TEST(RowChecks, ARepeatedKeyPointsAtTheRowThatWins) {
    auto first = Row("가", "A", "あ", "甲", "close");
    first.line = 3;
    auto second = Row("나", "B", "い", "乙", "close");
    second.line = 9;
    const auto problems = TranslationCheck::CheckRows({first, second}, "t.csv");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front().ToString(),
              "t.csv:9: key 'close' repeats line 3; the first row wins and this one is never shown");
}

TEST(RowChecks, TheTableLoaderDropsRowsWithoutFourTextsOrAKey) {
    std::vector<ContentProblem> problems;
    const CsvTable table =
        CsvTable::Parse("key,ko,en,ja,zh\nok,가,A,あ,甲\nshort,가,A,あ\n,가,A,あ,甲\nlong,가,A,あ,甲,extra\n",
                        "t.csv", problems);
    const auto rows = TranslationData::FromTable(table, problems);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "ok");
    EXPECT_EQ(rows[0].line, 2);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].ToString(),
              "t.csv:3: a row needs a key and exactly four texts, this one has 4 fields");
    EXPECT_EQ(problems[1].ToString(), "t.csv:4: a row without a key");
    EXPECT_EQ(problems[2].ToString(),
              "t.csv:5: a row needs a key and exactly four texts, this one has 6 fields");
}

TEST(RowChecks, AReorderedHeaderIsRefusedRatherThanSwappingLanguages) {
    std::vector<ContentProblem> problems;
    const CsvTable table = CsvTable::Parse("key,en,ko,ja,zh\nok,A,가,あ,甲\n", "t.csv", problems);
    EXPECT_TRUE(TranslationData::FromTable(table, problems).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
}

// Both the rows and the breaks inside the quoted cells end in \r\n; the cells must come out with a
// bare \n and the row endings must raise no problem.
TEST(RowChecks, ALineBreakInsideACellKeepsNoCarriageReturn) {
    std::vector<ContentProblem> problems;
    const CsvTable table =
        CsvTable::Parse("key,ko,en,ja,zh\r\nk,\"가\r\n나\",\"A\r\nB\",あ,甲\r\n", "t.csv", problems);
    const auto rows = TranslationData::FromTable(table, problems);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].translationText[0], "가\n나");
    EXPECT_EQ(rows[0].translationText[1], "A\nB");
    EXPECT_TRUE(problems.empty());
}

// --- keys in use ---

TEST(UsedKeys, LiteralKeysInCodeAndLayoutKeysAreFoundWithTheirLines) {
    const auto inCode = TranslationCheck::KeysInSources(kBroken / "src");
    ASSERT_EQ(inCode.size(), 2u);  // the key built at run time is not a literal
    EXPECT_EQ(inCode[0].key, "ok");
    EXPECT_EQ(inCode[0].line, 3);
    EXPECT_EQ(inCode[1].key, "missingincode");
    EXPECT_EQ(inCode[1].line, 4);
    const auto inLayouts = TranslationCheck::KeysInLayouts(kBroken / "ui");
    ASSERT_EQ(inLayouts.size(), 2u);
    EXPECT_EQ(inLayouts[1].key, "missinginlayout");
    // The same line the executable is expected to report for BrokenPanel.json further down.
    EXPECT_EQ(inLayouts[1].line, 5);
}

// --- the tool on the broken fixture ---

struct Run {
    int exitCode = -1;
    std::string out;
};

Run CheckContent(const std::string& args) {
    const std::string command = std::string(LUMBRITH_BINARY) + " check-content " + args + " 2>/dev/null";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // The loop ends when fread returns 0, at the end of the output, and only then is the child
    // waited for.
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.out.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    // Only a normal exit carries a code; otherwise the result is -1, which fails the tests' check
    // for 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CheckContentTranslations, ReportsEveryFaultOfTheBrokenFixtureAsFileLineMessage) {
    const auto run =
        CheckContent("--content " + kBroken.string() + " --sources " + (kBroken / "src").string());
    EXPECT_EQ(run.exitCode, 1);
    const std::string table = (kBroken / "translations" / "translations.csv").string();
    // One line for each fault planted in the table, the layout and the code. The order of this
    // list is free, as each line is searched for on its own.
    const std::vector<std::string> expected{
        table + ":3: key 'ok' repeats line 2; the first row wins and this one is never shown",
        table + ":4: key 'nojapanese': empty Japanese text",
        table + ":5: key 'gold': the Chinese text has placeholders none but the Korean text has {0}",
        table +
            ":6: key 'tip': the Chinese text has tags none but the Korean text has </color> <color=#FF0000>",
        table + ":7: key 'open': in the Korean text <color> is never closed",
        table + ":8: a row needs a key and exactly four texts, this one has 4 fields",
        (kBroken / "ui" / "BrokenPanel.json").string() +
            ":5: translation key 'missinginlayout' is not in the translation table",
        (kBroken / "src" / "BrokenPanelUI.cpp").string() +
            ":4: translation key 'missingincode' is not in the translation table",
    };
    for (const auto& line : expected) {
        // The added newline makes the message end where the expected text ends, so extra words
        // after it would fail.
        EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n--- output:\n" << run.out;
    }
    // 'ok' is used in the code and has a row in the table, so it must not be reported as missing
    // even though its key is repeated there.
    EXPECT_EQ(run.out.find("'ok' is not in"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("artifactname"), std::string::npos) << run.out;
}

// A mistyped folder would otherwise yield no keys and so no problems; it has to end with code 1
// and a line that names the folder.
TEST(CheckContentTranslations, AMissingCodeFolderIsAFailureNotAPass) {
    const auto run = CheckContent("--sources /nonexistent/lumbrith-game");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("/nonexistent/lumbrith-game:0: game code folder not found"), std::string::npos)
        << run.out;
}

}  // namespace
