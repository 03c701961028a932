// The achievement panel through its controls: opening it from the trophy and closing it, a slot per
// record with its texts, claiming one reward at a time by a press and by a held finger, claim-all and
// the one change it saves, the notice mark, and records whose unit is below 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Manager/Singleton/DM.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using nlohmann::ordered_json;
using panels_test::Shown;

// One achievement record as it is put into the save. count is the progress made, rewardedCount the
// threshold up to which rewards are already paid, and unit the distance between thresholds. With
// weighted set, that distance and the reward both grow with the level.
struct RecordSpec {
    int index;
    int32_t count;
    int32_t rewardedCount;
    int32_t unit;
    bool weighted;
};

// The first run's save with the terms accepted and these achievement records.
test::GameHarnessOptions Options(std::initializer_list<RecordSpec> records, const char* locale = "en-US") {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The fixture is Base64 text around JSON. value() throws when the decoding fails, so a damaged
    // fixture stops the test here instead of starting the game on a wrong save.
    ordered_json save = ordered_json::parse(test::Base64::Decode(text.str()).value());
    for (const RecordSpec& r : records) {
        // The whole entry is replaced, not merged, so the four fields written here are all that
        // the record holds. The index must be a position that the fixture's array has.
        save["archievementDatas"][static_cast<size_t>(r.index)] = {{"count", r.count},
                                                                   {"rewardedCount", r.rewardedCount},
                                                                   {"rewardUnit", r.unit},
                                                                   {"hasWeight", r.weighted}};
    }
    test::GameHarnessOptions options;
    options.seed = 5;
    options.locale = locale;
    options.saveJson = save.dump();
    return options;
}

// An ASSERT in a helper ends the helper and not the test that called it, so a panel that fails to
// open shows up as a failure here and the caller still goes on.
void OpenPanel(test::GameHarness& h) {
    h.Advance(3.0);
    // The button is pressed after three seconds of game time, and the panel is looked for one
    // short advance later, so the press has had frames to take effect.
    ASSERT_TRUE(h.Press("ArchievementButton"));
    h.Advance(0.05);
    ASSERT_TRUE(Shown(h, "ArchievementPanel"));
}

ordered_json Saved(test::GameHarness& h) {
    h.Advance(0.05);  // a change is written when its frame ends
    std::optional<ordered_json> save = h.ReadSave();
    // A save that cannot be read becomes an empty object, so reading a number out of it fails in
    // the calling test.
    return save ? *save : ordered_json::object();
}

// The save once every gem link in flight has landed.
ordered_json Landed(test::GameHarness& h) {
    h.Advance(2.0);
    return Saved(h);
}

int Heard(test::GameHarness& h, std::string_view clip) {
    int n = 0;
    for (const auto& record : h.engine().GetAudio().PlayLog()) {
        // Matches part of the clip name and counts over the whole play log. Callers therefore
        // compare two counts, one from before the action and one from after it.
        n += record.clip.find(clip) != std::string::npos ? 1 : 0;
    }
    return n;
}

// A reference into the running game's data, so an assignment through it changes the record
// directly without going through DM's methods. It is valid only while a game is running and the
// array keeps its size.
ArchievementData& Live(int index) {
    return DM::inst->gameData.archievementDatas[static_cast<size_t>(index)];
}

TEST(AchievementPanel, OpensFromTheTrophyWithASlotPerRecordAndClosesByItsControlOrTheBackKey) {
    // 350 of 100 is more than three thresholds with none paid. The slot has to show the real count
    // against the next threshold, without cutting it to 100 or raising the level before a claim.
    test::GameHarness h(Options({{13, 350, 0, 100, false}}));
    OpenPanel(h);
    struct Slot {
        int index;
        const char* name;
        const char* progress;
        const char* gems;
        const char* level;
    };
    const Slot slots[] = {
        {0, "Trees Felled", "0 / 100", "5", "LV. 0"},
        {1, "Golden Trees Felled", "0 / 3", "5", "LV. 0"},
        {3, "Axe Boxes Opened", "0 / 10", "5", "LV. 0"},
        {13, "Super Lightning Chance Training", "350 / 100", "5", "LV. 0"},
        {14, "Axe Mastery Training", "0 / 10", "5", "LV. 0"},
    };
    for (const Slot& s : slots) {
        const std::string n = std::to_string(s.index);
        EXPECT_EQ(h.NodeText("AchievementName" + n), s.name) << s.index;
        EXPECT_EQ(h.NodeText("AchievementProgress" + n), s.progress) << s.index;
        EXPECT_EQ(h.NodeText("AchievementGem" + n), s.gems) << s.index;
        EXPECT_EQ(h.NodeText("AchievementLevel" + n), s.level) << s.index;
    }
    for (int i = 0; i < 15; ++i) {
        EXPECT_NE(h.FindNode("AchievementClaimButton" + std::to_string(i)), nullptr) << i;
    }
    // Indices 0 to 14 have a button and 15 has none, which fixes the number of slots at fifteen.
    EXPECT_EQ(h.FindNode("AchievementClaimButton15"), nullptr);

    ASSERT_TRUE(h.Press("AchievementCloseButton"));
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "ArchievementPanel"));
    ASSERT_TRUE(h.Press("ArchievementButton"));
    h.Advance(0.05);
    EXPECT_TRUE(Shown(h, "ArchievementPanel"));
    h.Back();
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "ArchievementPanel"));
    // The back key must be used up by the panel. If it went further, the quit question would open
    // in the same press.
    EXPECT_FALSE(Shown(h, "QuitPanel"));
    EXPECT_FALSE(h.Press("AchievementClaimAllButton")) << "a closed panel's buttons cannot be pressed";
}

TEST(AchievementPanel, TheTrophyCarriesAMarkWhileSomeRewardIsReady) {
    test::GameHarness h(Options({}));
    h.Advance(3.0);
    EXPECT_FALSE(Shown(h, "AchievementNoticeMark"));
    // Goes through DM, as progress in play would, and stops one short of the threshold of 10. The
    // mark has to stay off at 9 and come on with the one added below.
    DM::inst->AddUpgradeArchivement(3, 9);
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "AchievementNoticeMark")) << "9 of 10 boxes";
    DM::inst->AddUpgradeArchivement(3, 1);
    h.Advance(0.05);
    EXPECT_TRUE(Shown(h, "AchievementNoticeMark"));
    OpenPanel(h);
    ASSERT_TRUE(h.Press("AchievementClaimButton3"));
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "AchievementNoticeMark")) << "the one reward is claimed";
}

TEST(AchievementPanel, RewardsClaimedOneAtATimePayMoreWithEachWeightLevel) {
    test::GameHarness h(Options({{0, 0, 0, 10, true}, {13, 350, 0, 100, false}}));
    OpenPanel(h);
    int32_t gems = Saved(h)["diamond"].get<int32_t>();
    int32_t earned = 0;
    // Weighted, unit 10: ready at 10, 20, 40, 70 and 110, paying 5 to 9; one count short pays nothing.
    struct Step {
        int32_t readyAt;
        int32_t pays;
    };
    // The next threshold is the paid count plus unit * level, with level 0 counted as 1: 10, then
    // 10 + 10 = 20, 20 + 20 = 40, 40 + 30 = 70 and 70 + 40 = 110. The reward is 5 plus the level,
    // so it runs from 5 to 9.
    const Step steps[] = {{10, 5}, {20, 6}, {40, 7}, {70, 8}, {110, 9}};
    for (const Step& s : steps) {
        Live(0).count = s.readyAt - 1;
        // The press itself succeeds one count short of the threshold, because the button can still
        // be pressed. What must not change is the number of gems.
        ASSERT_TRUE(h.Press("AchievementClaimButton0"));
        // Landed waits two seconds first, so a gem paid by mistake would have arrived and been
        // saved by the time of this comparison.
        EXPECT_EQ(Landed(h)["diamond"], gems) << s.readyAt;
        Live(0).count = s.readyAt;
        EXPECT_EQ(h.NodeText("AchievementGem0"), std::to_string(s.pays)) << s.readyAt;
        ASSERT_TRUE(h.Press("AchievementClaimButton0"));
        const ordered_json save = Landed(h);
        gems += s.pays;
        earned += s.pays;
        EXPECT_EQ(save["diamond"], gems) << s.readyAt;
        EXPECT_EQ(save["earnedByArchievement"], earned) << s.readyAt;
        // The paid count moves to the threshold just claimed. It is the start of the next
        // distance, so the steps of this loop have to run in this order.
        EXPECT_EQ(save["archievementDatas"][0]["rewardedCount"], s.readyAt) << s.readyAt;
    }
    EXPECT_EQ(h.NodeText("AchievementLevel0"), "LV. 5");

    // Unweighted, unit 100, at 350: three rewards of 5, then 400 is next.
    for (int press = 0; press < 4; ++press) {
        // The first three presses pay 100, 200 and 300. The fourth finds 400 out of reach at a
        // count of 350 and must pay nothing.
        ASSERT_TRUE(h.Press("AchievementClaimButton13"));
    }
    const ordered_json save = Landed(h);
    EXPECT_EQ(save["diamond"], gems + 15);
    EXPECT_EQ(save["archievementDatas"][13]["rewardedCount"], 300);
    EXPECT_EQ(h.NodeText("AchievementProgress13"), "350 / 400");
    EXPECT_EQ(h.NodeText("AchievementGem13"), "5");
}

TEST(AchievementPanel, AHeldFingerClaimsTenTimesASecondUntilNoneIsReady) {
    // Paid to 110 (level 5); at 290 the thresholds 160, 220 and 290 are ready, paying 10, 11 and 12.
    test::GameHarness h(Options({{0, 290, 110, 10, true}}));
    OpenPanel(h);
    const int32_t gems = Saved(h)["diamond"].get<int32_t>();
    const engine::Node* button = h.FindNode("AchievementClaimButton0");
    ASSERT_NE(button, nullptr);
    const engine::ScreenRect r = engine::RectTransform::Of(*button)->ScreenRectangle();
    // The touch goes to the centre of the button in screen units, taken after the panel is open so
    // that the rectangle is the one on screen.
    const engine::Vec2 at{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // The same id goes with all the phases, so that they are read as one finger that stays down
    // and not as separate taps.
    constexpr std::int64_t kFinger = 4343;
    const auto touch = [&](engine::TouchPhase phase) {
        // The position and phase are captured by value, as the function runs later, in the frame
        // that Step plays. Without the Step no touch would arrive.
        h.engine().InjectNextFrame([at, phase](engine::Input& in) { in.InjectTouch(kFinger, at, phase); });
        h.Step();
    };
    const auto heldFor = [&](double seconds) {
        const double end = h.engine().Clock().Time() + seconds;
        // Time is taken from the engine's clock, with a Stationary touch in each frame to keep the
        // finger down. The small margin keeps rounding in the clock from adding one more frame.
        while (h.engine().Clock().Time() + 1e-6 < end) {
            touch(engine::TouchPhase::Stationary);
        }
    };
    const int before = Heard(h, "gemSound");
    touch(engine::TouchPhase::Began);
    EXPECT_EQ(Heard(h, "gemSound") - before, 1) << "the first claim comes at once";
    // Between one and two repeat intervals of a tenth of a second, so exactly one more claim fits.
    heldFor(0.15);
    EXPECT_EQ(Heard(h, "gemSound") - before, 2) << "the second a tenth of a second later";
    // Long enough for about ten more claims, while only the threshold 290 is left. The total of
    // three shows that the repeats stop once nothing is ready.
    heldFor(1.0);
    touch(engine::TouchPhase::Ended);
    EXPECT_EQ(Heard(h, "gemSound") - before, 3);
    const ordered_json save = Landed(h);
    // At level 5 the distances are 50, 60 and 70, so 110 leads to 160, 220 and 290. Claims made
    // one by one are each paid at their own level: 10, 11 and 12.
    EXPECT_EQ(save["diamond"], gems + 10 + 11 + 12);
    EXPECT_EQ(save["archievementDatas"][0]["rewardedCount"], 290);
}

TEST(AchievementPanel, ClaimAllPaysEveryReadyRewardAtTheAmountShownAndSavesItAtOnce) {
    // Weighted 10 at 45: three rewards at the 5 shown (not 5 + 6 + 7), 40 paid; weighted 3 at 7: two
    // rewards; unweighted 100 at 350: three.
    test::GameHarness h(Options({{0, 45, 0, 10, true}, {1, 7, 0, 3, true}, {13, 350, 0, 100, false}}));
    OpenPanel(h);
    const ordered_json before = Saved(h);
    const int32_t gems = before["diamond"].get<int32_t>();
    // Taken before the press, so the two checks below can tell the silent success from the failed
    // second press.
    const int errors = Heard(h, "errorSound");
    ASSERT_TRUE(h.Press("AchievementClaimAllButton"));
    // Saved before a single gem link has landed: the links only show the gems on their way.
    ordered_json save = Saved(h);
    // Row 0 pays 3 * 5 for 10, 20 and 40, row 1 pays 2 * 5 for 3 and 6, and row 13 pays 3 * 5 for
    // 100, 200 and 300, which makes 40.
    EXPECT_EQ(save["diamond"], gems + 15 + 10 + 15);
    EXPECT_EQ(save["earnedByArchievement"], 40);
    EXPECT_EQ(save["archievementDatas"][0]["rewardedCount"], 40);
    EXPECT_EQ(save["archievementDatas"][1]["rewardedCount"], 6);
    EXPECT_EQ(save["archievementDatas"][13]["rewardedCount"], 300);
    save = Landed(h);
    EXPECT_EQ(save["diamond"], gems + 40) << "the landed links add nothing more";
    // Three rewards bring row 0 to level 3. The next threshold is 40 + 3 * 10 = 70 and its reward
    // 5 + 3 = 8, so the levels rise even though the amount paid stayed at the first.
    EXPECT_EQ(h.NodeText("AchievementProgress0"), "45 / 70");
    EXPECT_EQ(h.NodeText("AchievementGem0"), "8");
    EXPECT_EQ(Heard(h, "errorSound"), errors);

    // Nothing ready: the error sound, and nothing changes.
    ASSERT_TRUE(h.Press("AchievementClaimAllButton"));
    const ordered_json after = Landed(h);
    EXPECT_EQ(Heard(h, "errorSound"), errors + 1);
    EXPECT_EQ(after["diamond"], save["diamond"]);
    // The whole array is compared, so a change to a record that this test does not name would be
    // noticed too.
    EXPECT_EQ(after["archievementDatas"], save["archievementDatas"]);
    EXPECT_EQ(after["earnedByArchievement"], save["earnedByArchievement"]);
}

TEST(AchievementPanel, AUnitBelowOneBecomesTheRowsUnitOnEveryPathOfThePanel) {
    // The table's units: row 11 pays every 10 (weighted), row 12 every 10 (weighted), row 13 every 3.
    test::GameHarness h(Options({{11, 0, 0, 10, true}, {12, 25, 0, 10, true}, {13, 7, 0, 3, false}}));
    h.Advance(3.0);
    // Set in the running game after the start, so it is the panel and not the loading of the save
    // that meets the unit of 0.
    Live(11).rewardUnit = 0;
    OpenPanel(h);  // drawn
    EXPECT_EQ(h.NodeText("AchievementProgress11"), "0 / 10");
    const int32_t gems = Saved(h)["diamond"].get<int32_t>();
    // These two are changed after the panel is drawn, so claiming meets the bad units first. Row
    // 13 goes through the single claim and row 12 through claim-all, with a zero and a negative
    // unit between them.
    Live(12).rewardUnit = 0;
    Live(13).rewardUnit = -4;
    ASSERT_TRUE(h.Press("AchievementClaimButton13"));   // one claim: 3 of 7 paid
    ASSERT_TRUE(h.Press("AchievementClaimButton13"));   // and the second: 6 of 7
    ASSERT_TRUE(h.Press("AchievementClaimButton13"));   // nothing more is ready
    ASSERT_TRUE(h.Press("AchievementClaimAllButton"));  // row 12: 10 and 20 of 25
    const ordered_json save = Landed(h);
    struct Row {
        int index;
        int32_t unit;
        int32_t paid;
    };
    for (const Row& r : {Row{11, 10, 0}, Row{12, 10, 20}, Row{13, 3, 6}}) {
        // The corrected unit has to reach the save as well, and not just the text on the panel.
        EXPECT_EQ(save["archievementDatas"][r.index]["rewardUnit"], r.unit) << r.index;
        EXPECT_EQ(save["archievementDatas"][r.index]["rewardedCount"], r.paid) << r.index;
    }
    // Two single claims on row 13 at 5 each, and two rewards on row 12 at the 5 shown before the
    // claim.
    EXPECT_EQ(save["diamond"], gems + 10 + 10);
    EXPECT_EQ(h.NodeText("AchievementProgress13"), "7 / 9");
}

}  // namespace
