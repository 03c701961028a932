// The artifact collection through its controls: opened from the status sheet, found artifacts bright with
// their counts and missing ones faded, the chosen one's name and description in the held or missing
// colour, the notice a found artifact lights, the ways it closes; and a second copy of a held artifact
// changing nothing that artifact does.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Manager/SpawnManager.h"
#include "Object/DarkGem.h"
#include "Object/Player.h"
#include "UI/ArtifactPanelUI.h"
#include "UI/AxePanelUI.h"
#include "UI/GiftPanelUI.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using nlohmann::ordered_json;
using panels_test::Shown;

test::GameHarnessOptions Options(const std::function<void(ordered_json&)>& edit) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/terms-accepted.sav", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ordered_json save = ordered_json::parse(test::Base64::Decode(text.str()).value());
    // The edit runs on the decoded save before it is written back to text, so a test changes just
    // the fields it cares about and keeps the rest of the fixture.
    edit(save);
    test::GameHarnessOptions options;
    options.seed = 9;
    options.saveJson = save.dump();
    return options;
}

void OpenCollection(test::GameHarness& h) {
    // The artifact button is reached through the status sheet, so the sheet has to open first. It
    // stays open under the collection, which the closing test relies on.
    ASSERT_TRUE(h.Press("BottomButton0"));
    h.Advance(0.05);
    ASSERT_TRUE(h.Press("ArtifactButton"));
    h.Advance(0.05);
    ASSERT_TRUE(Shown(h, "ArtifactPanel"));
}

float SlotAlpha(test::GameHarness& h, int i) {
    const engine::Node* n = h.FindNode("ArtifactSlot" + std::to_string(i));
    const auto* group = n != nullptr ? n->GetComponent<engine::CanvasGroup>() : nullptr;
    // A missing node or group gives -1, which no expected alpha equals, so the comparison fails
    // with a value that is easy to recognise.
    return group != nullptr ? group->alpha : -1.0f;
}

engine::Color DescriptionColor(test::GameHarness& h) {
    const engine::Node* n = h.FindNode("ArtifactDescText");
    const auto* t = n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
    // A missing text gives a default colour instead of a crash. The caller then compares it with
    // one of the panel's own colours.
    return t != nullptr ? t->color : engine::Color{};
}

TEST(ArtifactPanel, ShowsWhatIsHeldAndTheChosenOnesTextsInItsColour) {
    test::GameHarness h(
        Options([](ordered_json& s) { s["artifactCount"] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}; }));
    h.Advance(3.0);
    OpenCollection(h);
    // The colours are read from the panel below, so a change of palette does not break the test.
    const ArtifactPanelUI& panel = *GM::inst->artifactPanelUI;
    struct SlotCase {
        int slot;
        float alpha;
        bool badge;
        const char* count;
    };
    // Slots 1 and 11 are held with 2 and 1 copies, so a single copy also shows its count. The two
    // bytes before the number are the multiplication sign in UTF-8. The literal is split there
    // because a digit written straight after a hex escape would be taken as part of it.
    for (const SlotCase& c : {SlotCase{0, 0.3f, false, ""},
                              SlotCase{1, 1.0f, true,
                                       "\xC3\x97"
                                       "2"},
                              SlotCase{5, 0.3f, false, ""},
                              SlotCase{11, 1.0f, true,
                                       "\xC3\x97"
                                       "1"}}) {
        SCOPED_TRACE(c.slot);
        const std::string n = std::to_string(c.slot);
        EXPECT_FLOAT_EQ(SlotAlpha(h, c.slot), c.alpha);
        EXPECT_EQ(Shown(h, "ArtifactCount" + n), c.badge);
        // The fallback text differs from the expected ones, so a missing node fails here and is
        // not mistaken for an empty count.
        EXPECT_EQ(h.NodeText("ArtifactCountText" + n).value_or("?"), c.count);
        EXPECT_EQ(h.NodeText("ArtifactLabel" + n).value_or("?").empty(), false);
    }

    struct ChoiceCase {
        const char* button;
        const char* name;
        const char* description;
        bool held;
    };
    // The first entry presses nothing and so checks the choice made when the panel opens, which is
    // slot 0. Two of the four are held and two are missing, so both colours are seen.
    const std::vector<ChoiceCase> choices{
        {nullptr, "Twin Blade", "Double power swings hit 4 times as hard instead of 2", false},
        {"ArtifactSlotButton1", "Giant's Bracelet", "Triples your swing power", true},
        {"ArtifactSlotButton7", "Golden Key", "Super axe boxes reach 5 grades higher, up to grade cb", false},
        {"ArtifactSlotButton11", "Merchant's Scales", "Upgrades cost 20% less", true},
    };
    for (const ChoiceCase& c : choices) {
        SCOPED_TRACE(c.name);
        if (c.button != nullptr) {
            ASSERT_TRUE(h.Press(c.button));
            h.Advance(0.3);
        }
        EXPECT_EQ(h.NodeText("ArtifactNameText").value_or("?"), c.name);
        EXPECT_EQ(h.NodeText("ArtifactDescText").value_or("?"), c.description);
        EXPECT_EQ(DescriptionColor(h), c.held ? panel.enableColor : panel.disableColor);
        int frames = 0;
        for (int i = 0; i < ArtifactPanelUI::kArtifactCount; ++i) {
            frames += Shown(h, "ArtifactFrame" + std::to_string(i)) ? 1 : 0;
        }
        // The frames are counted over all slots, because checking the chosen one alone would miss
        // a frame left behind on the previous choice.
        EXPECT_EQ(frames, 1) << "one selection frame";
    }
    // If the two colours were equal, the colour checks in the loop would pass whichever one the
    // panel used.
    EXPECT_NE(panel.enableColor, panel.disableColor);
}

TEST(ArtifactPanel, ClosesBeforeTheSheetUnderItAndOpensAgainOnTheSameChoice) {
    test::GameHarness h(Options([](ordered_json&) {}));
    h.Advance(3.0);
    OpenCollection(h);
    // Slot 4 is not the default choice, so finding its name again after the panel is reopened
    // shows that the choice was kept and not reset.
    ASSERT_TRUE(h.Press("ArtifactSlotButton4"));
    h.Advance(0.05);

    h.Back();
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "ArtifactPanel"));
    EXPECT_TRUE(Shown(h, "StatusPanel")) << "the back key takes the top panel only";

    ASSERT_TRUE(h.Press("ArtifactButton"));
    h.Advance(0.05);
    EXPECT_TRUE(Shown(h, "ArtifactPanel"));
    // Nothing was chosen since the panel reopened, so this name can come only from the choice made
    // before it closed.
    EXPECT_EQ(h.NodeText("ArtifactNameText").value_or("?"), "Lucky Coin");
    ASSERT_TRUE(h.Press("ArtifactCloseButton"));
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "ArtifactPanel"));
    EXPECT_TRUE(Shown(h, "StatusPanel"));

    h.Back();
    h.Advance(0.05);
    EXPECT_FALSE(Shown(h, "StatusPanel"));
    // The last back press closes the sheet and must stop there, without opening the quit question
    // as well.
    EXPECT_FALSE(Shown(h, "QuitPanel"));
}

TEST(ArtifactPanel, AFoundArtifactLightsTheNoticeUntilTheCollectionIsOpened) {
    test::GameHarness h(Options([](ordered_json&) {}));
    h.Advance(3.0);
    const ArtifactPanelUI& panel = *GM::inst->artifactPanelUI;
    EXPECT_FALSE(panel.NoticeShown());
    // Which artifact comes is not fixed by the test. It waits five seconds for it to land and then
    // adds up the first four counts, so any one of them will do.
    GM::inst->spawnManager->SpawnArtifact();
    h.Advance(5.0);
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        found += DM::inst->gameData.artifactCount[static_cast<std::size_t>(i)];
    }
    // This has to hold before the notice is judged: with nothing landed, an unlit notice would be
    // correct.
    ASSERT_EQ(found, 1) << "one of the first four landed";
    EXPECT_TRUE(panel.NoticeShown());
    ASSERT_TRUE(h.Press("BottomButton0"));
    h.Advance(0.05);
    // Opening the sheet is only half the way, so the notice must outlast it and go out when the
    // collection itself opens.
    EXPECT_TRUE(panel.NoticeShown()) << "the sheet's artifact button still calls";
    ASSERT_TRUE(h.Press("ArtifactButton"));
    h.Advance(0.05);
    EXPECT_FALSE(panel.NoticeShown());
}

// Everything an artifact changes, as the parts that read the artifacts hold it.
struct Effects {
    int32_t doublePowerSwingFactor = 0;
    int32_t pointPerPowerFactor = 0;
    float juicePowerFactor = 0.0f;
    float maxCriticalChance = 0.0f;
    bool goldenStone = false;
    bool appleGem = false;
    bool goldenLock = false;
    bool goldenKey = false;
    bool mergeRecipe = false;
    int32_t mergeSize = 0;
    int32_t infinityDarkGem = 0;
    std::string powerValue;
    std::string powerPrice;
    std::string criticalLine;
    std::string powerLine;

    // The default comparison goes through all the members, so a field added here takes part in the
    // final check without further work. Read has to fill it, and the middle part of the test
    // should show that it moves.
    bool operator==(const Effects&) const = default;
};

// Takes one reading of the effects, partly from the game's objects and partly from the texts on
// screen. It presses the same three buttons in the same order at each call, so the readings are
// taken under the same conditions. Call it with no panel open.
Effects Read(test::GameHarness& h) {
    Effects e;
    const PlayerStats& s = GM::inst->p->stats;
    e.doublePowerSwingFactor = s.artifactDoublePowerSwingFactor;
    e.pointPerPowerFactor = s.artifactPointPerPowerFactor;
    e.juicePowerFactor = s.artifactJuicePowerFactor;
    e.maxCriticalChance = s.artifactMaxCtirialChance;
    e.goldenStone = s.hasGoldenSton;
    e.appleGem = GM::inst->spawnManager->hasAppleGem;
    e.goldenLock = GM::inst->giftPanelUI->hasGoldenLock;
    e.goldenKey = GM::inst->giftPanelUI->hasGoldenKey;
    e.mergeRecipe = GM::inst->axePanelUI->hasMergeRecipe;
    // The answer is dropped. The call is made so that requireMergeCnt is read after the merge
    // check has run with the artifacts now held.
    DM::inst->CanMergeAxe();
    e.mergeSize = DM::inst->requireMergeCnt;
    // The worth is asked for directly, with the same stage and number in all readings, so that
    // holding artifact 9 is the one input that can change.
    e.infinityDarkGem = DarkGem::WorthAt(StageState::INFINITY, 3, DM::inst->HasArtifact(9));
    // The upgrade panel redraws when shown: its power row shows the tripled power and the cheaper price.
    EXPECT_TRUE(h.Press("BottomButton1"));
    h.Advance(0.05);
    e.powerValue = h.NodeText("UpgradeValue0").value_or("?");
    e.powerPrice = h.NodeText("UpgradePrice0").value_or("?");
    // EXPECT is used here because an ASSERT returns without a value, which does not compile in a
    // function that returns Effects.
    EXPECT_TRUE(h.Press("BottomButton0"));
    h.Advance(0.05);
    e.criticalLine = h.NodeText("StatusStatLine1").value_or("?");
    e.powerLine = h.NodeText("StatusStatLine0").value_or("?");
    EXPECT_TRUE(h.Press("BottomButton0"));
    h.Advance(0.05);
    return e;
}

TEST(Artifacts, ASecondCopyOfEachHeldArtifactChangesNoEffect) {
    // The first upgrade starts at level 40 and is not bought during the test, so the power and
    // price texts can differ between readings only through the artifacts.
    test::GameHarness h(Options([](ordered_json& s) { s["upgradeLevels"][0] = 40; }));
    h.Advance(3.0);
    // The first of three readings: without artifacts, with one of each, and with two of each. The
    // second must differ from the first, and the third must equal the second.
    const Effects none = Read(h);
    for (int32_t i = 0; i < ArtifactPanelUI::kArtifactCount; ++i) {
        DM::inst->AddArtifact(i);
    }
    h.Advance(0.05);
    const Effects once = Read(h);
    // Every effect read here is one an artifact has: each must have moved.
    EXPECT_NE(once.doublePowerSwingFactor, none.doublePowerSwingFactor);
    EXPECT_NE(once.pointPerPowerFactor, none.pointPerPowerFactor);
    EXPECT_NE(once.juicePowerFactor, none.juicePowerFactor);
    EXPECT_NE(once.maxCriticalChance, none.maxCriticalChance);
    EXPECT_NE(once.goldenStone, none.goldenStone);
    EXPECT_NE(once.appleGem, none.appleGem);
    EXPECT_NE(once.goldenLock, none.goldenLock);
    EXPECT_NE(once.goldenKey, none.goldenKey);
    EXPECT_NE(once.mergeRecipe, none.mergeRecipe);
    EXPECT_NE(once.mergeSize, none.mergeSize);
    EXPECT_NE(once.infinityDarkGem, none.infinityDarkGem);
    EXPECT_NE(once.powerValue, none.powerValue);
    EXPECT_NE(once.powerPrice, none.powerPrice);
    EXPECT_NE(once.criticalLine, none.criticalLine);
    EXPECT_NE(once.powerLine, none.powerLine);

    for (int32_t i = 0; i < ArtifactPanelUI::kArtifactCount; ++i) {
        DM::inst->AddArtifact(i);
    }
    h.Advance(0.05);
    // The counts do go up to 2, so the second copies were really added and the equal effects below
    // are not due to a refused one. The parentheses make twelve elements of value 2.
    EXPECT_EQ(DM::inst->gameData.artifactCount, std::vector<int32_t>(12, 2));
    const Effects twice = Read(h);
    // The floats are compared exactly, which is right here because both readings should come from
    // the same factors.
    EXPECT_TRUE(twice == once);
    // Already covered by the comparison above, which can only report false. These lines print the
    // differing texts or numbers if the two readings part.
    EXPECT_EQ(twice.criticalLine, once.criticalLine);
    EXPECT_EQ(twice.powerPrice, once.powerPrice);
    // Fixed numbers for two of the effects, where the checks above only compare readings. A factor
    // applied once per copy would have grown past 3 here.
    EXPECT_EQ(twice.mergeSize, 3);
    EXPECT_EQ(twice.pointPerPowerFactor, 3);
}

}  // namespace
