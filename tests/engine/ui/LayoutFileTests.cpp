/*
 * Builds node trees from JSON layout descriptions, read from a file or passed as text, and checks
 * the result through the nodes, their components and the press-by-name controls of the test rig.
 * Each build hands back either the root node or an error message, so a test asserts success before
 * it dereferences the result, and asserts failure before it reads the message. The cases run from
 * a full sample panel through faulty input, rereading of changed files and clipped messages to
 * nodes that start inactive.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "UiTestRig.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

TEST(UiLayoutFile, SampleBuildsNamedNodesWithTheirComponents) {
    UiTestRig t;
    auto built = UiLayout::Instantiate("ui/ToolkitSample.json", t.rig.scene.Root());
    ASSERT_TRUE(built) << built.error();
    Node& root = **built;
    EXPECT_EQ(root.Name(), "SampleCanvas");
    EXPECT_TRUE(root.ActiveInHierarchy());
    ASSERT_NE(root.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(root.GetComponent<Canvas>()->sortingOrder, 5);
    // Building the tree is enough to register its canvas with the UI; no frame is stepped first.
    EXPECT_EQ(t.ui.Canvases().size(), 1u);

    // FindDescendant takes a bare name at any depth, while Find below takes a slash-separated path
    // from the node it is called on.
    for (const char* name :
         {"Dim", "Panel", "Title", "Body", "TermServiceToggle", "TermPrivacyToggle", "TimeBar", "Ring",
          "Slots", "Content", "Slot7", "CouponInput", "TermAgreeButton"}) {
        EXPECT_NE(root.FindDescendant(name), nullptr) << name;
    }
    EXPECT_NE(root.Find("Panel/ServiceRow/TermServiceToggle/Checkmark"), nullptr);
    EXPECT_NE(root.Find("Panel")->GetComponent<CanvasGroup>(), nullptr);

    auto* service = root.FindDescendant("TermServiceToggle")->GetComponent<UiToggle>();
    auto* privacy = root.FindDescendant("TermPrivacyToggle")->GetComponent<UiToggle>();
    // Both pointers are dereferenced from here on, so a missing toggle has to end the test here.
    ASSERT_TRUE(service && privacy);
    EXPECT_TRUE(service->IsOn());
    // The checkmark node's own active flag must match the toggle's state straight after the build,
    // before any press.
    EXPECT_TRUE(service->node().Find("Checkmark")->ActiveSelf());
    EXPECT_FALSE(privacy->IsOn());
    EXPECT_FALSE(privacy->node().Find("Checkmark")->ActiveSelf());

    auto* slider = root.FindDescendant("TimeBar")->GetComponent<UiSlider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 18.0f);
    EXPECT_FALSE(slider->interactable);

    auto* ring = root.FindDescendant("Ring")->GetComponent<UiImage>();
    EXPECT_EQ(ring->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(ring->fillAmount, 0.7f);

    auto* title = root.FindDescendant("Title")->GetComponent<UiText>();
    EXPECT_EQ(title->align, HorizontalAlign::Center);
    EXPECT_TRUE(title->bestFit);
    auto* label = root.FindDescendant("ServiceLabel")->GetComponent<UiText>();
    EXPECT_EQ(label->translationKey, "termservice");
    // Until a translation runs, the label shows its key as its text.
    EXPECT_EQ(label->text, "termservice");
    // The callback wraps each key in brackets, so the new text proves it was called with the
    // label's key. The result counts the translated texts: only one in the sample has a key.
    EXPECT_EQ(UiText::TranslateAll(root, [](std::string_view key) { return "[" + std::string(key) + "]"; }),
              1);
    EXPECT_EQ(label->text, "[termservice]");

    EXPECT_EQ(root.FindDescendant("CouponInput")->GetComponent<UiInputField>()->characterLimit, 12);
    EXPECT_NE(root.FindDescendant("Slots")->GetComponent<ScrollRect>(), nullptr);
    EXPECT_NE(root.FindDescendant("Content")->GetComponent<GridLayoutGroup>(), nullptr);

    // The named controls are reachable by scripts: presses flip the toggles and click the button.
    int agreed = 0;
    root.FindDescendant("TermAgreeButton")->GetComponent<UiButton>()->onClick.Subscribe([&] { ++agreed; });
    // Press reports whether the press was accepted: the privacy toggle starts off and flips on,
    // while Slot3 below is refused.
    EXPECT_TRUE(t.input.controls.Press("TermPrivacyToggle"));
    EXPECT_TRUE(privacy->IsOn());
    EXPECT_TRUE(t.input.controls.Press("TermAgreeButton"));
    EXPECT_EQ(agreed, 1);
    EXPECT_FALSE(t.input.controls.Press("Slot3")) << "not interactable";

    // The grid content grew to hold its slots: 8 cells in 3 columns of 80 + 8 is 3 rows.
    t.ui.UpdateLayout();
    // The height adds up to 8 + 240 + 16 + 8 = 272: three rows of cells, two gaps between them and
    // 8 at each end.
    EXPECT_FLOAT_EQ(root.FindDescendant("Content")->GetComponent<RectTransform>()->Size().y,
                    8 + 3 * 80 + 2 * 8 + 8);
}

TEST(UiLayoutFile, BadFilesBuildNothingAndSayWhereTheFaultIs) {
    struct Case {
        const char* json;
        // A fragment the message must contain. For nested nodes it includes the path, so a bad
        // rect on B inside A is reported under A/B.rect.
        const char* mentions;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"children": []})", "needs a \"name\""},
        {R"({"name": "A", "colour": "#FFF"})", "A: unknown key \"colour\""},
        {R"({"name": "A", "children": [{"name": "B", "rect": {"size": [1]}}]})",
         "A/B.rect: size: expected 2 numbers"},
        {R"({"name": "A", "children": [{"name": "B", "text": {"size": "big"}}]})",
         "A/B.text: size: expected a number"},
        {R"({"name": "A", "image": {"color": "red"}})", "A.image: color: expected"},
        {R"({"name": "A", "image": {"fill": {"method": "spiral"}}})", "\"spiral\" is not one of"},
        {R"({"name": "A", "vertical": {}, "grid": {}})", "one layout"},
        {R"({"name": "A", "active": 1})", "active: expected true or false"},
        {R"({"name": "A", "children": {}})", "children: expected a list"},
    };
    // A new rig for each case keeps leftovers of one failed build from being counted in the next.
    for (const Case& c : cases) {
        UiTestRig t;
        auto built = UiLayout::InstantiateText(c.json, t.rig.scene.Root(), "ui/Broken.json");
        ASSERT_FALSE(built) << c.json;
        EXPECT_NE(built.error().find("ui/Broken.json"), std::string::npos) << built.error();
        EXPECT_NE(built.error().find(c.mentions), std::string::npos) << built.error();
        // Destroyed nodes are freed at the end of a frame, so the count of children is taken only
        // after one has passed.
        t.rig.StepFrame();
        EXPECT_EQ(t.rig.scene.Root().ChildCount(), 0) << c.json;
        EXPECT_EQ(t.input.controls.Count(), 0u);
    }
    UiTestRig t;
    auto missing = UiLayout::Instantiate("ui/NoSuchPanel.json", t.rig.scene.Root());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("NoSuchPanel.json"), std::string::npos);
}

// A file is parsed once and built as often as asked; a file changed on disk is read again.
TEST(UiLayoutFile, AFileBuiltAgainIsTheSameUntilItChangesOnDisk) {
    const ::test::TempFolder folder("lumbrith-layout");
    const auto file = folder / "row.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the build reads it.
    std::ofstream(file) << R"({"name": "Row", "children": [{"name": "Label"}]})";
    UiTestRig t;
    for (int i = 0; i < 3; ++i) {
        auto built = UiLayout::Instantiate(file, t.rig.scene.Root());
        ASSERT_TRUE(built) << built.error();
        EXPECT_EQ((*built)->Name(), "Row");
        EXPECT_NE((*built)->FindDescendant("Label"), nullptr);
    }
    // Each build adds its own tree beside the earlier ones instead of replacing them.
    EXPECT_EQ(t.rig.scene.Root().ChildCount(), 3);
    // This text is 8 bytes longer than the first, so the file's size changes even if both writes
    // get the same timestamp.
    std::ofstream(file) << R"({"name": "LongerRow", "children": [{"name": "Caption"}]})";
    auto changed = UiLayout::Instantiate(file, t.rig.scene.Root());
    ASSERT_TRUE(changed) << changed.error();
    EXPECT_EQ((*changed)->Name(), "LongerRow");
    EXPECT_NE((*changed)->FindDescendant("Caption"), nullptr);
    // An unreadable new version must give an error, not the tree from the last good one.
    std::ofstream(file) << "{ broken";
    auto broken = UiLayout::Instantiate(file, t.rig.scene.Root());
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error().find("not valid JSON"), std::string::npos) << broken.error();
}

TEST(UiLayoutFile, AnErrorQuotesAtMostEightyCharactersOfABadKeyOrName) {
    const std::string word(100'000, 'k');
    // The number in brackets is the full length of the word, not of the part left out.
    const std::string clipped = std::string(80, 'k') + "... [100000 bytes]";
    // The long word stands in turn as an unknown key, as the name of the node at fault and as a
    // value outside the allowed set.
    const std::string cases[] = {
        R"({"name": "A", ")" + word + R"(": 1})",
        R"({"name": ")" + word + R"(", "colour": "#FFF"})",
        R"({"name": "A", "image": {"fill": {"method": ")" + word + R"("}}})",
    };
    for (const std::string& json : cases) {
        UiTestRig t;
        auto built = UiLayout::InstantiateText(json, t.rig.scene.Root(), "ui/Broken.json");
        ASSERT_FALSE(built);
        EXPECT_NE(built.error().find(clipped), std::string::npos) << built.error().substr(0, 200);
        // The clipped word takes 98 characters, which leaves about 200 for the file name and the
        // rest; one unclipped copy would break the limit.
        EXPECT_LT(built.error().size(), 300u);
    }
}

TEST(UiLayoutFile, InactiveNodesStayAsleepUntilShown) {
    UiTestRig t;
    auto built = UiLayout::InstantiateText(
        R"({"name": "Quit", "canvas": {}, "children": [
              {"name": "QuitPanel", "active": false, "children": [
                  {"name": "QuitYesButton", "image": {}, "button": {}}]}]})",
        t.rig.scene.Root(), "quit");
    ASSERT_TRUE(built) << built.error();
    // The button itself is not marked inactive; its inactive parent QuitPanel is what keeps it out
    // of reach.
    EXPECT_FALSE(t.input.controls.Press("QuitYesButton"));
    (*built)->Find("QuitPanel")->SetActive(true);
    // No frame passes after SetActive, so the button has to be pressable at once.
    EXPECT_TRUE(t.input.controls.Press("QuitYesButton"));
}

}  // namespace
}  // namespace engine::test
