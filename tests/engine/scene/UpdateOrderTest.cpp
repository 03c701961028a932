// Each frame's passes visit exactly the live components, in tree order, after every kind of change
// between frames: the scene keeps the list between passes, so a change it misses would show here.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

struct Tree {
    std::vector<std::string> log;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

std::vector<std::string> UpdatesOfOneFrame(SceneTestRig& rig, Tree& tree) {
    tree.log.clear();
    rig.StepFrame();
    std::vector<std::string> updates;
    for (const std::string& entry : tree.log) {
        if (entry.ends_with(".Update")) {
            updates.push_back(entry.substr(0, entry.size() - 7));
        }
    }
    return updates;
}

TEST(UpdateOrder, FollowsTheLiveTreeAfterEachChange) {
    Tree tree;
    SceneTestRig rig([&tree](Scene& scene) {
        tree.a = &scene.Root().AddChild("a");
        tree.a->AddComponent<Probe>(tree.log, "a");
        tree.b = &tree.a->AddChild("b");
        tree.b->AddComponent<Probe>(tree.log, "b");
        tree.c = &scene.Root().AddChild("c");
        tree.c->AddComponent<Probe>(tree.log, "c");
    });
    rig.Load();
    using List = std::vector<std::string>;
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "b", "c"}));
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "b", "c"}));  // unchanged: the same list again

    tree.a->SetActive(false);
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"c"}));
    tree.a->SetActive(true);
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "b", "c"}));

    ASSERT_TRUE(tree.b->SetParent(*tree.c));  // moved: now after c
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "c", "b"}));

    tree.c->AddChild("d").AddComponent<Probe>(tree.log, "d");
    rig.StepFrame();  // its start
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "c", "b", "d"}));

    tree.c->GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "b", "d"}));
    tree.c->GetComponent<Probe>()->SetEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "c", "b", "d"}));

    tree.a->Destroy();
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"c", "b", "d"}));

    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"c", "b", "d"}));  // the removal settled
    tree.b->SetAsLastSibling();                                      // reordered among siblings
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"c", "d", "b"}));
}

TEST(UpdateOrder, AChangeDuringAPassShowsInTheNextOne) {
    Tree tree;
    SceneTestRig rig([&tree](Scene& scene) {
        tree.a = &scene.Root().AddChild("a");
        tree.a->AddComponent<Probe>(tree.log, "a");
        tree.b = &scene.Root().AddChild("b");
        tree.b->AddComponent<Probe>(tree.log, "b");
    });
    rig.Load();
    auto* first = tree.a->GetComponent<Probe>();
    first->onUpdate = [&tree, first] {
        tree.b->SetActive(false);  // hidden before its turn: skipped this frame already
        first->onUpdate = nullptr;
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a"}));
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a"}));
    tree.b->SetActive(true);
    EXPECT_EQ(UpdatesOfOneFrame(rig, tree), (List{"a", "b"}));
}

}  // namespace
}  // namespace engine
