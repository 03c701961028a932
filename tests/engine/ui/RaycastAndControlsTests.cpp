/*
 * Checks which image a touch reaches and what buttons, toggles and sliders make of it. The tests
 * build small trees of boxes on a canvas, lay them out, then either cast a ray at a point or feed
 * touch phases through the rig, one call after another. Several change a flag after the layout and
 * cast again without a new one, so the cast has to read the current state. Controls are also
 * pressed by node name through the input module's registry, which must follow the same rules on
 * hidden and disabled nodes.
 */
#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiToggle.h"

namespace engine::test {
namespace {

// Boxes made with a zero offset have their centre here; a 100 by 100 box covers x 220 to 320 and y
// 430 to 530.
constexpr Vec2 kCentre{270, 480};

TEST(UiRaycast, TopmostTargetWinsAndNonTargetsLetTouchesThrough) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& back = UiTestRig::MakeBox(canvas, "Back", {}, {300, 300});
    Node& front = UiTestRig::MakeBox(canvas, "Front", {}, {100, 100});
    t.ui.UpdateLayout();
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &front);
    // x 150 is on Back (120 to 420) but left of Front (220 to 320).
    EXPECT_EQ(&t.ui.Raycast({270 - 120, 480})->node(), &back);
    EXPECT_EQ(t.ui.Raycast({10, 10}), nullptr);

    // No new layout from here on: the target flag and the active state must be read when the ray
    // is cast.
    front.GetComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &back);

    front.GetComponent<UiImage>()->raycastTarget = true;
    front.SetActive(false);
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &back);
}

TEST(UiRaycast, CanvasGroupThatDoesNotBlockPassesTouchesToWhatIsBeneath) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& back = UiTestRig::MakeBox(canvas, "Back", {}, {300, 300});
    Node& panel = UiTestRig::MakeNode(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    UiTestRig::MakeBox(panel, "Cover", {}, {200, 200});
    auto& group = panel.AddComponent<CanvasGroup>();
    t.ui.UpdateLayout();
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "Cover");
    // The group sits on the panel, not on the cover, so the flag has to count for the nodes below
    // it.
    group.blocksRaycasts = false;
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &back);
    // Alpha alone does not stop touches: a faded panel still catches them.
    group.blocksRaycasts = true;
    group.alpha = 0.0f;
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "Cover");
}

TEST(UiRaycast, HigherCanvasOrderIsHitFirstWhateverTheTreeOrder) {
    UiTestRig t;
    Node& high = t.MakeCanvas("Popup", 10);
    Node& low = t.MakeCanvas("Hud", 0);
    UiTestRig::MakeBox(high, "PopupBox", {}, {100, 100});
    UiTestRig::MakeBox(low, "HudBox", {}, {100, 100});
    t.ui.UpdateLayout();
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "PopupBox");
    low.GetComponent<Canvas>()->sortingOrder = 20;
    t.ui.UpdateLayout();
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "HudBox");
    // With the winner hidden, the next canvas in order gets the point, again without a new layout.
    low.SetActive(false);
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "PopupBox");
}

TEST(UiRaycast, NestedCanvasLaysOutInItsParentButSortsOnItsOwn) {
    UiTestRig t;
    Node& hud = t.MakeCanvas("Hud", 0);
    Node& panel = UiTestRig::MakeNode(hud, "Panel", {0, 0}, {0.5f, 1}, {0, 0}, {}, {});
    Node& inner = UiTestRig::MakeNode(panel, "Overlay", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    inner.AddComponent<Canvas>().sortingOrder = 20;
    UiTestRig::MakeBox(inner, "OverlayBox", {}, {100, 100});
    Node& popup = t.MakeCanvas("Popup", 10);
    // An offset of -135 from the centre gives x 135, the same square as the overlay's box, so just
    // the canvas orders decide between the two.
    UiTestRig::MakeBox(popup, "PopupBox", {-135, 0}, {100, 100});
    t.ui.UpdateLayout();
    // The overlay sits in the left half (centre x 135) and, at order 20, above the popup's box there.
    EXPECT_TRUE(Near(inner.Find("OverlayBox")->GetComponent<RectTransform>()->ScreenRectangle(),
                     {85, 430, 100, 100}));
    EXPECT_EQ(t.ui.Raycast({135, 480})->node().Name(), "OverlayBox");
    // 5 is still above the HUD's 0 but below the popup's 10, so the popup wins although the
    // overlay's parent has not changed.
    inner.GetComponent<Canvas>()->sortingOrder = 5;
    EXPECT_EQ(t.ui.Raycast({135, 480})->node().Name(), "PopupBox");
    // A group above a nested canvas still decides whether it catches touches.
    panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // The popup covers the same point and would be hit in the overlay's place; with it hidden, a
    // null result shows that the group reached through the nested canvas.
    popup.SetActive(false);
    EXPECT_EQ(t.ui.Raycast({135, 480}), nullptr);
}

TEST(UiRaycast, FillsTheInputModulesOverTheUiHook) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    // Offsets go up while screen y goes down: -200 puts the label's centre at y 680.
    Node& label = UiTestRig::MakeBox(canvas, "Label", {0, -200}, {100, 100});
    label.GetComponent<UiImage>()->raycastTarget = false;
    UiTestRig::MakeBox(canvas, "Button", {}, {100, 100});
    t.ui.UpdateLayout();
    EXPECT_TRUE(t.input.IsOverUi(kCentre));
    EXPECT_FALSE(t.input.IsOverUi({270, 680}));  // over the label, which catches nothing
    EXPECT_FALSE(t.input.IsOverUi({20, 20}));
    // After detaching, the input module answers no even at a point the button covers.
    t.ui.DetachInput();
    EXPECT_FALSE(t.input.IsOverUi(kCentre));
}

// A laid-out canvas with one button at the centre and a click counter. The click handler keeps a
// pointer to this object, so a rig must stay where it was made.
struct ButtonRig : UiTestRig {
    Node* canvas = nullptr;
    Node* node = nullptr;
    UiButton* button = nullptr;
    int clicks = 0;

    ButtonRig() {
        canvas = &MakeCanvas();
        node = &MakeBox(*canvas, "AutoButton", {}, {100, 100});
        button = &node->AddComponent<UiButton>();
        button->onClick.Subscribe([this] { ++clicks; });
        ui.UpdateLayout();
    }
};

TEST(UiButtonPress, TapInsideClicksOnceOnLifting) {
    ButtonRig t;
    t.Touch(kCentre, TouchPhase::Began);
    EXPECT_EQ(t.clicks, 0);
    EXPECT_TRUE(t.button->IsPressed());
    t.Touch(kCentre, TouchPhase::Stationary);
    // x 290 is still inside the box, which ends at 320, so the press goes on.
    t.Touch({kCentre.x + 20, kCentre.y}, TouchPhase::Moved);
    EXPECT_EQ(t.clicks, 0);
    t.Touch({kCentre.x + 20, kCentre.y}, TouchPhase::Ended);
    EXPECT_EQ(t.clicks, 1);
    EXPECT_FALSE(t.button->IsPressed());
    t.Idle();
    t.Idle();
    EXPECT_EQ(t.clicks, 1);
}

TEST(UiButtonPress, NoClickWhenTheFingerLeavesDisabledCoveredOrCanceled) {
    {
        ButtonRig t;
        t.Touch(kCentre, TouchPhase::Began);
        // x 470 is well outside the box; the button stops showing as pressed before the finger
        // lifts.
        t.Touch({kCentre.x + 200, kCentre.y}, TouchPhase::Moved);
        EXPECT_FALSE(t.button->IsPressed());
        t.Touch({kCentre.x + 200, kCentre.y}, TouchPhase::Ended);
        EXPECT_EQ(t.clicks, 0) << "lifted outside";
    }
    {
        ButtonRig t;
        t.Touch({kCentre.x + 200, kCentre.y}, TouchPhase::Began);
        // The press belongs to what the finger first went down on, so sliding onto the button and
        // lifting there is no click.
        t.Touch(kCentre, TouchPhase::Moved);
        t.Touch(kCentre, TouchPhase::Ended);
        EXPECT_EQ(t.clicks, 0) << "went down outside and slid in";
    }
    {
        ButtonRig t;
        t.button->interactable = false;
        t.Tap(kCentre);
        EXPECT_EQ(t.clicks, 0) << "not interactable";
        // A press from code is refused as well, and says so by returning false.
        EXPECT_FALSE(t.button->Press());
    }
    {
        ButtonRig t;
        t.canvas->AddComponent<CanvasGroup>().interactable = false;
        t.Tap(kCentre);
        EXPECT_EQ(t.clicks, 0) << "group not interactable";
    }
    {
        ButtonRig t;
        // A later sibling lies on top; the curtain has no button of its own and simply swallows
        // the tap.
        UiTestRig::MakeBox(*t.canvas, "Curtain", {}, {540, 960});
        t.ui.UpdateLayout();
        t.Tap(kCentre);
        EXPECT_EQ(t.clicks, 0) << "covered by a later image";
    }
    {
        ButtonRig t;
        t.Touch(kCentre, TouchPhase::Began);
        t.Touch(kCentre, TouchPhase::Canceled);
        EXPECT_EQ(t.clicks, 0) << "canceled";
    }
    {
        ButtonRig t;
        t.Touch(kCentre, TouchPhase::Began);
        // The node goes away between down and up, so the lift has to check the button again rather
        // than trust the touch that began.
        t.node->SetActive(false);
        t.Touch(kCentre, TouchPhase::Ended);
        EXPECT_EQ(t.clicks, 0) << "hidden while held";
    }
}

TEST(UiButtonPress, HoldRaisesDownOnceAndUpOnceHoweverItEnds) {
    // Ending 0 lifts the finger, 1 cancels the touch, and 2 hides the node while it is held.
    for (int ending = 0; ending < 3; ++ending) {
        ButtonRig t;
        int downs = 0;
        int ups = 0;
        t.button->onPressDown.Subscribe([&] { ++downs; });
        t.button->onPressUp.Subscribe([&] { ++ups; });
        t.Touch(kCentre, TouchPhase::Began);
        // IsPressed turns false when the finger slides off, but the up event waits for the hold to
        // end; coming back raises no second down.
        t.Touch({kCentre.x + 200, kCentre.y}, TouchPhase::Moved);  // sliding off keeps the hold
        t.Touch(kCentre, TouchPhase::Moved);
        EXPECT_EQ(ups, 0);
        if (ending == 0) {
            t.Touch(kCentre, TouchPhase::Ended);
        } else if (ending == 1) {
            t.Touch(kCentre, TouchPhase::Canceled);
        } else {
            t.node->SetActive(false);
            t.Touch(kCentre, TouchPhase::Ended);
        }
        // One more frame, so that an up event raised twice or late would show in the counts.
        t.Idle();
        EXPECT_EQ(downs, 1) << ending;
        EXPECT_EQ(ups, 1) << ending;
    }
}

TEST(UiButtonPress, TouchOnAChildImageClicksTheButtonAbove) {
    ButtonRig t;
    // With the button's own image out of the way, the ray finds the icon, and the click has to
    // climb from there to the button on the parent.
    t.node->GetComponent<UiImage>()->raycastTarget = false;
    UiTestRig::MakeBox(*t.node, "Icon", {}, {40, 40});
    t.ui.UpdateLayout();
    t.Tap(kCentre);
    EXPECT_EQ(t.clicks, 1);
    // x 305 is inside the button (to 320) but outside the icon, which covers 250 to 290.
    t.Tap({kCentre.x + 35, kCentre.y});  // on the button's rect but its own image catches nothing
    EXPECT_EQ(t.clicks, 1);
}

TEST(UiButtonPress, PressedAndDisabledLooksGoOnTheImage) {
    ButtonRig t;
    t.button->pressedSprite = "sprites/pressed.svg";
    auto* image = t.node->GetComponent<UiImage>();
    t.Touch(kCentre, TouchPhase::Began);
    // The look is applied by hand here, so the check does not depend on a frame being drawn.
    t.button->ApplyLook();
    EXPECT_EQ(image->stateTint, t.button->pressedColor);
    EXPECT_EQ(image->ShownSprite(), "sprites/pressed.svg");
    t.Touch(kCentre, TouchPhase::Ended);
    t.button->interactable = false;
    t.button->ApplyLook();
    EXPECT_EQ(image->stateTint, t.button->disabledColor);
    // Disabled changes the tint but brings back the image's own sprite, as the pressed one belongs
    // to the held state.
    EXPECT_EQ(image->ShownSprite(), image->sprite);
}

TEST(UiControlRegistry, PressByNameReachesOnlyActiveInteractableControls) {
    ButtonRig t;
    // The name is the node's; the press raises the same onClick as a tap.
    EXPECT_TRUE(t.input.controls.Press("AutoButton"));
    EXPECT_EQ(t.clicks, 1);
    t.button->interactable = false;
    EXPECT_FALSE(t.input.controls.IsActive("AutoButton"));
    EXPECT_FALSE(t.input.controls.Press("AutoButton"));
    t.button->interactable = true;
    t.node->SetActive(false);
    EXPECT_FALSE(t.input.controls.Press("AutoButton"));
    EXPECT_EQ(t.clicks, 1);
    t.node->SetActive(true);
    EXPECT_TRUE(t.input.controls.Press("AutoButton"));
    EXPECT_EQ(t.clicks, 2);
    t.node->Destroy();
    // Destroy alone is not enough: the node is freed at the frame's end, and the registry must
    // then have dropped its entry.
    t.rig.StepFrame();
    EXPECT_FALSE(t.input.controls.Press("AutoButton"));
    EXPECT_EQ(t.input.controls.Count(), 0u);
}

TEST(UiToggleTests, ClickFlipsAndShowsTheCheckmark) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& node = UiTestRig::MakeBox(canvas, "TermServiceToggle", {}, {80, 80});
    Node& check = UiTestRig::MakeBox(node, "Checkmark", {}, {40, 40});
    auto& toggle = node.AddComponent<UiToggle>();
    std::vector<bool> changes;
    toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    // Adding the toggle already hides the check mark, because it starts off.
    EXPECT_FALSE(check.ActiveSelf());
    t.ui.UpdateLayout();
    t.Tap(kCentre);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.ActiveSelf());
    // The check mark is now on top; touching it still flips the toggle above it.
    t.Tap(kCentre);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(t.input.controls.Press("TermServiceToggle"));
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    // The first call turns it off silently; the second then finds the value unchanged and raises
    // nothing, so the list stays at three.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_FALSE(check.ActiveSelf());
}

TEST(UiSliderTests, ValueMapsOntoTheRangeAndTheFill) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& node =
        UiTestRig::MakeNode(canvas, "TimeBar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 40});
    node.AddComponent<UiImage>();
    Node& fill = UiTestRig::MakeNode(node, "Fill", {0, 0}, {1, 1}, {0, 0.5f}, {}, {});
    auto& slider = node.AddComponent<UiSlider>();
    slider.minValue = 0;
    slider.maxValue = 30;
    std::vector<float> seen;
    slider.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    struct Case {
        float set;
        bool whole;
        float value;
        float fraction;
    };
    // Values are held to 0..30, and with whole numbers rounded to the nearest: 7.6 becomes 8, a
    // fraction of 8/30. The same fraction moves the fill's right anchor.
    for (const Case c : {Case{15, false, 15, 0.5f}, Case{-3, false, 0, 0}, Case{45, false, 30, 1},
                         Case{7.6f, true, 8, 8.0f / 30}, Case{7.4f, true, 7, 7.0f / 30}}) {
        slider.wholeNumbers = c.whole;
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.fraction) << c.set;
        EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, c.fraction) << c.set;
    }
    // The event carries the value after clamping and rounding, so -3 arrives as 0 and 45 as 30.
    EXPECT_EQ(seen, (std::vector<float>{15, 0, 30, 8, 7}));

    slider.wholeNumbers = false;
    t.ui.UpdateLayout();
    t.Touch({70 + 100, 480}, TouchPhase::Began);  // a quarter of the way along (the bar starts at x 70)
    EXPECT_NEAR(slider.Value(), 7.5f, 0.01f);
    // 300 of the bar's 400 units is three quarters, and 0.75 * 30 = 22.5.
    t.Touch({70 + 300, 480}, TouchPhase::Moved);
    EXPECT_NEAR(slider.Value(), 22.5f, 0.01f);
    // Far past the bar's right end at x 470, the drag still holds the slider and the value stops
    // at the maximum.
    t.Touch({900, 480}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(slider.Value(), 30.0f);
    t.Touch({900, 480}, TouchPhase::Ended);

    // A fill image with a fill method shows the value as its fill amount instead.
    auto& image = fill.AddComponent<UiImage>();
    image.fillMethod = FillMethod::Horizontal;
    // The image was added after the slider, so the slider must look for it when a value is set; 6
    // of 30 gives 0.2.
    slider.SetValue(6);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.2f);
}

}  // namespace
}  // namespace engine::test
