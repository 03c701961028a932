// The layout is made when a frame first needs it (a touch, a rect read) and stands for that frame; the
// touch targets it lists are checked again when a touch comes, as panels, orders, buttons, groups and
// scroll views change between the layout and the touch.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"

namespace engine::test {
namespace {

constexpr Vec2 kCentre{270, 480};

TEST(UiLazyLayout, MadeWhenFirstAskedStandsForTheFrameAndTheNextTouchSeesChanges) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& box = UiTestRig::MakeBox(canvas, "Box", {}, {100, 100});
    int clicks = 0;
    box.AddComponent<UiButton>().onClick.Subscribe([&] { ++clicks; });
    auto& rt = *box.GetComponent<RectTransform>();

    // A frame without touches lays nothing out until a rect is read.
    t.Idle();
    EXPECT_FALSE(t.ui.HasLayout());
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {220, 430, 100, 100}));
    EXPECT_TRUE(t.ui.HasLayout());

    // A write after this frame's layout (a tween moving the node) shows from the next frame on.
    box.transform.localPosition = {200, 0};
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {220, 430, 100, 100}));
    t.Idle();
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {420, 430, 100, 100}));

    // Moved again mid-frame: the next touch finds it where it is now, not where the old layout had it.
    box.transform.localPosition = {0, 0};
    t.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    t.Tap({470, 480});
    EXPECT_EQ(clicks, 1);

    // Drawing lays out afresh (UpdateLayout), so the last writes of a frame are drawn.
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {220, 430, 100, 100}));
    box.transform.localPosition = {-200, 0};
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {220, 430, 100, 100}));
    t.ui.UpdateLayout();
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {20, 430, 100, 100}));

    // A new safe area (a turned or resized screen) counts at the next read.
    t.ui.SetSafeArea(ScreenRect{0, 100, 540, 860});
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {20, 480, 100, 100}));
}

TEST(UiLazyLayout, ANodeFreedAfterTheFramesLayoutIsNotReachedByALaterTouch) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& back = UiTestRig::MakeBox(canvas, "Back", {}, {300, 300});
    Node& front = UiTestRig::MakeBox(canvas, "Front", {}, {100, 100});
    t.Touch(kCentre, TouchPhase::Began);  // lays out with Front listed
    front.Destroy();
    t.rig.StepFrame();  // frees it at the frame's end
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &back);
}

// A button in front on a higher canvas, inside a scroll view, over a button on the HUD; each case
// changes one thing and says which button a tap clicks (or none: a disabled button swallows it).
struct Stage {
    UiTestRig t;
    Node* popup = nullptr;
    Node* panel = nullptr;
    Node* scroll = nullptr;
    UiButton* back = nullptr;
    UiButton* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;

    Stage() {
        Node& hud = t.MakeCanvas("Hud", 0);
        popup = &t.MakeCanvas("Popup", 5);
        back = &UiTestRig::MakeBox(hud, "Back", {}, {300, 300}).AddComponent<UiButton>();
        panel = &UiTestRig::MakeNode(*popup, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        // The scroll view sits left of the centre; its child reaches over the centre, so clipping
        // decides whether the centre is on it.
        scroll = &UiTestRig::MakeNode(*panel, "Scroll", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0},
                                      {100, 100});
        scroll->AddComponent<ScrollRect>().clip = false;
        front = &UiTestRig::MakeBox(*scroll, "Front", {150, 0}, {100, 100}).AddComponent<UiButton>();
        back->onClick.Subscribe([this] { ++backClicks; });
        front->onClick.Subscribe([this] { ++frontClicks; });
    }
};

TEST(UiLazyLayout, TouchesFindTheRightControlAfterChangesMadeSinceTheLayout) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;  // made after this frame's layout
        const char* hit;                     // the node the ray cast finds at the centre
        int backClicks;
        int frontClicks;
        std::function<void(Stage&)> before = [](Stage&) {};  // made before the layout
    };
    const Case cases[] = {
        {"nothing changed", [](Stage&) {}, "Front", 0, 1},
        {"panel hidden", [](Stage& s) { s.panel->SetActive(false); }, "Back", 1, 0},
        {"panel shown", [](Stage& s) { s.panel->SetActive(true); }, "Front", 0, 1,
         [](Stage& s) { s.panel->SetActive(false); }},
        {"popup canvas ordered below the HUD",
         [](Stage& s) { s.popup->GetComponent<Canvas>()->sortingOrder = -1; }, "Back", 1, 0},
        {"front button disabled", [](Stage& s) { s.front->interactable = false; }, "Front", 0, 0},
        {"group lets touches through",
         [](Stage& s) { s.panel->AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Back", 1, 0},
        {"group that ignores its parents blocks again",
         [](Stage& s) {
             s.popup->AddComponent<CanvasGroup>().blocksRaycasts = false;
             auto& g = s.panel->AddComponent<CanvasGroup>();
             g.ignoreParentGroups = true;
         },
         "Front", 0, 1},
        {"scroll view clips", [](Stage& s) { s.scroll->GetComponent<ScrollRect>()->clip = true; }, "Back", 1,
         0},
        {"front image no target",
         [](Stage& s) { s.front->node().GetComponent<UiImage>()->raycastTarget = false; }, "Back", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s;
        c.before(s);
        s.t.Idle();
        s.t.ui.UpdateLayout();  // this frame's layout is made before the change
        c.change(s);
        const UiGraphic* hit = s.t.ui.Raycast(kCentre);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->node().Name(), c.hit);
        s.t.Tap(kCentre);
        EXPECT_EQ(s.backClicks, c.backClicks);
        EXPECT_EQ(s.frontClicks, c.frontClicks);
    }
}

}  // namespace
}  // namespace engine::test
