// The axe panel through its controls: merge-all, the held merge button, equipping, the looks, the slots'
// figures, and closing.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/AxeTuning.h"
#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "SaveSystem/SaveSystem.h"
#include "UI/AxeSlot.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using panels_test::Shown;

// Runs the axe panel in a booted game and checks what its controls do to the data, the save and
// the screen. A test usually builds a save from a fixture, hands it to Boot, calls Open and then
// presses controls by node name. Results are read from the live record in DM, from the written
// save and from the texts and active flags of nodes. Boot has to come before Open, since the
// fixture's harness is shared by the helpers. The two figure tests at the end call static
// functions and need no game.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The terms-accepted record with these axe counts (grade: count), the rest as it is.
std::string RecordWith(const std::vector<std::pair<int, int32_t>>& axes, bool artifact8 = false) {
    // The fixture is Base64 around JSON. Starting from a full record keeps the other fields valid,
    // and zeroing the counts first means a grade not listed in axes is not held.
    auto record = nlohmann::ordered_json::parse(*test::Base64::Decode(Fixture("terms-accepted.sav")));
    for (auto& count : record["axeCounts"]) {
        count = 0;
    }
    for (const auto& [grade, count] : axes) {
        record["axeCounts"][static_cast<std::size_t>(grade)] = count;
    }
    // Written in both cases, so the fixture's own value cannot decide the merge size: 5 axes
    // without this artifact, 3 with it.
    record["artifactCount"][8] = artifact8 ? 1 : 0;
    return record.dump();
}

test::GameHarnessOptions FromRecord(const std::string& json, const char* locale = "en-US") {
    test::GameHarnessOptions options;
    options.saveJson = json;
    options.locale = locale;
    return options;
}

class AxePanel : public ::testing::Test {
protected:
    void Boot(test::GameHarnessOptions options) {
        h = std::make_unique<test::GameHarness>(std::move(options));
        // A fatal assertion in a helper ends only the helper; the calling test goes on to its next
        // line.
        ASSERT_TRUE(h->Started());
        h->Advance(3.5);  // the loading bar
    }
    void Open() {
        // This button is a toggle, so the panel must be closed when Open is called; on an open
        // panel the press would close it and the check below would fail.
        ASSERT_TRUE(h->Press("BottomButton2"));
        h->Advance(0.05);
        ASSERT_TRUE(Shown(*h, "AxePanel"));
    }
    // Reads the counts from the written save, not from memory. With no save it returns an empty
    // list, so callers check the size or use at().
    std::vector<int32_t> SavedAxes() {
        auto save = h->ReadSave();
        if (!save) {
            return {};
        }
        return (*save)["axeCounts"].get<std::vector<int32_t>>();
    }
    std::string SlotText(int grade, const char* part) {
        engine::Node* slot = h->FindNode("AxeSlot" + std::to_string(grade));
        engine::Node* n = slot != nullptr ? slot->FindDescendant(part) : nullptr;
        auto* t = n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
        return t != nullptr ? t->text : std::string("<none>");
    }
    // Where a control's centre is, as fractions of the screen (for holding a finger on it).
    std::pair<float, float> Centre(const char* name) {
        engine::Node* n = h->FindNode(name);
        auto* rect = n != nullptr ? n->GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) {
            // The ASSERT macros need a void function, so the failure is recorded here and the
            // screen's middle is returned to let the test go on.
            ADD_FAILURE() << name << " has no rect";
            return {0.5f, 0.5f};
        }
        const auto r = rect->ScreenRectangle();
        // The division assumes a 540 by 960 screen. A rect at x 100 with width 80 has its centre
        // at 140, which gives about 0.26.
        return {(r.x + r.w * 0.5f) / 540.0f, (r.y + r.h * 0.5f) / 960.0f};
    }
    std::unique_ptr<test::GameHarness> h;
};

TEST_F(AxePanel, MergeAllFromElevenAxesLeavesOneAndTwoInOneWrite) {
    test::GameHarnessOptions options;
    options.saveFile = Fixture("eleven-axes.sav");
    Boot(options);
    // The bar's axe button tells that something can merge; opening the panel answers it.
    EXPECT_TRUE(Shown(*h, "AxeNoticeMark"));
    Open();
    EXPECT_FALSE(Shown(*h, "AxeNoticeMark"));
    const auto writesBefore = SaveSystem::SavesWritten();
    ASSERT_TRUE(h->Press("AxeMergeAllButton"));
    // Eleven axes make two merges of 5, yet the whole press may cost one write, and no delayed one
    // may be left pending.
    EXPECT_EQ(SaveSystem::SavesWritten() - writesBefore, 1u);
    EXPECT_FALSE(SaveSystem::IsSavePending());
    const std::vector<int32_t> axes = SavedAxes();
    ASSERT_GE(axes.size(), 2u);
    EXPECT_EQ(axes[0], 1);
    EXPECT_EQ(axes[1], 2);
    // The list shows what the record holds.
    EXPECT_EQ(SlotText(0, "AxeCountText"), "1");
    EXPECT_EQ(SlotText(1, "AxeCountText"), "2");
    EXPECT_FALSE(Shown(*h, "AxeMergeButton0"));
}

TEST_F(AxePanel, MergeAllWithNothingToMergeChangesAndWritesNothing) {
    // Five is the largest stack that cannot merge: a merge takes 5 and must leave at least one axe
    // behind.
    Boot(FromRecord(RecordWith({{0, 5}, {1, 5}})));
    Open();
    h->Advance(0.2);
    // Counted after the panel has opened and settled, so the comparison covers the press alone.
    const auto writesBefore = SaveSystem::SavesWritten();
    ASSERT_TRUE(h->Press("AxeMergeAllButton"));
    EXPECT_EQ(SaveSystem::SavesWritten(), writesBefore);
    EXPECT_EQ(DM::inst->gameData.axeCounts[0], 5);
    EXPECT_EQ(DM::inst->gameData.axeCounts[1], 5);
}

TEST_F(AxePanel, HoldingTheMergeButtonRepeatsEveryTenthOfASecondUntilItCannot) {
    struct Case {
        double seconds;
        int32_t merges;
    };
    // 31 axes of grade 0 hold six merges of 5.
    for (const Case c : {Case{0.05, 1}, Case{0.15, 2}, Case{0.35, 4}, Case{2.0, 6}}) {
        SCOPED_TRACE(c.seconds);
        Boot(FromRecord(RecordWith({{0, 31}})));
        Open();
        // Read after Open, because the position comes from the button's laid-out rectangle.
        const auto [x, y] = Centre("AxeMergeButton0");
        h->Hold(x, y, c.seconds);
        // Time passes after the release too, so a repeat that failed to stop would show in the
        // counts.
        h->Advance(0.5);
        EXPECT_EQ(DM::inst->gameData.axeCounts[0], 31 - 5 * c.merges);
        EXPECT_EQ(DM::inst->gameData.axeCounts[1], c.merges);
        EXPECT_EQ(SavedAxes().at(1), c.merges);
    }
}

TEST_F(AxePanel, ATapMergesOnceAndTheButtonGoesWhenOnlyOneMergeWasLeft) {
    struct Case {
        std::string name;
        bool artifact8;
        int32_t held;
        int32_t left;
        bool buttonStays;
    };
    // The button stays only while more axes are left than one merge takes: 12 becomes 7 and can
    // merge again, 6 becomes 1 and cannot. With the artifact 4 is enough, as 3 go and 1 stays.
    const std::vector<Case> cases = {
        {"6 of 5: one merge, one stays", false, 6, 1, false},
        {"5 of 5: no merge button at all", false, 5, 5, false},
        {"4 with merges of 3", true, 4, 1, false},
        {"12 of 5", false, 12, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(FromRecord(RecordWith({{3, c.held}}, c.artifact8)));
        Open();
        const bool pressed = h->Press("AxeMergeButton3");
        // Held and left differ just where a merge is possible, so the press must succeed in those
        // cases and fail for the stack of 5.
        EXPECT_EQ(pressed, c.held != c.left);
        // Longer than the repeat interval: a tap taken for a hold would bring 12 down to 2 instead
        // of 7.
        h->Advance(0.3);
        EXPECT_EQ(DM::inst->gameData.axeCounts[3], c.left);
        EXPECT_EQ(Shown(*h, "AxeMergeButton3"), c.buttonStays);
    }
}

TEST_F(AxePanel, TheLastGradeNeverShowsAMergeButton) {
    // Forty axes would be plenty for a merge at a lower grade, but there is no grade above 89 to
    // merge into, so the notice mark stays off as well.
    Boot(FromRecord(RecordWith({{89, 40}})));
    Open();
    EXPECT_TRUE(Shown(*h, "AxeSlot89"));
    EXPECT_FALSE(Shown(*h, "AxeMergeButton89"));
    EXPECT_FALSE(Shown(*h, "AxeNoticeMark"));
}

TEST_F(AxePanel, SlotsShowTheirDamageLabelAndDescription) {
    struct Case {
        int grade;
        int32_t held;
        std::string damage;
        std::string label;
        std::string desc;
    };
    // Labels run like spreadsheet columns: 25 is z, 26 is aa, and 75 is bx, because 75 / 26 is 2
    // (b) with 23 left over (x). Lightning starts at 1.0 and gains 0.1 a grade up to 6.0.
    const std::vector<Case> cases = {
        {0, 3, "+3", "a", "Damage +3%\nLightning chance 1.0%"},
        {5, 1, "+151", "f", "Damage +18%\nLightning chance 1.5%"},
        {25, 1, "+4,961", "z", "Damage +78%\nLightning chance 3.5%"},
        {26, 1, "+5,281", "aa", "Damage +81%\nLightning chance 3.6%"},
        {75, 1, "+996,661", "bx", "Damage +710%\nLightning chance 6.0%"},
    };
    std::vector<std::pair<int, int32_t>> held;
    for (const Case& c : cases) {
        held.emplace_back(c.grade, c.held);
    }
    Boot(FromRecord(RecordWith(held)));
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(SlotText(c.grade, "AxeDamageText"), c.damage);
        EXPECT_EQ(SlotText(c.grade, "AxeGradeText"), c.label);
        EXPECT_EQ(SlotText(c.grade, "AxeDescText"), c.desc);
    }
    EXPECT_FALSE(Shown(*h, "AxeSlot1"));  // none held
}

TEST_F(AxePanel, EquippingSavesTheGradeAndMarksOnlyThatSlot) {
    Boot(FromRecord(RecordWith({{0, 1}, {2, 1}})));
    Open();
    EXPECT_EQ(SlotText(0, "AxeEquipText"), "In Use");
    EXPECT_FALSE(h->Press("AxeEquipButton0"));  // already in use
    ASSERT_TRUE(h->Press("AxeEquipButton2"));
    h->Advance(0.1);
    // The equipped axe is saved as the plain grade, unlike the look, which is saved as grade plus
    // one.
    EXPECT_EQ((*h->ReadSave())["selectedAxeNumber"], 2);
    EXPECT_EQ(SlotText(2, "AxeEquipText"), "In Use");
    EXPECT_EQ(SlotText(0, "AxeEquipText"), "Use");
    EXPECT_TRUE(Shown(*h, "AxeSlot2") &&
                h->FindNode("AxeSlot2")->FindDescendant("AxeEquipCheck")->ActiveSelf());
    EXPECT_FALSE(h->FindNode("AxeSlot0")->FindDescendant("AxeEquipCheck")->ActiveSelf());
}

TEST_F(AxePanel, ALookShowsAnotherGradeAndResetGoesBackToTheEquippedOne) {
    Boot(FromRecord(RecordWith({{0, 1}, {4, 2}})));
    Open();
    ASSERT_TRUE(h->Press("AxeSkinButton"));
    EXPECT_TRUE(Shown(*h, "AxeSkinPanel"));
    EXPECT_TRUE(Shown(*h, "AxeLookButton4"));
    EXPECT_FALSE(Shown(*h, "AxeLookButton3"));  // no axe of grade 3 held
    // Looks the node up at each call, so it gives the sprite shown at that moment.
    auto icon = [this] { return h->FindNode("AxeSkinCurrentIcon")->GetComponent<engine::UiImage>()->sprite; };
    const auto& rows = DM::inst->axeDatas;
    EXPECT_EQ(icon(), rows[0].axeIcon);
    ASSERT_TRUE(h->Press("AxeLookButton4"));
    h->Advance(0.1);
    // Grade 4 is saved as 5 because 0 is kept for "no look chosen", the value the reset writes
    // below.
    EXPECT_EQ((*h->ReadSave())["selectedAxeSkinNumber"], 5);
    EXPECT_EQ(icon(), rows[4].axeIcon);
    EXPECT_TRUE(h->FindNode("AxeLookButton4")->FindDescendant("AxeLookFrame")->ActiveSelf());
    ASSERT_TRUE(h->Press("AxeSkinResetButton"));
    h->Advance(0.1);
    EXPECT_EQ((*h->ReadSave())["selectedAxeSkinNumber"], 0);
    EXPECT_EQ(icon(), rows[0].axeIcon);
    ASSERT_TRUE(h->Press("AxeSkinCloseButton"));
    EXPECT_FALSE(Shown(*h, "AxeSkinPanel"));
}

TEST_F(AxePanel, ItsCloseControlAndTheBackKeyHideIt) {
    Boot(FromRecord(RecordWith({{0, 1}})));
    Open();
    ASSERT_TRUE(h->Press("AxeCloseButton"));
    h->Advance(0.05);
    EXPECT_FALSE(Shown(*h, "AxePanel"));
    EXPECT_FALSE(h->Press("AxeMergeAllButton"));
    Open();  // one press of the bar's button opens it again
    h->Back();
    h->Advance(0.05);
    EXPECT_FALSE(Shown(*h, "AxePanel"));
    // The back key is used up by closing the panel and must not also bring up the quit question.
    EXPECT_FALSE(Shown(*h, "QuitPanel"));
}

TEST_F(AxePanel, TheNoticeMarkAnswersGiftsOfNewGradesAndMergeableStacks) {
    struct Case {
        std::string name;
        int32_t held;
        bool newGrade;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"nothing new, nothing to merge", 5, false, false},
        {"a new grade arrived", 5, true, true},
        {"a stack can merge", 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five axes and no new grade start each case with the mark off, so a mark seen later comes
        // from the change made below.
        Boot(FromRecord(RecordWith({{0, 5}})));
        ASSERT_FALSE(Shown(*h, "AxeNoticeMark"));
        GM::inst->newAxe = c.newGrade;
        DM::inst->gameData.axeCounts[0] = c.held;
        // The fields above are set directly, which tells nobody; the event makes the mark look at
        // them again.
        GM::inst->onUpdateMergeNoticeDisplay.Invoke();
        h->Step();
        EXPECT_EQ(Shown(*h, "AxeNoticeMark"), c.shown);
        EXPECT_FALSE(GM::inst->newAxe);  // told once
    }
}

TEST_F(AxePanel, FindingTheMergeArtifactLetsFourAxesMerge) {
    Boot(FromRecord(RecordWith({{2, 4}})));
    Open();
    EXPECT_FALSE(Shown(*h, "AxeMergeButton2"));
    // Added while the panel is open; closing and reopening it has the slots drawn with the smaller
    // merge size. Four axes then give one of grade 3 and leave one.
    DM::inst->AddArtifact(8);
    ASSERT_TRUE(h->Press("BottomButton2"));  // closes
    Open();
    ASSERT_TRUE(Shown(*h, "AxeMergeButton2"));
    ASSERT_TRUE(h->Press("AxeMergeButton2"));
    EXPECT_EQ(DM::inst->gameData.axeCounts[2], 1);
    EXPECT_EQ(DM::inst->gameData.axeCounts[3], 1);
}

TEST_F(AxePanel, TopAndBottomScrollALongListToItsEnds) {
    std::vector<std::pair<int, int32_t>> held;
    // Every third grade gives 30 held slots, enough for the list to be longer than its view.
    // Position 1 is the top and 0 the bottom.
    for (int grade = 0; grade < 90; grade += 3) {
        held.emplace_back(grade, 1);
    }
    Boot(FromRecord(RecordWith(held)));
    Open();
    auto* list = h->FindNode("AxeScroll")->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);
    ASSERT_TRUE(h->Press("AxeBottomButton"));
    // One frame is all the list gets, so the button has to jump to the end, not glide there.
    h->Step();
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    ASSERT_TRUE(h->Press("AxeTopButton"));
    h->Step();
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST(AxeFigures, DamagePercentLightningAndFrames) {
    struct Case {
        int32_t grade;
        int32_t percent;
        float lightning;
        int frame;
    };
    // Percent is 3 for each grade counted from one, up to 210 at grade 69, and leaves that line at
    // 70. The frame is the grade divided by ten, 8 at grade 89, and falls back to 0 from 90 on.
    const std::vector<Case> cases = {
        {0, 3, 1.0f, 0},     {9, 30, 1.9f, 0},    {10, 33, 2.0f, 1},
        {50, 153, 6.0f, 5},  {69, 210, 6.0f, 6},  {70, 217, 6.0f, 7},
        {89, 8780, 6.0f, 8}, {90, 2282, 6.0f, 0}, {103, 3608, 6.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(AxeSlot::DamagePercent(c.grade), c.percent);
        EXPECT_FLOAT_EQ(AxeSlot::LightningLimit(c.grade), c.lightning);
        EXPECT_EQ(AxeTuning::FrameNumber(c.grade), c.frame);
    }
}

TEST(AxeFigures, BaseDamageByGradeAndCount) {
    struct Case {
        int32_t grade;
        int32_t held;
        int32_t damage;
    };
    // Further axes of a grade add a fixed step: three of grade 5 give 151 + 2 * 6 = 163. The last
    // row would pass the 32-bit range and must stop at its maximum instead of wrapping round.
    const std::vector<Case> cases = {
        {0, 1, 1},
        {0, 250, 250},
        {5, 1, 151},
        {5, 3, 163},
        {25, 1, 4961},
        {75, 1, 996661},
        {75, 2, 996661 + 412 * 35},
        {85, 1, 124'720'951},
        {89, 100'000'000, 2'147'483'647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grade) + " x" + std::to_string(c.held));
        EXPECT_EQ(AxeSlot::BaseAxeDamage(c.grade, c.held, 10), c.damage);
    }
}

}  // namespace
