// The UI passes keep each node's components between frames; whatever changes after one layout (a rect
// moved or scaled by a tween, a node shown, a component or a child added, a node moved elsewhere) must
// show in the next frame's layout and ray cast.
#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::test {
namespace {

constexpr Vec2 kCentre{270, 480};

TEST(UiLayoutChanges, MovesScalesAndActivationShowInTheNextFrame) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& box = UiTestRig::MakeBox(canvas, "Box", {}, {100, 100});
    t.Idle();
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &box);

    // A move tween writes the local position directly.
    box.transform.localPosition = {200, 0};
    t.Idle();
    EXPECT_EQ(t.ui.Raycast(kCentre), nullptr);
    EXPECT_EQ(&t.ui.Raycast({470, 480})->node(), &box);
    EXPECT_TRUE(Near(box.GetComponent<RectTransform>()->ScreenRectangle(), {420, 430, 100, 100}));

    // A bounce scales it about its pivot.
    box.transform.localScale = {2, 2};
    t.Idle();
    EXPECT_TRUE(Near(box.GetComponent<RectTransform>()->ScreenRectangle(), {370, 380, 200, 200}));
    EXPECT_EQ(&t.ui.Raycast({380, 480})->node(), &box);

    box.SetActive(false);
    t.Idle();
    EXPECT_EQ(t.ui.Raycast({470, 480}), nullptr);
    box.SetActive(true);
    t.Idle();
    EXPECT_EQ(&t.ui.Raycast({470, 480})->node(), &box);

    // Anchors and size set after a layout.
    auto& rt = *box.GetComponent<RectTransform>();
    rt.sizeDelta = {10, 10};
    box.transform.localScale = {1, 1};
    t.Idle();
    EXPECT_TRUE(Near(rt.ScreenRectangle(), {465, 475, 10, 10}));
}

TEST(UiLayoutChanges, ComponentsAndChildrenAddedAfterALayoutCount) {
    UiTestRig t;
    Node& canvas = t.MakeCanvas();
    Node& back = UiTestRig::MakeBox(canvas, "Back", {}, {300, 300});
    Node& plain =
        UiTestRig::MakeNode(canvas, "Plain", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    t.Idle();
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &back);

    // A picture added to a node already laid out catches touches at once.
    plain.AddComponent<UiImage>();
    t.Idle();
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &plain);

    // A group added later fades and frees what lies beneath it.
    auto& group = plain.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &back);
    group.blocksRaycasts = true;

    // A child added under a laid-out node, and a layout group added later, arrange it.
    Node& child = UiTestRig::MakeBox(plain, "Child", {}, {20, 20});
    t.Idle();
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &child);
    plain.AddComponent<VerticalLayoutGroup>();
    t.Idle();
    const ScreenRect r = child.GetComponent<RectTransform>()->ScreenRectangle();
    EXPECT_TRUE(Near(r, {220, 430, 20, 20})) << r.x << "," << r.y;

    // Moved under another parent, it follows that parent's rect.
    auto& childRt = *child.GetComponent<RectTransform>();
    childRt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    childRt.pivot = {0.5f, 0.5f};
    childRt.SetAnchoredPosition({});
    child.SetParent(back);
    plain.SetActive(false);
    t.Idle();
    EXPECT_EQ(&t.ui.Raycast(kCentre)->node(), &child);
    EXPECT_TRUE(Near(child.GetComponent<RectTransform>()->ScreenRectangle(), {260, 470, 20, 20}));

    // A node destroyed this frame stops being hit.
    child.Destroy();
    EXPECT_NE(&t.ui.Raycast(kCentre)->node(), &child);
}

TEST(UiLayoutChanges, ACanvasAddedAboveAfterALayoutNestsItsTree) {
    UiTestRig t;
    Node& outer = t.MakeCanvas("Outer", 0);
    Node& inner = UiTestRig::MakeNode(outer, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    UiTestRig::MakeBox(inner, "InnerBox", {}, {100, 100});
    UiTestRig::MakeBox(outer, "OuterBox", {}, {100, 100});
    t.Idle();
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "OuterBox");
    // The inner node becomes its own canvas, drawn and hit above the outer one.
    inner.AddComponent<Canvas>().sortingOrder = 5;
    t.Idle();
    EXPECT_EQ(t.ui.Raycast(kCentre)->node().Name(), "InnerBox");
}

}  // namespace
}  // namespace engine::test
