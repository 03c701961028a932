// The quest bar on the HUD: the current quest's texts and progress, the kinds that are complete at once
// when their stat is at its limit, every reward paid through the claim control into the saved record, and
// the bar gone after the last quest, also when the quest table is shorter than the record's index.
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "UI/QuestManager.h"
#include "tests/game/UI/PanelTestSupport.h"

namespace {

using panels_test::Shown;

int64_t HeldAxes(const GameData& d) {
    return std::accumulate(d.axeCounts.begin(), d.axeCounts.end(), int64_t{0});
}

class QuestBar : public ::testing::Test {
protected:
    void SetUp() override {
        panels_test::AcceptTerms(h);
        ASSERT_NE(DM::inst, nullptr);
        engine::Node* n = h.FindNode("QuestManager");
        quests = n != nullptr ? n->GetComponent<QuestManager>() : nullptr;
        ASSERT_NE(quests, nullptr);
        ASSERT_TRUE(Shown(h, "QuestBar"));
    }
    GameData& data() { return DM::inst->gameData; }
    // Makes `row` the current quest with `progress` counted and redraws the bar as a counted report does.
    void MakeCurrent(int32_t row, int32_t progress) {
        data().questIndex = row;
        data().questComplateCount[static_cast<size_t>(row)] = progress;
        GM::inst->onUpdateQuestDisplay.Invoke();
    }
    std::string Text(const char* name) { return h.NodeText(name).value_or("<none>"); }
    // Closes the gift panel once its last item is shown.
    void CloseGift() {
        for (int i = 0; i < 600 && !Shown(h, "GiftCloseButton"); ++i) {
            h.Step();
        }
        ASSERT_TRUE(h.Press("GiftCloseButton"));
        h.Advance(0.1);
    }
    test::GameHarness h;
    QuestManager* quests = nullptr;
};

TEST_F(QuestBar, ShowsTheCurrentQuestOnlyItsProgressCountsAndTheTabSlidesIt) {
    EXPECT_EQ(data().questIndex, 0);
    MakeCurrent(1, 0);
    EXPECT_EQ(Text("QuestNameText"), "Build Your Swing");
    EXPECT_EQ(Text("QuestDescText"), "Open Upgrade below and raise Swing Power 5 times");
    EXPECT_EQ(Text("QuestRewardText"), "x 10");
    EXPECT_EQ(Text("QuestProgressText"), "0 / 5");
    EXPECT_EQ(Text("QuestClaimText"), "In progress");
    EXPECT_FALSE(h.Press("QuestClaimButton"));

    // A report for another quest changes nothing; the current one counts and redraws.
    DM::inst->AddQuestComplateCount(2, 3);
    EXPECT_EQ(Text("QuestProgressText"), "0 / 5");
    DM::inst->AddQuestComplateCount(1, 4);
    EXPECT_EQ(Text("QuestProgressText"), "4 / 5");
    EXPECT_FALSE(DM::inst->ReadyQuestReward());
    DM::inst->AddQuestComplateCount(1, 1);
    EXPECT_EQ(Text("QuestProgressText"), "5 / 5");
    EXPECT_EQ(Text("QuestClaimText"), "Claim");
    EXPECT_EQ(data().questComplateCount[2], 0);

    // The tab slides the bar out to the right and back.
    engine::Node* bar = h.FindNode("QuestBar");
    const float home = bar->transform.localPosition.x;
    ASSERT_TRUE(h.Press("QuestSlideButton"));
    EXPECT_FLOAT_EQ(bar->transform.localPosition.x, home + quests->offmin_x);
    ASSERT_TRUE(h.Press("QuestSlideButton"));
    EXPECT_FLOAT_EQ(bar->transform.localPosition.x, home);
}

TEST_F(QuestBar, KindsAboutAStatAreCompleteAtOnceAtTheirLimit) {
    struct Case {
        const char* name;
        int32_t row;     // a row of that kind in the shipped table
        size_t upgrade;  // the upgrade whose level is the stat (artifacts: none)
        int32_t level;   // the level set before the row becomes current
        bool complete;
    };
    const std::vector<Case> cases = {
        {"critical chance at 790", 2, 1, 790, false},
        {"critical chance above 790", 2, 1, 791, true},
        {"power swing below 990", 9, 3, 989, false},
        {"power swing at 990", 9, 3, 990, true},
        {"enhanced lightning at 30", 39, 9, 30, false},
        {"enhanced lightning above 30", 39, 9, 31, true},
        {"critical multiplier at 99989", 6, 2, 99'989, false},
        {"critical multiplier above 99989", 6, 2, 99'990, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> levels = data().upgradeLevels;
        data().upgradeLevels[c.upgrade] = c.level;
        MakeCurrent(c.row, 0);
        const int32_t needed = DM::inst->questDatas[static_cast<size_t>(c.row)].questCompleteCount;
        EXPECT_EQ(DM::inst->ReadyQuestReward(), c.complete);
        EXPECT_EQ(Text("QuestProgressText"),
                  std::to_string(c.complete ? needed : 0) + " / " + std::to_string(needed));
        EXPECT_EQ(Text("QuestClaimText"), c.complete ? "Claim" : "In progress");
        data().upgradeLevels = levels;
    }

    // Artifacts: complete once artifacts 0 to 3, the ones the stage drops, are held.
    MakeCurrent(63, 0);
    EXPECT_FALSE(DM::inst->ReadyQuestReward());
    for (int32_t a = 0; a < 4; ++a) {
        DM::inst->AddArtifact(a);
    }
    ASSERT_TRUE(DM::inst->IsArtifactMax());
    GM::inst->onUpdateQuestDisplay.Invoke();
    EXPECT_TRUE(DM::inst->ReadyQuestReward());
}

TEST_F(QuestBar, EveryRewardKindIsPaidIntoTheSavedRecordAndTheNextQuestComes) {
    struct Case {
        const char* name;
        int32_t row;
        int32_t gems;
        int32_t apples;
        int64_t axes;
    };
    // Rows of the shipped table with each reward: gems, apples, 10 and 50 boxes of both kinds.
    const std::vector<Case> cases = {
        {"20 gems", 0, 20, 0, 0},   {"10 apples", 1, 0, 10, 0},        {"10 boxes", 3, 0, 0, 10},
        {"50 boxes", 44, 0, 0, 50}, {"10 better boxes", 39, 0, 0, 10}, {"50 better boxes", 70, 0, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuestData& row = DM::inst->questDatas[static_cast<size_t>(c.row)];
        MakeCurrent(c.row, row.questCompleteCount);
        const int32_t gems = data().diamond;
        const int64_t apples = data().apple;
        const int64_t axes = HeldAxes(data());

        ASSERT_TRUE(h.Press("QuestClaimButton"));
        EXPECT_EQ(data().questIndex, c.row + 1);
        // A second press before the bar redraws pays nothing more.
        EXPECT_FALSE(h.Press("QuestClaimButton"));
        if (c.axes > 0) {
            EXPECT_TRUE(Shown(h, "GiftPanel"));
            CloseGift();
        }
        h.Advance(3.0);  // the gems and apples fly to the counters and are credited as they land
        const auto save = h.ReadSave();
        ASSERT_TRUE(save);
        EXPECT_EQ((*save)["diamond"].get<int32_t>(), gems + c.gems);
        EXPECT_EQ((*save)["apple"].get<int64_t>(), apples + c.apples);
        int64_t saved = 0;
        for (const auto& v : (*save)["axeCounts"]) {
            saved += v.get<int64_t>();
        }
        EXPECT_EQ(saved, axes + c.axes);
        EXPECT_EQ((*save)["questIndex"].get<int32_t>(), c.row + 1);
    }
}

TEST_F(QuestBar, IsGoneAfterTheLastQuestAndWhenTheTableIsShorterThanTheIndex) {
    const int32_t rows = static_cast<int32_t>(DM::inst->questDatas.size());
    MakeCurrent(rows - 1, DM::inst->questDatas.back().questCompleteCount);
    ASSERT_TRUE(h.Press("QuestClaimButton"));
    CloseGift();
    EXPECT_EQ(data().questIndex, rows);
    EXPECT_FALSE(Shown(h, "QuestBar"));
    // Nothing more counts, redraws bring nothing back, a claim pays nothing and the index stays.
    DM::inst->AddQuestComplateCount(rows, 1);
    GM::inst->onUpdateQuestDisplay.Invoke();
    quests->GetQuestReward();
    DM::inst->AddQuestIndex();
    EXPECT_FALSE(Shown(h, "QuestBar"));
    EXPECT_EQ(data().questIndex, rows);

    // A record from a longer quest line: its index lies past the rows this table has.
    const int32_t shorter = 40;
    DM::inst->questDatas.resize(static_cast<size_t>(shorter));
    const int32_t gems = data().diamond;
    MakeCurrent(shorter + 5, 1'000);
    EXPECT_FALSE(Shown(h, "QuestBar"));
    DM::inst->AddQuestComplateCount(shorter + 5, 1);
    EXPECT_EQ(data().questComplateCount[shorter + 5], 1'000);
    quests->GetQuestReward();
    h.Advance(2.0);
    EXPECT_EQ(data().diamond, gems);
    EXPECT_EQ(data().questIndex, shorter + 5);
    EXPECT_FALSE(Shown(h, "QuestBar"));
}

}  // namespace
