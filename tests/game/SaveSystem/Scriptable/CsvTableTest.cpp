#include <gtest/gtest.h>

#include "SaveSystem/Scriptable/CsvTable.h"

namespace {

TEST(CsvTable, ReadsQuotedFieldsAndKeepsFileLineNumbers) {
    std::vector<ContentProblem> problems;
    const auto t = CsvTable::Parse(
        "\xEF\xBB\xBFid, name_en ,desc\r\n"
        "0,\"Axe, big\",plain\r\n"
        "\n"
        "1,\"say \"\"hi\"\"\",\"two\nlines\"\n"
        "2,,last",
        "t.csv", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(t.header.size(), 3u);
    // The header has blanks around this name, so the lookup works only if they are dropped.
    EXPECT_EQ(t.Column("name_en"), 1);
    EXPECT_EQ(t.Column("absent"), -1);
    ASSERT_EQ(t.records.size(), 3u);
    EXPECT_EQ(t.records[0].line, 2);
    EXPECT_EQ(t.records[0].fields[1], "Axe, big");
    EXPECT_EQ(t.records[1].line, 4);
    EXPECT_EQ(t.records[1].fields[1], "say \"hi\"");
    EXPECT_EQ(t.records[1].fields[2], "two\nlines");
    EXPECT_EQ(t.records[2].line, 6);  // the quoted line break counts
    EXPECT_EQ(t.records[2].fields[1], "");
}

TEST(CsvTable, ReportsBrokenQuotingAtItsLine) {
    struct Case {
        const char* text;
        const char* problem;
    } const cases[] = {
        {"a,b\n1,\"open\n2,3\n", "t.csv:2: quoted field is never closed"},
        {"a,b\n1,ab\"c\"\n", "t.csv:2: stray quote inside an unquoted field"},
        {"a,b\n1,\"ab\"c\n", "t.csv:2: text after a closing quote"},
        {"\n\n", "t.csv:1: no header row"},
    };
    for (const auto& c : cases) {
        std::vector<ContentProblem> problems;
        CsvTable::Parse(c.text, "t.csv", problems);
        ASSERT_FALSE(problems.empty()) << c.text;
        EXPECT_EQ(problems.front().ToString(), c.problem);
    }
}

TEST(CsvTable, MissingFileIsOneProblem) {
    std::vector<ContentProblem> problems;
    const auto t = CsvTable::Read("/nonexistent/tables/x.csv", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "/nonexistent/tables/x.csv:0: missing table file");
    EXPECT_TRUE(t.records.empty());
}

}  // namespace
