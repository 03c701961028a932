/*
 * Drives text fields, layout groups and scroll views with simulated typing and touches, then
 * checks the resulting text, screen rectangles and scroll offsets. Two rigs each build a canvas
 * with one control and run a first layout pass in their constructors, so a test can touch it at
 * once. Touch points have y growing downwards while anchored positions grow upwards, so a finger
 * moving up raises the content's offset. After changing geometry by hand, tests run the layout
 * pass again before they read rectangles.
 */
#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

// The field is 300 x 60 in the middle of the canvas, so it covers x 120..420 and y 450..510. The
// event handlers capture this rig by address: a copied or moved rig would leave them writing to
// the old one.
struct FieldRig : UiTestRig {
    Node* node = nullptr;
    UiInputField* field = nullptr;
    Node* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    FieldRig() {
        Node& canvas = MakeCanvas();
        node = &MakeBox(canvas, "CouponInput", {}, {300, 60});
        UiTestRig::MakeNode(*node, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}).AddComponent<UiText>();
        placeholder = &UiTestRig::MakeNode(*node, "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        field = &node->AddComponent<UiInputField>();
        field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
        ui.UpdateLayout();
    }
    // Reads the label the player sees rather than the field's own value; the two differ once typed
    // tags are escaped.
    std::string Shown() const { return node->Find("Text")->GetComponent<UiText>()->text; }
};

TEST(UiInputFieldTests, ValidationDropsRejectedCharactersAndKeepsTheRest) {
    FieldRig t;
    t.field->validate = [](std::string_view, char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    t.field->characterLimit = 6;
    // The lower case letters, the dash and the space are dropped one by one, and the count
    // returned is of accepted characters: C, 1, 2 and E.
    EXPECT_EQ(t.field->TypeText("ab-C1 d2E"), 4);
    EXPECT_EQ(t.field->Text(), "C12E");
    EXPECT_EQ(t.field->TypeText("XYZW"), 2);  // the limit stops it at six
    EXPECT_EQ(t.field->Text(), "C12EXY");
    EXPECT_EQ(t.field->TypeText("Q"), 0);
    // One change event per call that altered the text, not one per character; the refused Q raises
    // none.
    EXPECT_EQ(t.changes, (std::vector<std::string>{"C12E", "C12EXY"}));
    EXPECT_FALSE(t.placeholder->ActiveSelf());
}

TEST(UiInputFieldTests, LimitCountsCharactersAndBackspaceRemovesWholeOnes) {
    FieldRig t;
    t.field->characterLimit = 3;
    // Each of these characters takes three bytes in UTF-8, so a limit counted in bytes would keep
    // only the first.
    t.field->TypeText("한글입력");
    EXPECT_EQ(t.field->Text(), "한글입");
    t.field->Backspace();
    EXPECT_EQ(t.field->Text(), "한글");
    // Zero lifts the limit: the number typed below ends up four characters long, past the earlier
    // limit of three.
    t.field->characterLimit = 0;
    t.field->content = InputContent::IntegerNumber;
    t.field->SetText("");
    // A minus is accepted only in front, so the trailing one is dropped along with the letter.
    t.field->TypeText("-12a3-");
    EXPECT_EQ(t.field->Text(), "-123");
    t.field->SetText("");
    EXPECT_TRUE(t.placeholder->ActiveSelf());
    t.field->content = InputContent::Standard;
    // Standard content still refuses line breaks and control characters.
    t.field->TypeText("a\nb\x01");
    EXPECT_EQ(t.field->Text(), "ab");
}

TEST(UiInputFieldTests, TypedTagsAreShownAsPlainText) {
    FieldRig t;
    t.field->TypeText("<color=#FF0000>x");
    EXPECT_EQ(t.field->Text(), "<color=#FF0000>x");
    EXPECT_EQ(t.Shown(), EscapeRichText("<color=#FF0000>x"));
}

TEST(UiInputFieldTests, TapFocusesTypingGoesInAndATapElsewhereEndsTheEdit) {
    FieldRig t;
    t.ui.TypeText("lost");  // nothing focused yet
    EXPECT_EQ(t.field->Text(), "");
    t.Tap({270, 480});
    EXPECT_TRUE(t.field->IsFocused());
    EXPECT_EQ(t.ui.FocusedField(), t.field);
    // This goes through the UI, which passes it to the focused field, unlike the tests above that
    // call the field directly.
    t.ui.TypeText("GIFT");
    t.ui.Backspace();
    t.Tap({20, 20});
    EXPECT_FALSE(t.field->IsFocused());
    EXPECT_EQ(t.ends, (std::vector<std::string>{"GIF"}));
    t.Tap({270, 480});
    // Hiding a focused field must end its edit at once, with no frame in between, or the UI would
    // keep pointing at a hidden field. The second end event comes from here.
    t.node->SetActive(false);
    EXPECT_EQ(t.ui.FocusedField(), nullptr);
    EXPECT_EQ(t.ends.size(), 2u);
}

TEST(UiGridLayout, FlexibleColumnsFillRowByRow) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& grid = UiTestRig::MakeNode(canvas, "Grid", {0, 1}, {0, 1}, {0, 1}, {}, {350, 400});
    auto& g = grid.AddComponent<GridLayoutGroup>();
    g.cellSize = {100, 80};
    g.spacing = {20, 10};
    // The order is left, right, top, bottom: the first cell starts at x 5, y 10.
    g.padding = {5, 5, 10, 0};
    for (int i = 0; i < 5; ++i) {
        // The 10 x 10 size given here does not survive, since the grid sets each slot to its cell
        // size.
        UiTestRig::MakeBox(grid, "Slot" + std::to_string(i), {}, {10, 10});
    }
    t.ui.UpdateLayout();
    // Looks up the rectangle at the time of the call, so it shows the latest layout pass. The
    // index counts hidden children too.
    const auto at = [&](int i) { return grid.Child(i).GetComponent<RectTransform>()->ScreenRectangle(); };
    // (350 - 10 + 20) / 120 = 3 columns.
    EXPECT_TRUE(Near(at(0), {5, 10, 100, 80}));
    EXPECT_TRUE(Near(at(1), {125, 10, 100, 80}));
    EXPECT_TRUE(Near(at(2), {245, 10, 100, 80}));
    // The fourth slot wraps to a new row at 10 + 80 + 10 = 100.
    EXPECT_TRUE(Near(at(3), {5, 100, 100, 80}));
    EXPECT_TRUE(Near(at(4), {125, 100, 100, 80}));

    g.constraint = GridConstraint::FixedColumnCount;
    g.constraintCount = 2;
    g.childAlignment = ChildAlignment::UpperCenter;
    grid.Child(1).SetActive(false);  // hidden slots leave no hole
    t.ui.UpdateLayout();
    // Two columns are 220 wide; centred in the 340 wide padded area they start 60 in.
    EXPECT_TRUE(Near(at(0), {65, 10, 100, 80}));
    // Slot 2 moves into the column that hidden slot 1 gave up: 65 + 100 + 20 = 185.
    EXPECT_TRUE(Near(at(2), {185, 10, 100, 80}));
    EXPECT_TRUE(Near(at(3), {65, 100, 100, 80}));
    EXPECT_TRUE(Near(at(4), {185, 100, 100, 80}));
}

TEST(UiVerticalLayout, StacksWithSpacingControlsWidthAndFitsItsHeight) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& list = UiTestRig::MakeNode(canvas, "List", {0, 1}, {0, 1}, {0, 1}, {}, {300, 10});
    auto& v = list.AddComponent<VerticalLayoutGroup>();
    v.spacing = 8;
    v.padding = {10, 10, 4, 6};
    // Only the width is taken over: 300 less 10 on either side gives 280, while each row keeps its
    // own height.
    v.childControlWidth = true;
    v.fitHeight = true;
    for (int i = 0; i < 3; ++i) {
        UiTestRig::MakeBox(list, "Row" + std::to_string(i), {}, {50, 40.0f + 10.0f * float(i)});
    }
    t.ui.UpdateLayout();
    const auto at = [&](int i) { return list.Child(i).GetComponent<RectTransform>()->ScreenRectangle(); };
    EXPECT_TRUE(Near(at(0), {10, 4, 280, 40}));
    // Each row starts below the one before it: 4 + 40 + 8 = 52, then 52 + 50 + 8 = 110.
    EXPECT_TRUE(Near(at(1), {10, 52, 280, 50}));
    EXPECT_TRUE(Near(at(2), {10, 110, 280, 60}));
    // The height grows from 10 to 4 + 40 + 8 + 50 + 8 + 60 + 6 = 176. The pivot at the top left
    // keeps the origin in place while it grows.
    EXPECT_TRUE(Near(list.GetComponent<RectTransform>()->ScreenRectangle(), {0, 0, 300, 176}));
}

// A 300 x 400 view covering y 280..680 over content 1000 high, which leaves 600 units of travel.
// The content hangs from the view's top edge, so offset 0 shows its start and 600 its end. A
// clickable row fills the first 100 units.
struct ScrollRig : UiTestRig {
    Node* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;

    ScrollRig() {
        Node& canvas = MakeCanvas();
        view = &UiTestRig::MakeNode(canvas, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 400});
        view->AddComponent<UiImage>();
        scroll = &view->AddComponent<ScrollRect>();
        Node& c = UiTestRig::MakeNode(*view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000});
        content = c.GetComponent<RectTransform>();
        Node& button = UiTestRig::MakeBox(c, "Row", {}, {200, 100});
        auto* rowRt = button.GetComponent<RectTransform>();
        rowRt->anchorMin = rowRt->anchorMax = {0.5f, 1};
        rowRt->pivot = {0.5f, 1};
        button.AddComponent<UiButton>().onClick.Subscribe([this] { ++clicks; });
        ui.UpdateLayout();
    }
};

TEST(UiScrollRect, DragMovesTheContentAndStopsAtBothEnds) {
    ScrollRig t;
    // Below the row, which ends at y 380, so the drag starts on the view itself and not on the
    // button.
    const Vec2 start{270, 600};
    EXPECT_FLOAT_EQ(t.scroll->VerticalNormalizedPosition(), 1.0f);
    t.Touch(start, TouchPhase::Began);
    t.Touch({270, 500}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, 100.0f);
    t.Touch({270, -2000}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, 600.0f);  // 1000 of content in a 400 view
    EXPECT_FLOAT_EQ(t.scroll->VerticalNormalizedPosition(), 0.0f);
    t.Touch({270, 3000}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, 0.0f);
    t.Touch({270, 3000}, TouchPhase::Ended);

    // The normalized position is 1 at the top and 0 at the end, so a half lands at 300 of the 600
    // units.
    t.scroll->SetVerticalNormalizedPosition(0.5f);
    t.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, 300.0f);
    // Content that shrinks is brought back inside by the layout pass.
    t.content->sizeDelta.y = 500;
    t.ui.UpdateLayout();
    // Content 500 high in a 400 view can travel only 100, so the offset of 300 is pulled back to
    // that.
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, 100.0f);
}

TEST(UiScrollRect, AFlickGlidesSlowsAndStopsAtTheEnd) {
    ScrollRig t;
    t.Touch({270, 600}, TouchPhase::Began);
    t.Touch({270, 580}, TouchPhase::Moved);
    t.Touch({270, 560}, TouchPhase::Moved);
    t.Touch({270, 540}, TouchPhase::Ended);
    const float released = t.content->AnchoredPosition().y;
    EXPECT_GT(t.scroll->Velocity().y, 0.0f);
    t.Idle();
    const float speed1 = t.scroll->Velocity().y;
    t.Idle();
    EXPECT_GT(t.content->AnchoredPosition().y, released);
    EXPECT_LT(t.scroll->Velocity().y, speed1);
    // Enough frames for the glide to die out completely, so that the speed can be compared with
    // exactly zero.
    for (int i = 0; i < 600; ++i) {
        t.Idle();
    }
    EXPECT_FLOAT_EQ(t.scroll->Velocity().y, 0.0f);
    const float rest = t.content->AnchoredPosition().y;
    EXPECT_LE(rest, 600.0f);
    t.Idle();
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, rest);

    // A finger that stops before lifting throws nothing.
    t.scroll->SetVerticalNormalizedPosition(1.0f);
    t.Touch({270, 600}, TouchPhase::Began);
    t.Touch({270, 550}, TouchPhase::Moved);
    // The still samples before the lift are what bring the speed down; lifting right after the
    // move would be a flick as above.
    t.Touch({270, 550}, TouchPhase::Stationary);
    t.Touch({270, 550}, TouchPhase::Stationary);
    t.Touch({270, 550}, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(t.scroll->Velocity().y, 0.0f);
}

TEST(UiScrollRect, DragStartedOnAButtonScrollsInsteadOfClicking) {
    ScrollRig t;
    const Vec2 onRow{270, 330};  // the row is the top 100 units of the content; the view's top is y 280
    t.Tap(onRow);
    EXPECT_EQ(t.clicks, 1);
    t.Touch(onRow, TouchPhase::Began);
    t.Touch({270, 325}, TouchPhase::Moved);  // within the threshold: still a press
    t.Touch({270, 300}, TouchPhase::Moved);
    t.Touch({270, 300}, TouchPhase::Stationary);
    t.Touch({270, 300}, TouchPhase::Ended);
    EXPECT_EQ(t.clicks, 1);
    // The offset is the full 330 - 300 = 30, including the 5 units moved before the press turned
    // into a drag.
    EXPECT_FLOAT_EQ(t.content->AnchoredPosition().y, 30.0f);
}

TEST(UiScrollRect, ContentOutsideTheViewIsNotHit) {
    ScrollRig t;
    t.scroll->SetVerticalNormalizedPosition(1.0f);
    t.content->SetAnchoredPosition({0, 50});  // the row now pokes out above the view
    t.ui.UpdateLayout();
    // The offset of 50 puts the row at y 230..330. The point at 260 is on the row but above the
    // view's top at 280, while 290 is inside both.
    EXPECT_EQ(t.ui.Raycast({270, 260}), nullptr);
    EXPECT_EQ(t.ui.Raycast({270, 290})->node().Name(), "Row");
    // Clipping is looked up during the ray cast, so turning it off counts without another layout
    // pass.
    t.scroll->clip = false;
    EXPECT_EQ(t.ui.Raycast({270, 260})->node().Name(), "Row");
}

}  // namespace
}  // namespace engine::test
