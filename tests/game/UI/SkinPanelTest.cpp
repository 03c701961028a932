// The skins panel through its controls: its three tabs, buying and wearing places, hero skins and otter
// skins with the bonuses and looks they bring, what is refused, and that no press writes a number outside
// its table.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Manager/Singleton/DM.h"
#include "Manager/Singleton/GM.h"
#include "Object/Otter.h"
#include "Object/Player.h"
#include "SaveSystem/SaveSystem.h"
#include "Stage/StageBackdrop.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "tests/game/UI/PanelTestSupport.h"
#include "tests/support/Base64.h"

namespace {

using nlohmann::ordered_json;
using panels_test::Shown;

// Reads a saved-game fixture whole and unchanged; binary mode keeps line ends as they are on disk.
// A file that cannot be opened gives an empty string.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(LUMBRITH_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The terms-accepted record with this many gems.
std::string RecordWithGems(int32_t gems) {
    // The fixture holds its JSON as Base64 text, so it is decoded before parsing. Changing one
    // field of a complete record leaves the rest as saved, accepted terms included, and the result
    // goes out as plain JSON for the harness's saveJson option.
    auto record = ordered_json::parse(*test::Base64::Decode(Fixture("terms-accepted.sav")));
    record["diamond"] = gems;
    return record.dump();
}

// The slot roots of each tab, by tab number.
constexpr std::array<const char*, 3> kSlotRoots{"PlaceSlot", "HewlingSlot", "OtterSlot"};

// Drives the skins panel by node name. A test boots a game first, then calls Open, then OpenTab.
// The buy and select buttons carry the same names in all three tabs, numbered by row alone, so a
// press is meant for the tab that is open at that moment, while the Slot helpers find a part
// through its tab's own slot root.
class SkinPanel : public ::testing::Test {
protected:
    // Starts the game from the given options. The helpers with ASSERT lines return void because
    // those macros leave the function with a plain return.
    void Boot(test::GameHarnessOptions options) {
        h = std::make_unique<test::GameHarness>(std::move(options));
        ASSERT_TRUE(h->Started());
        h->Advance(3.5);  // the loading bar
    }
    // Boots on a record with accepted terms, so no terms step is needed before the panel can be
    // opened. The locale defaults to English because the tests compare English texts.
    void BootWithGems(int32_t gems, const char* locale = "en-US") {
        test::GameHarnessOptions options;
        options.saveJson = RecordWithGems(gems);
        options.locale = locale;
        Boot(std::move(options));
    }
    // The bottom button is a toggle, so this must be called while the panel is closed; a second
    // press would close it again.
    void Open() {
        ASSERT_TRUE(h->Press("BottomButton3"));
        h->Advance(0.05);
        ASSERT_TRUE(Shown(*h, "SkinPanel"));
    }
    void OpenTab(int tab) {
        // The button of the open tab is not interactable and a press on it fails, so a tab that is
        // already showing is left alone.
        if (!Shown(*h, "SkinSubPanel" + std::to_string(tab))) {
            ASSERT_TRUE(h->Press("SkinTabButton" + std::to_string(tab)));
            h->Advance(0.05);
        }
    }
    // Finds a part below one slot instead of in the whole scene, since names such as
    // SkinBuyButton1 occur once per tab. The tab must be 0 to 2; a row without a slot gives null.
    engine::Node* SlotPart(int tab, int row, const std::string& part) {
        engine::Node* slot = h->FindNode(kSlotRoots[static_cast<std::size_t>(tab)] + std::to_string(row));
        return slot != nullptr ? slot->FindDescendant(part) : nullptr;
    }
    std::string SlotText(int tab, int row, const char* part) {
        engine::Node* n = SlotPart(tab, row, part);
        auto* t = n != nullptr ? n->GetComponent<engine::UiText>() : nullptr;
        // The marker keeps a missing node or component apart from a text that is really empty.
        return t != nullptr ? t->text : std::string("<none>");
    }
    // What a slot offers: "buy", "use" (owned) or "worn".
    std::string SlotState(int tab, int row) {
        // A slot shows one of its two buttons: buy while the row is not owned, select once it is.
        // Worn is the select button made not interactable. Both or neither showing gives
        // "<mixed>", which matches no expected state.
        const std::string r = std::to_string(row);
        engine::Node* buy = SlotPart(tab, row, "SkinBuyButton" + r);
        engine::Node* select = SlotPart(tab, row, "SkinSelectButton" + r);
        if (buy == nullptr || select == nullptr) {
            return "<none>";
        }
        if (buy->ActiveSelf() && !select->ActiveSelf()) {
            return "buy";
        }
        if (!buy->ActiveSelf() && select->ActiveSelf()) {
            auto* button = select->GetComponent<engine::UiButton>();
            return button != nullptr && button->interactable ? "use" : "worn";
        }
        return "<mixed>";
    }
    // Reads the red channel as the measure of brightness: 1.0 for the worn row's picture, 0.5 for
    // one not yet bought. A missing picture gives -1, which equals neither.
    float PictureBrightness(int tab, int row) {
        engine::Node* n = SlotPart(tab, row, "SkinPicture");
        auto* img = n != nullptr ? n->GetComponent<engine::UiImage>() : nullptr;
        return img != nullptr ? img->color.r : -1.0f;
    }
    // Returns the record as it stands in the save, not in memory. With no save to read it is an
    // empty object.
    ordered_json Saved() {
        auto save = h->ReadSave();
        return save ? *save : ordered_json::object();
    }
    // Follows GM::inst to the live player on each call, so it needs a booted game, and a stat read
    // through it is the current one.
    static const Player& Hero() { return *GM::inst->p; }
    // The look is the name of the skeleton's skin, which is the row number as text: "0" is the
    // default look and "3" is row 3.
    std::string HeroLook() {
        const auto* s = Hero().animation.skeletonAnimation;
        return s != nullptr ? std::string(s->SkinName()) : "<none>";
    }
    std::string OtterLook() {
        engine::Node* n = h->FindNode("Otter");
        const auto* s = n != nullptr ? n->GetComponent<engine::SkeletonAnimation>() : nullptr;
        return s != nullptr ? std::string(s->SkinName()) : "<none>";
    }
    // Gives the path of the backdrop picture being shown, so a place that is worn can be told from
    // one that is merely owned.
    std::string Scenery() {
        const auto* backdrop = h->engine().GetScene().FindComponent<StageBackdrop>(true);
        return backdrop != nullptr ? backdrop->Shown() : "<none>";
    }
    // Held by pointer because each test chooses its save and locale before the game is built. It
    // is null until a boot, and the helpers use it without a check.
    std::unique_ptr<test::GameHarness> h;
};

// Zero gems show that a row's buy button does not depend on being able to pay: rows 1 to 5 still
// offer it.
TEST_F(SkinPanel, ANewGameWearsTheFirstOfEachKindAndOffersTheRestForGems) {
    BootWithGems(0);
    Open();
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        OpenTab(tab);
        EXPECT_EQ(SlotState(tab, 0), "worn");
        EXPECT_FLOAT_EQ(PictureBrightness(tab, 0), 1.0f);
        EXPECT_EQ(SlotText(tab, 0, "SkinSelectText"), "In Use");
        for (int row = 1; row < 6; ++row) {
            EXPECT_EQ(SlotState(tab, row), "buy") << "row " << row;
            EXPECT_FLOAT_EQ(PictureBrightness(tab, row), 0.5f);
        }
    }
}

// The order 0, 2, 1, 0 starts on the tab that is already open, then jumps over one, steps back,
// and returns to the first by a real press.
TEST_F(SkinPanel, EachTabShowsItsRowAloneAndItsButtonCannotBePressedAgain) {
    BootWithGems(0);
    Open();
    // The panel opens on the places.
    for (int tab : {0, 2, 1, 0}) {
        SCOPED_TRACE(tab);
        OpenTab(tab);
        for (int other = 0; other < 3; ++other) {
            const std::string n = std::to_string(other);
            EXPECT_EQ(Shown(*h, "SkinSubPanel" + n), other == tab) << "sub-panel " << other;
            auto* button = h->FindNode("SkinTabButton" + n)->GetComponent<engine::UiButton>();
            EXPECT_EQ(button->interactable, other != tab);
            const auto* text = h->FindNode("SkinTabText" + n)->GetComponent<engine::UiText>();
            // White marks the open tab's label, so the comparison must hold for that tab and fail
            // for the other two.
            EXPECT_EQ(text->color == engine::Color::White(), other == tab);
        }
        EXPECT_FALSE(h->Press("SkinTabButton" + std::to_string(tab)));
    }
}

// Whole numbers lose their decimals (+10%) while halves keep one (+0.5%). The texts of tabs 1 and
// 2 are read while the places tab is open, so slots must be filled in before their tab is first
// shown.
TEST_F(SkinPanel, BonusTextsTellEachRowsBonusesInTheShortestForm) {
    BootWithGems(0);
    Open();
    struct Case {
        int tab;
        int row;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, 0, "Apple drop rate +0%\nGold bonus +0%"},
        {0, 1, "Apple drop rate +0.5%\nGold bonus +10%"},
        {0, 3, "Apple drop rate +1.5%\nGold bonus +20%"},
        {1, 0, "Default look"},
        {1, 1, "Power swing chance +2%\nPower swing boost +10%"},
        {2, 0, "Default look"},
        {2, 5, "Critical chance +6%\nCritical multiplier +90%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.row));
        EXPECT_EQ(SlotText(c.tab, c.row, "SkinDescText"), c.text);
    }
    EXPECT_EQ(SlotText(1, 7, "SkinPriceText"), "30,000");
    EXPECT_EQ(SlotText(0, 1, "SkinNameText"), "Maple Hill");
}

// Follows the purse from 800 gems to 500 after the place and to 0 after the hero skin, so the
// second purchase succeeds with exactly its price.
TEST_F(SkinPanel, BuyingWithExactlyThePriceKeepsTheOldLookAndGivesTheUnwornShareUntilWorn) {
    // Place 1 costs 300 and hero skin 1 costs 500: the crafted save holds 800 gems.
    test::GameHarnessOptions options;
    // The fixture goes in as the save file's own text, so it is not decoded here as it is in
    // RecordWithGems.
    options.saveFile = Fixture("skins-800gems.sav");
    Boot(std::move(options));
    // Taken before anything is bought; both later swing checks are measured from this value, with
    // the place already worn by then, so the place must not change it.
    const float swingBefore = Hero().DisplayPowerSwingRateForStatus();
    const std::string sceneryBefore = Scenery();
    Open();

    ASSERT_TRUE(h->Press("SkinBuyButton1"));  // places: Maple Hill
    EXPECT_EQ(DM::inst->GetDiamond(), 500);
    EXPECT_EQ(SlotState(0, 1), "use");
    EXPECT_EQ(Scenery(), sceneryBefore) << "buying does not wear";
    ASSERT_TRUE(h->Press("SkinSelectButton1"));
    EXPECT_EQ(SlotState(0, 1), "worn");
    EXPECT_EQ(SlotState(0, 0), "use");
    EXPECT_EQ(Scenery(), "sprites/places/maple_hill_day.svg");

    OpenTab(1);
    ASSERT_TRUE(h->Press("SkinBuyButton1"));  // hero skins: Plaid Lumberjack, 500
    h->Advance(0.1);
    EXPECT_EQ(DM::inst->GetDiamond(), 0);
    EXPECT_EQ(DM::inst->gameData.hewlingSkinNumber, 0);
    EXPECT_EQ(HeroLook(), "0");
    // Owned but not worn: 0.3 of its 2 points.
    EXPECT_FLOAT_EQ(Hero().DisplayPowerSwingRateForStatus(), swingBefore + 0.6f);
    EXPECT_EQ(h->NodeText("GemText").value_or("0"), "0");
    ordered_json saved = Saved();
    EXPECT_EQ(saved["diamond"], 0);
    EXPECT_EQ(saved["hewlingUnlock"][1], 1);
    EXPECT_EQ(saved["hewlingSkinNumber"], 0);

    ASSERT_TRUE(h->Press("SkinSelectButton1"));
    h->Advance(0.1);
    // Wearing replaces the unworn share and does not add to it: the total is the old rate plus
    // 2.0, not plus 2.6.
    EXPECT_FLOAT_EQ(Hero().DisplayPowerSwingRateForStatus(), swingBefore + 2.0f);
    EXPECT_EQ(HeroLook(), "1");
    // Read again because the earlier copy was taken before the skin was worn. This record must
    // hold both the hero skin and the place chosen earlier.
    saved = Saved();
    EXPECT_EQ(saved["hewlingSkinNumber"], 1);
    EXPECT_EQ(saved["placeSkinNumber"], 1);
    EXPECT_EQ(saved["placeUnlock"][1], 1);
}

// The unworn amount is 0.3 of the worn one in each case, for example 4.0 worn and 1.2 owned. The
// stats and looks are functions because they are read several times, and because the list is built
// before the game boots.
TEST_F(SkinPanel, EachKindWornChangesItsLookAndItsOwnBonusesOnly) {
    struct Case {
        int tab;
        int row;
        std::function<float()> stat;
        float unworn;  // what owning it adds
        float worn;    // what wearing it adds
        std::function<std::string()> look;
        const char* wornLook;
    };
    const std::vector<Case> cases = {
        {0, 2, [] { return Hero().stats.appleDropRate; }, 0.3f, 1.0f, [this] { return Scenery(); },
         "sprites/places/misty_lake_day.svg"},
        {1, 3, [] { return Hero().DisplayPowerSwingRateForStatus(); }, 1.2f, 4.0f,
         [this] { return HeroLook(); }, "3"},
        {2, 1, [] { return Hero().DisplayCriticalForStatus(); }, 0.6f, 2.0f, [this] { return OtterLook(); },
         "1"},
    };
    BootWithGems(100000);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        OpenTab(c.tab);
        // Measured anew for each case, since what the earlier cases bought stays worn and still
        // counts.
        const float before = c.stat();
        const float critical = Hero().DisplayCriticalForStatus();
        const float swing = Hero().DisplayPowerSwingRateForStatus();
        ASSERT_TRUE(h->Press("SkinBuyButton" + std::to_string(c.row)));
        EXPECT_NEAR(c.stat(), before + c.unworn, 1e-4f);
        ASSERT_TRUE(h->Press("SkinSelectButton" + std::to_string(c.row)));
        EXPECT_NEAR(c.stat(), before + c.worn, 1e-4f);
        EXPECT_EQ(c.look(), c.wornLook);
        // The stat that belongs to the tab must move, so it is left out here. The places case
        // checks both critical chance and power swing, the other two cases check one each.
        if (c.tab != 2) {
            EXPECT_FLOAT_EQ(Hero().DisplayCriticalForStatus(), critical);
        }
        if (c.tab != 1) {
            EXPECT_FLOAT_EQ(Hero().DisplayPowerSwingRateForStatus(), swing);
        }
    }
}

// The buy button can be pressed without enough gems; the press is simply refused. The refusal must
// leave gems, slot and unlock lists unchanged and must not cause a save either.
TEST_F(SkinPanel, TooFewGemsBuyNothingAndWriteNothing) {
    BootWithGems(299);  // one short of the cheapest place
    Open();
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        OpenTab(tab);
        // Lets the frames after the tab change run before the count is taken, so that the
        // comparison covers the refused press alone.
        h->Advance(0.1);
        const auto writes = SaveSystem::SavesWritten();
        ASSERT_TRUE(h->Press("SkinBuyButton1"));
        h->Advance(0.1);
        EXPECT_EQ(SaveSystem::SavesWritten(), writes);
        EXPECT_EQ(DM::inst->GetDiamond(), 299);
        EXPECT_EQ(SlotState(tab, 1), "buy");
    }
    EXPECT_EQ(DM::inst->gameData.placeUnlock[1], 0);
    EXPECT_EQ(DM::inst->gameData.hewlingUnlock[1], 0);
    EXPECT_EQ(DM::inst->gameData.otterUnlock[1], 0);
}

// One million gems have to pay for every row of all three tables, since each row is bought and
// worn in turn.
TEST_F(SkinPanel, NoPressWritesANumberOutsideItsTable) {
    BootWithGems(1000000);
    Open();
    GameData& record = DM::inst->gameData;
    struct Case {
        int tab;
        std::size_t rows;
        std::vector<int32_t>* unlock;
        int32_t* worn;
    };
    // The pointers lead into the live record, so the checks below see what a press writes at once.
    // The table sizes are read here, which is why the game must be booted before this list is
    // built.
    const std::vector<Case> cases = {
        {0, DM::inst->placeDatas.size(), &record.placeUnlock, &record.placeSkinNumber},
        {1, DM::inst->HewlingDatas.size(), &record.hewlingUnlock, &record.hewlingSkinNumber},
        {2, DM::inst->otterDatas.size(), &record.otterUnlock, &record.otterSkinNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        OpenTab(c.tab);
        // A record that holds fewer entries than the table has rows: buying the last row fills the array
        // up to the table and no further.
        c.unlock->resize(2);
        const int32_t last = static_cast<int32_t>(c.rows) - 1;
        ASSERT_TRUE(h->Press("SkinBuyButton" + std::to_string(last)));
        EXPECT_EQ(c.unlock->size(), c.rows);
        EXPECT_EQ(c.unlock->back(), 1);
        // Runs two rows past the table: with 8 rows, last is 7 and the loop ends at 9, so 8 and 9
        // are the rows that must have no controls.
        for (int32_t row = 0; row < last + 3; ++row) {
            const std::string r = std::to_string(row);
            if (row > last) {
                // Rows past the table have no slot and no controls.
                EXPECT_FALSE(h->Press("SkinBuyButton" + r)) << r;
                EXPECT_FALSE(h->Press("SkinSelectButton" + r)) << r;
            } else {
                // Two separate checks, not an either-or: buying turns the slot from "buy" to
                // "use", and the second check then wears it. Row 0 is worn from the start and
                // needs neither, and the last row was bought above and needs the second alone.
                if (SlotState(c.tab, row) == "buy") {
                    ASSERT_TRUE(h->Press("SkinBuyButton" + r)) << r;
                }
                if (SlotState(c.tab, row) == "use") {
                    ASSERT_TRUE(h->Press("SkinSelectButton" + r)) << r;
                }
                EXPECT_EQ(SlotState(c.tab, row), "worn") << r;
            }
            EXPECT_GE(*c.worn, 0);
            EXPECT_LT(*c.worn, static_cast<int32_t>(c.rows));
            EXPECT_EQ(c.unlock->size(), c.rows);
        }
        // The presses on rows past the table came after the last row was worn, so the number must
        // still be that row's.
        EXPECT_EQ(*c.worn, last);
    }
    h->Advance(0.1);
    const ordered_json saved = Saved();
    EXPECT_EQ(saved["placeUnlock"].size(), DM::inst->placeDatas.size());
    EXPECT_EQ(saved["hewlingSkinNumber"], static_cast<int32_t>(DM::inst->HewlingDatas.size()) - 1);
    EXPECT_EQ(saved["otterSkinNumber"], static_cast<int32_t>(DM::inst->otterDatas.size()) - 1);
}

// Draws the UI once, as a frame on the screen would: best-fit texts take their size while drawing.
void DrawUi(test::GameHarness& h) {
    engine::Renderer& renderer = h.engine().GetRenderer();
    renderer.BeginFrame(engine::Color{});
    h.engine().GetUi().Draw(renderer);
    renderer.EndFrame();
}

TEST_F(SkinPanel, EveryTextOfEveryTabIsTranslatedAndFitsItsFrameInEveryLanguage) {
    for (const char* locale : {"ko-KR", "en-US", "ja-JP", "zh-CN"}) {
        SCOPED_TRACE(locale);
        test::GameHarnessOptions options;
        options.locale = locale;
        // The locale is a boot option, so each language gets a new game. No record is given here,
        // which is why the terms are accepted by hand.
        h = std::make_unique<test::GameHarness>(std::move(options));
        panels_test::AcceptTerms(*h);
        Open();
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(tab);
            OpenTab(tab);
            // Along the whole row: each slot is drawn where it comes into view.
            auto* scroll =
                h->FindNode("SkinScroll" + std::to_string(tab))->GetComponent<engine::ScrollRect>();
            // Slots far from the view are not drawn, and a best-fit text gets its size by being
            // drawn, so one stop would leave some sizes unset. Movement is stopped first so that
            // leftover scrolling cannot shift the row away from the chosen position.
            for (float position : {0.0f, 0.5f, 1.0f}) {
                scroll->StopMovement();
                scroll->SetHorizontalNormalizedPosition(position);
                h->Advance(0.05);
                DrawUi(*h);
            }
            std::vector<engine::UiText*> texts =
                h->FindNode("SkinSubPanel" + std::to_string(tab))->GetComponentsInChildren<engine::UiText>();
            // The title, the tip and the tab labels are added by name, as the search above covers
            // the sub-panel alone.
            for (const char* header :
                 {"SkinTitleText", "SkinTipText", "SkinTabText0", "SkinTabText1", "SkinTabText2"}) {
                texts.push_back(h->FindNode(header)->GetComponent<engine::UiText>());
            }
            // Keeps the loop below from passing because it found hardly any texts.
            ASSERT_GT(texts.size(), 20u);
            for (const engine::UiText* t : texts) {
                const std::string& name = t->node().Name();
                if (!t->node().ActiveInHierarchy()) {
                    continue;  // a bought row's price
                }
                EXPECT_FALSE(t->text.empty()) << name;
                // The search is case-sensitive: a lowercase "skin" is taken for an untranslated
                // key, while "Skin" in a title passes. An English text with the lowercase word
                // would fail here too.
                EXPECT_EQ(t->text.find("skin"), std::string::npos) << name << " shows a key: " << t->text;
                // Above the smallest size the best fit found room: the text is inside its frame.
                ASSERT_TRUE(t->bestFit) << name;
                EXPECT_GT(t->ShownFontSize(), t->minSize) << name << ": " << t->text;
            }
        }
    }
}

TEST_F(SkinPanel, SlotsFarOutsideTheRowsViewAreLeftOutOfThePictureUntilScrolledNear) {
    BootWithGems(0);
    Open();
    OpenTab(1);
    // A slot counts as drawn while its CanvasGroup has an alpha above zero; a slot without a group
    // counts as not drawn.
    auto drawn = [&](int row) {
        engine::Node* slot = h->FindNode("HewlingSlot" + std::to_string(row));
        const auto* group = slot != nullptr ? slot->GetComponent<engine::CanvasGroup>() : nullptr;
        return group != nullptr && group->alpha > 0.0f;
    };
    const int last = static_cast<int>(DM::inst->HewlingDatas.size()) - 1;
    auto* scroll = h->FindNode("SkinScroll1")->GetComponent<engine::ScrollRect>();
    struct Case {
        float position;  // 0: the row's start, 1: its end
        std::vector<int> shown;
        std::vector<int> left;
    };
    // The third case returns to the start, so row 0, hidden at the end of the row, must come back.
    // Rows between the listed ones are not checked.
    const std::vector<Case> cases = {
        {0.0f, {0, 1, 2}, {last}},
        {1.0f, {last - 1, last}, {0}},
        {0.0f, {0, 1}, {last}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroll->StopMovement();
        scroll->SetHorizontalNormalizedPosition(c.position);
        h->Advance(0.05);
        for (int row : c.shown) {
            EXPECT_TRUE(drawn(row)) << row;
        }
        for (int row : c.left) {
            EXPECT_FALSE(drawn(row)) << row;
        }
    }
    // Left out of the picture, a slot's controls still answer.
    EXPECT_TRUE(h->Press("SkinBuyButton" + std::to_string(last)));
}

// Each way of closing is followed by one press of the bottom button. If the button still took the
// panel for open, that press would be spent on closing and the panel would stay hidden.
TEST_F(SkinPanel, ItsCloseButtonClosesItAsASecondPressOfItsBottomButton) {
    BootWithGems(0);
    Open();
    ASSERT_TRUE(h->Press("SkinCloseButton"));
    h->Advance(0.3);
    EXPECT_FALSE(Shown(*h, "SkinPanel"));
    ASSERT_TRUE(h->Press("BottomButton3"));
    h->Advance(0.3);
    EXPECT_TRUE(Shown(*h, "SkinPanel")) << "one press opens it again";
    // Shown again, it keeps the tab it was left on.
    OpenTab(2);
    ASSERT_TRUE(h->Press("BottomButton3"));
    h->Advance(0.3);
    EXPECT_FALSE(Shown(*h, "SkinPanel"));
    ASSERT_TRUE(h->Press("BottomButton3"));
    h->Advance(0.3);
    EXPECT_TRUE(Shown(*h, "SkinSubPanel2"));
    // The back key closes it too, and the bottom button then opens it at its first press.
    h->Back();
    h->Advance(0.3);
    EXPECT_FALSE(Shown(*h, "SkinPanel"));
    ASSERT_TRUE(h->Press("BottomButton3"));
    h->Advance(0.3);
    EXPECT_TRUE(Shown(*h, "SkinPanel"));
}

}  // namespace
