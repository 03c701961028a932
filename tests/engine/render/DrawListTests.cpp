/*
 * Builds small scenes and checks which sprites a draw list picks, in what order, and what colour
 * ends up on the screen. Order checks stop after collecting and compare node names; picture checks
 * run a whole headless frame and read back one pixel at a world position. Both walk the tree in
 * the fixture's scene, so a test changes nodes or sprites and simply asks again. Pixels are read
 * after the frame has ended.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

const std::string kSprites = std::string(LUMBRITH_TEST_FIXTURES) + "/sprites/";

class WorldDrawing : public testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so no test runs with a null
    // renderer. The texture root is set before any drawing because the sprites name their files
    // relative to it.
    void SetUp() override {
        auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
        ASSERT_TRUE(made) << made.error();
        renderer = std::move(*made);
        renderer->Textures().SetRoot(kSprites);
        camera.SetScreenSize(540, 960);
        camera.orthographicSize = 5.2f;
        rig.Load();
    }

    SpriteRenderer& Sprite(Node& parent, const std::string& name, const std::string& file,
                           const char* layer = "Default", int order = 0) {
        Node& node = parent.AddChild(name);
        auto& sprite = node.AddComponent<SpriteRenderer>(file, Vec2{1, 1});
        sprite.SetSortingLayer(layer);
        sprite.sortingOrder = order;
        return sprite;
    }

    // Only collects, without drawing. Tests call it again after changing the scene, so each
    // collection has to replace the last one and not add to it.
    std::vector<std::string> Order() {
        list.Collect(rig.scene.Root());
        std::vector<std::string> names;
        for (const Renderable* r : list.Items()) {
            names.push_back(r->node().Name());
        }
        return names;
    }

    // Draws a new frame on each call, so it sees every change made since the last one. The clear
    // is black, so a spot no sprite covers reads near zero in all three colours.
    Color DrawAndRead(Vec2 world) {
        renderer->BeginFrame(Color::Black());
        list.DrawWorld(rig.scene.Root(), *renderer, camera);
        renderer->EndFrame();
        const Vec2 s = camera.WorldToScreen(world);
        return renderer->ReadPixel(int(s.x), int(s.y));
    }

    // Members are destroyed from the bottom up: the list, which hands out raw pointers to
    // renderables, goes before the renderer, and the scene goes last.
    SceneTestRig rig;
    std::unique_ptr<Renderer> renderer;
    Camera camera;
    DrawList list;
};

using Names = std::vector<std::string>;

TEST_F(WorldDrawing, LayerThenOrderThenTreeOrder) {
    Node& root = rig.scene.Root();
    Sprite(root, "sinking", "square_red.svg", "DestroyPart", -10);
    Sprite(root, "tree", "square_red.svg", "Body", 0);
    Sprite(root, "ground", "square_red.svg", "Default", 0);
    Sprite(root, "hero", "square_red.svg", "Body", 5);
    Sprite(root, "backdrop", "square_red.svg", "Default", -3);
    Sprite(root, "axe", "square_red.svg", "Body", 5);  // same layer and order as hero: after it in the tree
    Sprite(root, "typo", "square_red.svg", "Bdy", 1);  // unknown layer draws on Default
    // The layer is compared first, so "sinking" comes last despite its order of -10. Within
    // Default the orders run -3, 0, 1, and within Body 0, 5, 5.
    EXPECT_EQ(Order(), (Names{"backdrop", "ground", "typo", "tree", "hero", "axe", "sinking"}));
}

TEST_F(WorldDrawing, OnlyActiveAndEnabledSpritesAreDrawn) {
    Node& root = rig.scene.Root();
    Sprite(root, "shown", "square_red.svg");
    Sprite(root, "hidden", "square_red.svg").node().SetActive(false);
    Sprite(root, "disabled", "square_red.svg").SetEnabled(false);
    Node& parent = root.AddChild("hiddenParent");
    Sprite(parent, "child", "square_red.svg");
    // Only the parent is switched off. The child must vanish with it and come back later without
    // being touched itself.
    parent.SetActive(false);
    EXPECT_EQ(Order(), (Names{"shown"}));
    parent.SetActive(true);
    EXPECT_EQ(Order(), (Names{"shown", "child"}));
}

TEST_F(WorldDrawing, BodyCoversDefaultAndHigherOrderCoversLower) {
    Node& root = rig.scene.Root();
    // Tree order alone would put the red one on top; the layers say blue.
    Sprite(root, "blue", "square_blue.svg", "Body", 0);
    Sprite(root, "red", "square_red.svg", "Default", 100);
    Color c = DrawAndRead({0, 0});
    EXPECT_GT(c.b, 0.9f);
    EXPECT_LT(c.r, 0.1f);

    // Within one layer the higher order wins, whatever the tree says.
    root.FindDescendant("red")->GetComponent<SpriteRenderer>()->SetSortingLayer("Body");
    // Blue stays at order 0, so -1 puts red beneath it and 1 puts red on top.
    root.FindDescendant("red")->GetComponent<SpriteRenderer>()->sortingOrder = -1;
    c = DrawAndRead({0, 0});
    EXPECT_GT(c.b, 0.9f);
    root.FindDescendant("red")->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    c = DrawAndRead({0, 0});
    EXPECT_GT(c.r, 0.9f);
}

TEST_F(WorldDrawing, SpriteFollowsItsNodesWorldTransform) {
    Node& parent = rig.scene.Root().AddChild("parent");
    parent.transform.localPosition = {1, 1};
    parent.transform.localScale = {2, 2};
    SpriteRenderer& sprite = Sprite(parent, "child", "split_red_green.svg");
    sprite.size = {1, 0.5f};
    // The parent's scale applies to the offset and the size: 1 + 2 * 0.5 = 2 across, and 1 x 0.5
    // becomes 2 x 1.
    sprite.node().transform.localPosition = {0.5f, 0};  // 1 world unit right of the parent
    // World: centre (2, 1), 2 x 1 units; red left half, green right half.
    EXPECT_GT(DrawAndRead({1.5f, 1}).r, 0.9f);
    EXPECT_GT(DrawAndRead({2.5f, 1}).g, 0.9f);
    // The sprite's top edge is at 1 + 0.5 = 1.5, so a probe at 1.7 is just above it.
    EXPECT_LT(DrawAndRead({2, 1.7f}).r + DrawAndRead({2, 1.7f}).g, 0.1f);
    // The camera moves the other way on the screen.
    camera.position = {2, 1};
    EXPECT_GT(DrawAndRead({1.5f, 1}).r, 0.9f);
    // The camera now looks at (2, 1), which must land in the middle of the width: 540 / 2 = 270.
    EXPECT_NEAR(camera.WorldToScreen({2, 1}).x, 270.0f, 1e-3f);
}

TEST_F(WorldDrawing, ChangingTheSpriteOrClearingTheCacheDrawsTheNewPicture) {
    SpriteRenderer& sprite = Sprite(rig.scene.Root(), "skin", "square_red.svg");
    EXPECT_GT(DrawAndRead({0, 0}).r, 0.9f);
    sprite.sprite = "square_blue.svg";  // a skin change
    EXPECT_GT(DrawAndRead({0, 0}).b, 0.9f);
    // The sprite itself is unchanged, so the next draw has to load the picture again and not use
    // one the cache has dropped.
    renderer->Textures().Clear();
    EXPECT_GT(DrawAndRead({0, 0}).b, 0.9f);
    // An empty name draws nothing at all, unlike a name whose file is missing, which gives a
    // magenta box.
    sprite.sprite.clear();
    const Color none = DrawAndRead({0, 0});
    EXPECT_LT(none.r + none.g + none.b, 0.1f);
}

TEST_F(WorldDrawing, MissingSpriteInTheSceneIsAMagentaBoxNotACrash) {
    Sprite(rig.scene.Root(), "lost", "not_there.svg");
    const Color c = DrawAndRead({0, 0});
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    EXPECT_GT(c.b, 0.9f);
}

}  // namespace
}  // namespace engine
