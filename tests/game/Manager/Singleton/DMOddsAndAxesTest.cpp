// The 1000-ticket chance roll, the axe-grade labels and axe merging.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DMTestRig.h"
#include "SaveSystem/SaveSystem.h"

namespace {

// Exercises the data manager's chance roll, grade labels and axe merging against a live scene.
// Each fixture test gets its own rig, loaded and stepped one frame before the body runs, so the
// manager has both woken and started. Tests call the manager through dm() and read results back
// from its public state: the two ticket boxes, the drawn number, the axe counts in the record, or
// the save file. The merge fixture reuses that set-up and adds access to the axe counts.
class DMOdds : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Load();
        rig.Frame();
    }
    DM& dm() { return rig.dm(); }

    DMRig rig;
};

// A percentage becomes tickets at ten per percent with the fraction cut off: 12.34 gives 123, and
// 99.95 gives 999 rather than 1000. Above 100 percent the count stops at 1000.
TEST_F(DMOdds, TicketCountIsTheTruncatedPermille) {
    struct Case {
        float percent;
        int32_t tickets;
    };
    const std::vector<Case> cases = {
        {0.0f, 0},     {0.05f, 0},     {0.09f, 0},     {0.1f, 1},      {12.34f, 123},
        {99.95f, 999}, {100.0f, 1000}, {150.0f, 1000}, {250.0f, 1000}, {-3.0f, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        dm().OddsCalculator(c.percent);
        EXPECT_EQ(dm().odds.markUpCount, c.tickets);
        // A negative chance keeps its negative count, -30 for -3 percent, while the winning box is
        // simply empty, so the expected size is clamped to zero.
        EXPECT_EQ(static_cast<int32_t>(dm().odds.MarkUpTicketBox().size()), std::max(c.tickets, 0));
        EXPECT_EQ(dm().odds.TicketBox().size() + dm().odds.MarkUpTicketBox().size(), 1000u);
    }
}

TEST_F(DMOdds, DrawnTicketsAreDistinctAndTheAnswerIsWhetherTheDrawHitsOne) {
    for (float percent : {0.1f, 0.5f, 37.5f, 99.95f}) {
        SCOPED_TRACE(percent);
        for (int roll = 0; roll < 50; ++roll) {
            const bool won = dm().OddsCalculator(percent);
            std::vector<int32_t> tickets = dm().odds.MarkUpTicketBox();
            // Sorting this copy puts equal tickets side by side for adjacent_find and the extremes
            // at front and back, and binary_search below requires it.
            std::sort(tickets.begin(), tickets.end());
            EXPECT_EQ(std::adjacent_find(tickets.begin(), tickets.end()), tickets.end());
            EXPECT_TRUE(tickets.empty() || (tickets.front() >= 0 && tickets.back() <= 999));
            EXPECT_GE(dm().odds.randomNumber, 0);
            EXPECT_LT(dm().odds.randomNumber, 1000);
            EXPECT_EQ(won, std::binary_search(tickets.begin(), tickets.end(), dm().odds.randomNumber));
        }
    }
}

// The draw is random, so the certain outcomes are repeated 100 times. 0.09 percent belongs to the
// losing side because it truncates to zero tickets.
TEST_F(DMOdds, NoTicketNeverWinsAndAllTicketsAlwaysWin) {
    for (int roll = 0; roll < 100; ++roll) {
        EXPECT_FALSE(dm().OddsCalculator(0.0f));
        EXPECT_FALSE(dm().OddsCalculator(0.09f));
        EXPECT_FALSE(dm().OddsCalculator(-50.0f));
        EXPECT_TRUE(dm().OddsCalculator(100.0f));
        EXPECT_TRUE(dm().OddsCalculator(250.0f));
    }
}

TEST(DMOddsSeed, TheSameSeedGivesTheSameRolls) {
    const auto rolls = [](std::uint64_t seed) {
        // A fresh rig per call restarts the random sequence from the seed; reusing one rig would
        // continue the sequence and make equal seeds differ.
        DMRig other({}, "ja-JP", seed);
        other.Load();
        std::vector<int32_t> out;
        for (int i = 0; i < 40; ++i) {
            out.push_back(other.dm().OddsCalculator(30.0f) ? 1 : 0);
            // The drawn number is recorded beside the outcome, because two seeds could agree on
            // many wins and losses while drawing different tickets.
            out.push_back(other.dm().odds.randomNumber);
        }
        return out;
    };
    EXPECT_EQ(rolls(7), rolls(7));
    EXPECT_NE(rolls(7), rolls(8));
}

TEST_F(DMOdds, AxeGradeLabels) {
    struct Case {
        int32_t grade;
        std::string label;
    };
    // Labels count like spreadsheet columns: 26 single letters, then pairs. Grade 103 is 77 past
    // the singles, and 77 = 2 * 26 + 25 gives "cz". Grades outside 0 to 103 give an empty label.
    const std::vector<Case> cases = {
        {0, "a"},   {25, "z"},  {26, "aa"},  {27, "ab"}, {51, "az"}, {52, "ba"},
        {77, "bz"}, {78, "ca"}, {103, "cz"}, {104, ""},  {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm().NumberToAlphabet(c.grade), c.label) << "grade " << c.grade;
    }
    // All 104 labels are distinct.
    std::vector<std::string> all(dm().labels.alphabets.begin(), dm().labels.alphabets.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
}

class DMAxes : public DMOdds {
protected:
    void Give(std::vector<int32_t> counts) {
        // Pads the list with zeros to the record's own length, so a case can name just the leading
        // grades and the merge still sees a full row of counts.
        counts.resize(dm().gameData.axeCounts.size(), 0);
        dm().gameData.axeCounts = counts;
    }
    std::vector<int32_t>& Axes() { return dm().gameData.axeCounts; }
};

// Grades are merged from the lowest up, and a grade keeps at least one axe. With size 5, 11 axes
// allow (11 - 1) / 5 = 2 merges, leaving 1; with size 3 they allow 3, leaving 2. The quest rises
// once per grade that merged, not once per new axe.
TEST_F(DMAxes, MergeAllKeepsOneOfEachGradeAndCountsTheQuestPerMergedGrade) {
    struct Case {
        std::string name;
        bool artifact8;
        std::vector<int32_t> before;
        std::vector<int32_t> after;
        int32_t questCount;
    };
    const std::vector<Case> cases = {
        {"11 of grade 0, merge size 5", false, {11, 0}, {1, 2, 0, 0, 0, 0}, 1},
        {"11 of grade 0, merge size 3", true, {11, 0}, {2, 3, 0, 0, 0, 0}, 1},
        {"exactly the merge size is kept", false, {5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5}, 0},
        {"new axes merge further in the same pass", false, {31}, {1, 1, 1, 0, 0, 0}, 2},
        {"the last grade is never merged", false, {0, 0, 0, 0, 0, 40}, {0, 0, 0, 0, 0, 40}, 0},
        {"into the last grade", false, {0, 0, 0, 0, 26, 0}, {0, 0, 0, 0, 1, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dm().gameData.artifactCount.assign(12, 0);
        // A non-zero count of artifact 8 lowers the merge size from 5 to 3.
        dm().gameData.artifactCount[8] = c.artifact8 ? 1 : 0;
        dm().gameData.questIndex = 11;
        dm().gameData.questComplateCount.assign(dm().gameData.questComplateCount.size(), 0);
        Give(c.before);
        dm().MergeAxeAll();
        EXPECT_EQ(Axes(), c.after);
        EXPECT_EQ(dm().gameData.questComplateCount[11], c.questCount);
        EXPECT_FALSE(dm().CanMergeAxe());
    }
}

TEST_F(DMAxes, MergeNeedsMoreThanTheMergeSizeOutsideTheLastGrade) {
    Give({5, 5, 5, 5, 5, 5});
    EXPECT_FALSE(dm().CanMergeAxe());
    // CanMergeAxe also refreshes requireMergeCnt, so this must be read after the call and not
    // before.
    EXPECT_EQ(dm().requireMergeCnt, 5);
    Give({0, 0, 0, 0, 0, 99});
    EXPECT_FALSE(dm().CanMergeAxe());
    Give({0, 6});
    EXPECT_TRUE(dm().CanMergeAxe());
    dm().gameData.artifactCount[8] = 1;
    Give({4});
    EXPECT_TRUE(dm().CanMergeAxe());
    EXPECT_EQ(dm().requireMergeCnt, 3);
}

TEST_F(DMAxes, SingleMergeAndTheHighestGrade) {
    Give({7, 0, 0});
    dm().MergeAxe(0);
    EXPECT_EQ(Axes()[0], 2);
    EXPECT_EQ(Axes()[1], 1);
    EXPECT_EQ(dm().GetHighestAxeLevel(), 1);
    EXPECT_EQ(dm().num, 1);
    dm().AddAxe(4, 2);
    EXPECT_EQ(dm().GetHighestAxeLevel(), 4);
    Give({});
    EXPECT_EQ(dm().GetHighestAxeLevel(), 0);
    // The last grade cannot merge; nothing changes.
    Give({0, 0, 0, 0, 0, 9});
    dm().MergeAxe(5);
    EXPECT_EQ(Axes()[5], 9);
}

TEST_F(DMAxes, AThousandMergesInOnePressWriteTheFileOnce) {
    // Lets a save still pending from loading go out first, so it is not counted against the merge.
    rig.Frame();
    const auto writesBefore = SaveSystem::SavesWritten();
    Give({5001});
    dm().MergeAxeAll();
    rig.Frame();
    EXPECT_EQ(SaveSystem::SavesWritten() - writesBefore, 1u);
}

TEST_F(DMAxes, MergeAllIsOnTheDiskWhenItReturns) {
    struct Case {
        std::string name;
        std::vector<int32_t> before;
        std::vector<int32_t> after;
        uint64_t writes;
    };
    const std::vector<Case> cases = {
        {"a batch of merges is one write", {5001}, {1, 5, 4, 4, 2, 1}, 1},
        {"nothing to merge writes nothing", {5, 5}, {5, 5, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.Frame();
        Give(c.before);
        const auto writesBefore = SaveSystem::SavesWritten();
        dm().MergeAxeAll();
        // Before the frame ends: a game closed right after the press keeps the whole batch.
        EXPECT_EQ(SaveSystem::SavesWritten() - writesBefore, c.writes);
        EXPECT_EQ(Axes(), c.after);
        if (c.writes > 0) {
            EXPECT_FALSE(SaveSystem::IsSavePending());
            const std::optional<GameData> saved = rig.ReadSave();
            ASSERT_TRUE(saved.has_value());
            EXPECT_EQ(saved->axeCounts, c.after);
        }
    }
}

TEST_F(DMAxes, MergeAllStopsTheNextGradeAtTheLargestCount) {
    // Grade 4 yields 400,000,000 merges, which would lift the last grade to 2,547,483,000, beyond
    // a 32-bit integer. The count stops at the maximum, yet grade 4 still drops to 1, so the
    // surplus is lost.
    Give({0, 0, 0, 0, 2'000'000'001, 2'147'483'000});
    dm().MergeAxeAll();
    EXPECT_EQ(Axes()[4], 1);
    EXPECT_EQ(Axes()[5], 2'147'483'647);
}

}  // namespace
