/*
 * Renders skeleton figures with a headless renderer, then checks a few pixels or saves a picture
 * for a person to judge. The fixture sets up the renderer, the camera and a test scene; a test
 * places figures, picks their skins and animations, advances the frames and then draws. World
 * figures pass from the scene through the draw list and camera to the renderer, while coin links
 * are laid out in screen pixels and drawn by a canvas or by a direct call. Pixels are read and
 * screenshots saved after EndFrame. The two large sheets are disabled tests, so an ordinary run
 * skips them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animations.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTestRig.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Pictures for looking at (not compared pixel by pixel): written to the temporary folder, or to
// LUMBRITH_ANIM_PICTURES when set.
fs::path PicturePath(const std::string& name) {
    const char* dir = std::getenv("LUMBRITH_ANIM_PICTURES");
    return (dir != nullptr ? fs::path(dir) : fs::temp_directory_path()) / name;
}

class Stage : public testing::Test {
protected:
    void SetUp() override {
        // The camera below gets the same 540 by 960 size, so that what WorldToScreen returns can
        // be passed straight to ReadPixel.
        auto made = Renderer::Create(RendererConfig{.headless = true, .width = 540, .height = 960});
        ASSERT_TRUE(made) << made.error();
        renderer = std::move(*made);
        renderer->Textures().SetRoot(LUMBRITH_CONTENT_DIR);
        camera.SetScreenSize(540, 960);
        camera.orthographicSize = 5.0f;
        rig.Load();
    }

    // Hangs a figure from the scene root, so positions are world positions. A missing skeleton is
    // reported with EXPECT because ASSERT cannot be used in a function that returns a value; the
    // caller still gets a component, one without data.
    SkeletonAnimation& Place(const std::string& path, Vec2 at, float scale = 1.0f) {
        Node& node = rig.scene.Root().AddChild(path);
        node.transform.localPosition = at;
        node.transform.localScale = {scale, scale};
        auto& anim = node.AddComponent<SkeletonAnimation>(path);
        EXPECT_TRUE(anim.HasData()) << path;
        return anim;
    }

    void Advance(float seconds) {
        // Counts in sixtieths of a second and rounds to the nearest whole frame: 0.12 s gives 7.2,
        // so 7 frames are run.
        const auto frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            rig.StepFrame();
            animations.Tick(rig.scene.Root(), rig.clock.DeltaTime());
        }
    }

    // Leaves the frame open, so the caller can draw more and must call EndFrame before reading
    // pixels or saving.
    void DrawStage() {
        renderer->BeginFrame(Color::FromRgba8(172, 220, 240));
        // Screen y grows downwards, so the grass runs from the ground line to the bottom edge. It
        // is filled before the world is drawn, or it would cover the figures' feet.
        const Vec2 ground = camera.WorldToScreen({0.0f, -2.5f});
        renderer->FillRect(ScreenRect{0.0f, ground.y, 540.0f, 960.0f - ground.y},
                           Color::FromRgba8(120, 180, 90));
        list.DrawWorld(rig.scene.Root(), *renderer, camera);
    }

    SceneTestRig rig;
    Animations animations;
    std::unique_ptr<Renderer> renderer;
    Camera camera;
    DrawList list;
};

TEST_F(Stage, HeroMidSwingBesideATree) {
    auto& tree = Place("skeletons/trees/oak_2.json", {0.9f, -2.5f});
    tree.state().SetAnimation(0, "idle1", true);
    auto& hero = Place("skeletons/hero.json", {-1.35f, -2.5f});
    hero.SetSortingLayer("Body");
    hero.SetSkin("0");
    const std::vector<std::string> parts{"arm_back", "leg_back", "leg_front", "belt",      "body",
                                         "head",     "hat",      "arm_front", "hand_front"};
    // Matched to the part names by index, so both lists must keep the same length and order. The
    // axe's 40 below falls between the hat's 31 and the front arm's 42, which puts it over the
    // head and under the arm and hand that hold it.
    const int swingOrders[] = {0, 10, 15, 17, 20, 30, 31, 42, 43};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(hero.SetSlotOrder(parts[i], swingOrders[i]));
    }
    hero.SetSlotOrder("axe", 40);
    hero.SetSlotAttachment("axe", "sprites/axes/axe_34.svg");
    Advance(1.0f);
    // Both start in the same frame, so the 7 frames that follow show the swing and the tree's
    // reaction at equal times.
    hero.state().SetAnimation(0, "swing1", false);
    tree.state().SetAnimation(0, "damage1", false);
    Advance(0.12f);  // just before the axe meets the trunk
    DrawStage();
    renderer->EndFrame();
    // Something of the hero and the tree covers the sky where they stand.
    const Color sky = Color::FromRgba8(172, 220, 240);
    // Both points lie one unit above the ground line at -2.5, where the background is sky, so a
    // pixel of another colour must come from a figure.
    const Vec2 heroBody = camera.WorldToScreen({-1.35f, -1.5f});
    const Vec2 trunk = camera.WorldToScreen({0.9f, -1.5f});
    EXPECT_NE(renderer->ReadPixel(int(heroBody.x), int(heroBody.y)), sky);
    EXPECT_NE(renderer->ReadPixel(int(trunk.x), int(trunk.y)), sky);
    EXPECT_FALSE(renderer->Textures().IsMissing("sprites/hero/body.svg"));
    const auto saved = renderer->SaveScreenshot(PicturePath("lumbrith_hero_swing.png").string());
    EXPECT_TRUE(saved) << saved.error();
}

TEST_F(Stage, CoinLinksDrawOnTheirCanvasOverTheStageAndLetTapsThrough) {
    UiSystem ui;
    ui.SetScreenSize({540, 960});
    // The rig belongs to the fixture and outlives the local ui, so this pointer has to be cleared
    // before the test returns.
    rig.context.ui = &ui;
    struct Unhook {
        Context& context;
        ~Unhook() { context.ui = nullptr; }  // before `ui` goes, even when an assertion ends the test
    } unhook{rig.context};
    Node& hud = rig.scene.Root().AddChild("HUD");
    hud.AddComponent<Canvas>();
    Node& linkNode = hud.AddChild("CoinLink");
    auto& link = linkNode.AddComponent<SkeletonGraphic>("skeletons/coinlink.json");
    ASSERT_TRUE(link.HasData());
    link.SetSkin("Gold");
    link.SetBonePosition("start", {270.0f, 700.0f});
    link.SetBonePosition("end", {500.0f, 60.0f});
    link.state().SetAnimation(0, "1", false);
    Advance(0.1f);
    const Vec2 coin = link.BonePosition("coin");
    const Color sky = Color::FromRgba8(172, 220, 240);
    // The world is not drawn here, so whatever covers the sky at the coin came through the canvas.
    renderer->BeginFrame(sky);
    ui.Draw(*renderer);
    renderer->EndFrame();
    EXPECT_NE(renderer->ReadPixel(int(coin.x), int(coin.y)), sky);
    EXPECT_FALSE(ui.IsPointerOverUi(coin));
}

// Every skeleton side by side, for the artist's eye: run with --gtest_also_run_disabled_tests.
TEST_F(Stage, DISABLED_Gallery) {
    camera.orthographicSize = 9.0f;
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(LUMBRITH_CONTENT_DIR) / "skeletons")) {
        if (e.path().extension() == ".json" && e.path().filename() != "hero.json" &&
            e.path().filename() != "coinlink.json") {
            // Kept relative to the content folder, the form in which Place takes its paths.
            files.push_back(fs::relative(e.path(), LUMBRITH_CONTENT_DIR).string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps each skeleton in the same cell from
    // run to run.
    std::sort(files.begin(), files.end());
    const float cellW = 1.25f;
    const float cellH = 2.05f;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Eight cells to a row, filled from the top left: file 10 is in column 2 of row 1, at x =
        // -4.4 + 2.5 = -1.9 and y = 6.6 - 2.05 = 4.55.
        const float x = -4.4f + cellW * static_cast<float>(i % 8);
        const std::size_t row = i / 8;
        const float y = 6.6f - cellH * static_cast<float>(row);
        auto& a = Place(files[i], {x, y}, 0.33f);
        // Without "idle1" the first animation listed is played; a skeleton with no animations
        // stays in its setup pose.
        if (a.Data() != nullptr && a.Data()->FindAnimation("idle1")) {
            a.state().SetAnimation(0, "idle1", true);
        } else if (a.Data() != nullptr && !a.Data()->animations.empty()) {
            a.state().SetAnimation(0, a.Data()->animations.front().name, true);
        }
        if (a.Data() != nullptr && files[i].find("cave/") != std::string::npos && i % 2 == 0) {
            a.SetSkin("1");
        }
    }
    // The bottom row shows one hero for each skin from 0 to 7, standing idle in the even columns
    // and swinging in the odd ones.
    for (int s = 0; s < 8; ++s) {
        auto& h = Place("skeletons/hero.json", {-4.4f + cellW * static_cast<float>(s), -8.6f}, 0.6f);
        h.SetSkin(std::to_string(s));
        h.state().SetAnimation(0, s % 2 == 0 ? "idle1" : "PowerSwing", true);
    }
    Node& linkNode = rig.scene.Root().AddChild("link");
    auto& link = linkNode.AddComponent<SkeletonGraphic>("skeletons/coinlink.json");
    link.SetSkin("Gem");
    link.SetBonePosition("start", {80.0f, 900.0f});
    link.SetBonePosition("end", {480.0f, 60.0f});
    link.state().SetAnimation(0, "1", true);
    Advance(0.3f);
    renderer->BeginFrame(Color::FromRgba8(172, 220, 240));
    list.DrawWorld(rig.scene.Root(), *renderer, camera);
    link.DrawScreen(*renderer);  // a canvas draws it in the game
    renderer->EndFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(PicturePath("lumbrith_anim_gallery.png").string()));
}

// The hero's animations frame by frame, one row each: run with --gtest_also_run_disabled_tests.
TEST_F(Stage, DISABLED_HeroStrips) {
    camera.orthographicSize = 8.0f;
    const std::vector<std::string> names{"swing1", "PowerSwing", "Hit", "Success", "idle2"};
    for (std::size_t row = 0; row < names.size(); ++row) {
        for (int col = 0; col < 6; ++col) {
            auto& h =
                Place("skeletons/hero.json",
                      {-3.8f + 1.5f * static_cast<float>(col), 4.5f - 3.0f * static_cast<float>(row)}, 0.8f);
            h.SetSkin(std::to_string(row));
            h.SetSlotOrder("axe", 40);
            h.state().SetAnimation(0, names[row], false);
            // Ticked directly rather than through Advance, because each column needs its own
            // moment. The six columns show 0, 1/5 and so on up to the full length: a 0.5 s
            // animation is at 0.2 s in column 2. It does not loop, so the last column rests on the
            // final pose instead of wrapping round. The name must exist in the skeleton, since the
            // current track is used unchecked.
            h.Tick(h.state().Current(0)->animation->duration * static_cast<float>(col) / 5.0f);
        }
    }
    renderer->BeginFrame(Color::FromRgba8(172, 220, 240));
    list.DrawWorld(rig.scene.Root(), *renderer, camera);
    renderer->EndFrame();
    EXPECT_TRUE(renderer->SaveScreenshot(PicturePath("lumbrith_hero_strips.png").string()));
}

}  // namespace
}  // namespace engine
