/*
 * Checks how nodes are found, ordered and moved within the tree, and how a transform's local
 * values combine with its parents' into world values. The fixture loads its scene before each test
 * but steps no frame, since none of these results depend on one. Three nodes share the name
 * Button, so a lookup has to show which of them it reached, by path, tag or component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Probe.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneTestRig.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::SceneTestRig;
using engine::Vec2;

struct Marker : engine::Component {};
struct Other : engine::Component {};

struct TreeFixture : ::testing::Test {
    std::vector<std::string> log;
    SceneTestRig rig{[](Scene& scene) {
        Node& canvas = scene.Root().AddChild("Canvas");
        Node& panel = canvas.AddChild("Panel");
        // Marker sits under active nodes and Other under an inactive one, so the same query on the
        // two types shows whether inactive branches are searched.
        panel.AddChild("Button").AddComponent<Marker>();
        Node& hiddenPanel = canvas.AddChild("HiddenPanel", false);
        hiddenPanel.AddChild("Button").AddComponent<Other>();
        scene.Root().AddChild("Button").tag = "Top";
    }};
    void SetUp() override { rig.Load(); }
};

TEST_F(TreeFixture, LookupsByNameAndPath) {
    Scene& scene = rig.scene;
    Node* first = scene.FindNode("Button");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Path(), "Canvas/Panel/Button");  // depth-first: the nested one comes first
    // A path is matched from the root's children down, so this reaches the top-level Button and
    // not the nested one that the search by name finds first.
    EXPECT_EQ(scene.FindNodeByPath("Button")->tag, "Top");
    EXPECT_EQ(scene.FindNodeByPath("Canvas/HiddenPanel/Button")->Path(), "Canvas/HiddenPanel/Button");
    EXPECT_EQ(scene.FindNodeByPath("Canvas/Nope"), nullptr);
    EXPECT_EQ(scene.FindNodeByPath(""), nullptr);
    Node* canvas = scene.FindNode("Canvas");
    EXPECT_EQ(canvas->Find("Panel/Button"), first);
    // An empty path means the node itself here, whereas the scene's lookup above returns null for
    // it.
    EXPECT_EQ(canvas->Find(""), canvas);
    EXPECT_EQ(canvas->FindDescendant("Canvas"), nullptr);       // descendants only
    EXPECT_NE(canvas->FindDescendant("HiddenPanel"), nullptr);  // inactive nodes are found
}

TEST_F(TreeFixture, ComponentQueries) {
    Node& canvas = *rig.scene.FindNode("Canvas");
    EXPECT_NE(canvas.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(canvas.GetComponentInChildren<Other>(), nullptr);  // under an inactive node
    EXPECT_NE(canvas.GetComponentInChildren<Other>(true), nullptr);
    EXPECT_EQ(rig.scene.FindComponent<Other>(), nullptr);
    // One Marker and one Other: asking for the base type matches both.
    EXPECT_EQ(canvas.GetComponentsInChildren<engine::Component>(true).size(), 2u);
    Node* button = rig.scene.FindNode("Button");
    EXPECT_EQ(button->GetComponent<Other>(), nullptr);
    // The search upwards begins at the node itself.
    EXPECT_EQ(button->GetComponentInParent<Marker>(), button->GetComponent<Marker>());
    EXPECT_FALSE(rig.scene.FindNode("HiddenPanel")->Find("Button")->ActiveInHierarchy());
    EXPECT_TRUE(rig.scene.FindNode("HiddenPanel")->Find("Button")->ActiveSelf());
}

TEST_F(TreeFixture, SiblingOrderAndIllegalMoves) {
    Node& canvas = *rig.scene.FindNode("Canvas");
    Node& extra = canvas.AddChild("Extra");
    // Panel is 0 and HiddenPanel 1: inactive siblings take an index too.
    EXPECT_EQ(extra.SiblingIndex(), 2);
    extra.SetAsFirstSibling();
    EXPECT_EQ(canvas.Child(0).Name(), "Extra");
    EXPECT_EQ(canvas.Child(1).Name(), "Panel");
    extra.SetSiblingIndex(1);
    EXPECT_EQ(canvas.Child(0).Name(), "Panel");
    EXPECT_EQ(canvas.Child(1).Name(), "Extra");
    extra.SetAsLastSibling();
    EXPECT_EQ(canvas.Child(2).Name(), "Extra");
    // A refused move returns false and leaves the tree as it was; accepting it would make a cycle
    // cut off from the root.
    EXPECT_FALSE(canvas.SetParent(*canvas.Find("Panel/Button")));  // into its own subtree
    EXPECT_FALSE(canvas.SetParent(canvas));
    EXPECT_EQ(canvas.Parent(), &rig.scene.Root());
}

TEST(Transform, WorldValuesThroughParents) {
    SceneTestRig rig([](Scene& scene) {
        Node& parent = scene.Root().AddChild("Parent");
        parent.transform.localPosition = {10, 0};
        parent.transform.localRotation = 90;
        parent.transform.localScale = {2, 2};
        Node& child = parent.AddChild("Child");
        child.transform.localPosition = {1, 0};
        child.transform.localRotation = 45;
        child.transform.localScale = {0.5f, 3};
    });
    rig.Load();
    Node& parent = *rig.scene.FindNode("Parent");
    Node& child = *rig.scene.FindNode("Child");
    const Vec2 p = child.transform.Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);  // (1, 0) scaled by 2, turned 90 degrees, moved by (10, 0)
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.transform.Rotation(), 135.0f);
    // Scales multiply axis by axis, 2 * 0.5 = 1 and 2 * 3 = 6, with the rotations left out.
    EXPECT_EQ(child.transform.LossyScale(), Vec2(1.0f, 6.0f));
    // Scaled to (0, 2), turned 90 degrees to (-2, 0), then moved by (10, 0) to (8, 0).
    const Vec2 q = parent.transform.TransformPoint({0, 1});
    EXPECT_NEAR(q.x, 8.0f, 1e-5f);
    EXPECT_NEAR(q.y, 0.0f, 1e-5f);
    const Vec2 back = parent.transform.InverseTransformPoint(q);
    EXPECT_NEAR(back.x, 0.0f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);

    child.transform.SetPosition({0, 0});
    EXPECT_NEAR(child.transform.Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(child.transform.Position().y, 0.0f, 1e-5f);
    // Setters take world values and store local ones: 0 less the parent's 90 gives -90.
    child.transform.SetRotation(0);
    EXPECT_FLOAT_EQ(child.transform.localRotation, -90.0f);

    child.transform.SetPosition({3, 4});
    // With true the world values are kept, so under the unmoved root they become the local ones,
    // including the scale of (1, 6).
    ASSERT_TRUE(child.SetParent(rig.scene.Root(), true));
    EXPECT_NEAR(child.transform.localPosition.x, 3.0f, 1e-5f);
    EXPECT_NEAR(child.transform.localPosition.y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child.transform.localRotation, 0.0f);
    EXPECT_EQ(child.transform.localScale, Vec2(1.0f, 6.0f));

    parent.transform.localScale = {0, 0};
    EXPECT_EQ(parent.transform.InverseTransformPoint({5, 5}), Vec2());  // degenerate: no NaN
}

}  // namespace
