// The controls a tap could reach now, as tools list them for scripts, and a scripted hold keeping a
// control pressed for its whole duration.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestRig.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlListing.h"
#include "engine/ui/UiButton.h"

namespace engine::test {
namespace {

// Keeps the order of the listing, so comparing the names checks the order as well as the
// selection.
std::vector<std::string> Names(UiSystem& ui) {
    std::vector<std::string> names;
    for (const ReachableControl& c : ControlListing::Reachable(ui)) {
        names.push_back(c.name);
    }
    return names;
}

// The box brings a UiImage that catches touches. The button itself has no picture, so without that
// image it could not be hit.
UiButton& MakeButton(Node& parent, const std::string& name, Vec2 position, Vec2 size = {100, 60}) {
    return UiTestRig::MakeBox(parent, name, position, size).AddComponent<UiButton>();
}

TEST(ControlListing, ListsWhatATapAtItsCentreWouldPressAndNothingElse) {
    struct Case {
        const char* what;
        // Makes the one change a case is about, on a button that would otherwise be listed.
        std::function<void(UiTestRig&, Node& canvas, UiButton& button)> change;
        bool listed;
    };
    // The button is 100 x 60 at the middle of the canvas. A 300 x 300 cover hides its centre,
    // while the box centred at x = 200 and 100 wide starts at 150, well clear of it. The icon case
    // counts as a hit because the icon is a child of the button's node.
    const Case cases[] = {
        {"shown and interactable", [](UiTestRig&, Node&, UiButton&) {}, true},
        {"hidden", [](UiTestRig&, Node&, UiButton& b) { b.node().SetActive(false); }, false},
        {"not interactable", [](UiTestRig&, Node&, UiButton& b) { b.interactable = false; }, false},
        {"a group above takes no touches",
         [](UiTestRig&, Node& canvas, UiButton&) {
             canvas.AddComponent<CanvasGroup>().blocksRaycasts = false;
         },
         false},
        {"a group above is not interactable",
         [](UiTestRig&, Node& canvas, UiButton&) { canvas.AddComponent<CanvasGroup>().interactable = false; },
         false},
        {"not reachable by name", [](UiTestRig&, Node&, UiButton& b) { b.registerControl = false; }, false},
        {"covered by a higher canvas",
         [](UiTestRig& t, Node&, UiButton&) {
             UiTestRig::MakeBox(t.MakeCanvas("Popup", 5), "Cover", {}, {300, 300});
         },
         false},
        {"under a box of its own canvas drawn after it",
         [](UiTestRig&, Node& canvas, UiButton&) {
             UiTestRig::MakeBox(canvas, "Cover", {}, {300, 300});
         },
         false},
        {"a box with a hole at the centre leaves it reachable",
         [](UiTestRig&, Node& canvas, UiButton&) {
             UiTestRig::MakeBox(canvas, "Beside", {200, 0}, {100, 100});
         },
         true},
        {"its own picture catches nothing but its icon does",
         [](UiTestRig&, Node&, UiButton& b) {
             b.node().GetComponent<UiImage>()->raycastTarget = false;
             UiTestRig::MakeBox(b.node(), "Icon", {}, {40, 40});
         },
         true},
        {"nothing of it catches touches",
         [](UiTestRig&, Node&, UiButton& b) { b.node().GetComponent<UiImage>()->raycastTarget = false; },
         false},
    };
    for (const Case& c : cases) {
        // Each case gets a rig of its own, so no change carries over to the next case.
        UiTestRig t;
        Node& canvas = t.MakeCanvas("Hud", 0);
        UiButton& button = MakeButton(canvas, "BuyButton", {});
        c.change(t, canvas, button);
        // The whole list is compared, so a cover or an icon turning up as a control would fail
        // too.
        EXPECT_EQ(Names(t.ui), c.listed ? std::vector<std::string>{"BuyButton"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST(ControlListing, FollowsTheDrawingOrderAndGivesTheLaidOutRect) {
    UiTestRig t;
    Node& popup = t.MakeCanvas("Popup", 10);  // made first, drawn last
    Node& hud = t.MakeCanvas("Hud", 0);
    MakeButton(popup, "PopupButton", {0, 200});
    MakeButton(hud, "First", {-150, -300});
    Node& row = UiTestRig::MakeNode(hud, "Row", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    // Nested sits one level deeper but is expected between First and Last, where its parent Row
    // stands among Hud's children.
    MakeButton(row, "Nested", {150, -300});
    MakeButton(hud, "Last", {0, -400}, {200, 80});
    // The canvas order decides before the order of creation: Popup has 10 and Hud 0, so its button
    // comes last, drawn on top.
    EXPECT_EQ(Names(t.ui), (std::vector<std::string>{"First", "Nested", "Last", "PopupButton"}));

    const std::vector<ReachableControl> listed = ControlListing::Reachable(t.ui);
    // Stops the test here if the count is wrong, as the next check reads index 2, the button
    // "Last". Its left edge is 540 / 2 - 100 = 170 and its top 960 / 2 + 400 - 40 = 840.
    ASSERT_EQ(listed.size(), 4u);
    // 200 x 80 centred 400 units below the middle of a 540 x 960 screen (y down on the screen).
    EXPECT_TRUE(Near(listed[2].rect, ScreenRect{170, 840, 200, 80}))
        << listed[2].rect.x << " " << listed[2].rect.y << " " << listed[2].rect.w << " " << listed[2].rect.h;
}

TEST(ScriptedHold, KeepsTheControlUnderItPressedForItsWholeDuration) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    UiButton& button = MakeButton(canvas, "BuyButton", {});
    int downs = 0;
    int ups = 0;
    int clicks = 0;
    button.onPressDown.Subscribe([&] { ++downs; });
    button.onPressUp.Subscribe([&] { ++ups; });
    button.onClick.Subscribe([&] { ++clicks; });
    // Starts at 0.5 s, holds the middle of the screen (0.5 of its width and height) and lasts 1 s,
    // so the finger lifts at about 1.5 s.
    auto script = InputScript::Parse("0.5 hold 0.5 0.5 1.0\n");
    ASSERT_TRUE(script) << script.error();
    InputScriptPlayer player(std::move(*script));
    t.input.SetScreenSize(540, 960);

    int pressedFrames = 0;
    double time = 0.0;
    // 180 frames are 3 s, so the release and the frames after it are covered as well.
    for (int frame = 0; frame < 180; ++frame, time += 1.0 / 60.0) {
        // The order matters: the frame's input is opened, the script adds its touches, and only
        // then does the UI read them. With HandleInput before Play, the UI would miss what the
        // script adds this frame.
        t.input.BeginFrame();
        player.Play(time, t.input);
        t.ui.HandleInput(t.input);
        t.rig.StepFrame();
        pressedFrames += button.IsPressed() ? 1 : 0;
        // Ends a few frames before the release at 1.5 s, so rounding in the summed time cannot
        // trip the check.
        if (time < 1.45) {
            EXPECT_EQ(ups, 0) << "lifted early at " << time;
        }
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The finger is lifted over the button it pressed, so the long hold still ends in a single
    // click.
    EXPECT_EQ(clicks, 1);
    // 1 s at 60 steps per second. One frame of tolerance allows for the rounding of the added 1/60
    // steps at both ends.
    EXPECT_NEAR(pressedFrames, 60, 1);
    EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace engine::test
