// The scenery: which picture the backdrop shows for places, modes and lightning flashes, and where the
// backdrop puts it on the screen.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Manager/PlaceManager.h"
#include "SaveSystem/Scriptable/PlaceData.h"
#include "Stage/StageBackdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "tests/support/SceneTestRig.h"
#include "tests/support/TempFolder.h"

namespace {

// Day and night names share a stem, so a shown name tells both the place and the time of day.
PlaceData Row(const std::string& name) {
    PlaceData row;
    row.PlaceSpriteDay = name + "_day";
    row.PlaceSpriteNight = name + "_night";
    return row;
}

// Gives each mode a place of its own and starts every test in the meadow by day, so a wrong
// picture names the place it came from.
class Places : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Load();
        place = rig.scene.FindComponent<PlaceManager>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(place, nullptr);
        place->challengePd = &challenge;
        place->forestPd = &forest;
        place->infinityPd = &infinity;
        place->cavePd = &cave;
        place->caveBossPd = &caveBoss;
        place->SetPlace(meadow);
    }
    // Nothing here assigns place->backdrop, so PlaceManager has to get it from the scene; that is
    // why the rig adds a StageBackdrop.
    const std::string& Shown() const { return place->backdrop->Shown(); }

    engine::SceneTestRig rig{[](engine::Scene& scene) {
        scene.Root().AddChild("Background").AddComponent<StageBackdrop>();
        scene.Root().AddChild("PlaceManager").AddComponent<PlaceManager>();
    }};
    PlaceManager* place = nullptr;
    PlaceData meadow = Row("meadow");
    PlaceData canyon = Row("canyon");
    PlaceData challenge = Row("challenge");
    PlaceData forest = Row("forest");
    PlaceData infinity = Row("infinity");
    PlaceData cave = Row("cave");
    PlaceData caveBoss = Row("boss");
};

TEST_F(Places, AStrikeFlashesNightDayNightDayAndASecondStrikeStartsOver) {
    // Every change of picture and the frame time it happened at.
    std::vector<std::pair<double, std::string>> changes;
    double now = 0.0;
    // Steps whole frames and records a picture only when it differs from the last one, so a
    // picture held for six frames gives one entry.
    const auto run = [&](double seconds) {
        // The small margin absorbs rounding in the summed frame times; without it 0.5 seconds
        // could take 31 frames instead of 30.
        for (double end = now + seconds; now < end - 1e-9;) {
            rig.StepFrame();
            now += 1.0 / 60.0;
            if (changes.empty() || changes.back().second != Shown())
                changes.emplace_back(now, Shown());
        }
    };
    place->StartBGEffect();
    EXPECT_EQ(Shown(), "meadow_night");
    // Recorded by hand because night shows at once, before any frame; run() would first note it
    // one frame late.
    changes.emplace_back(0.0, Shown());
    run(0.5);
    ASSERT_EQ(changes.size(), 4u);
    const char* expected[] = {"meadow_night", "meadow_day", "meadow_night", "meadow_day"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].second, expected[i]) << i;
        // Steps are 0.1 seconds apart, and one and a half frames (0.025 seconds) of slack allow
        // for changes landing on frame boundaries.
        EXPECT_NEAR(changes[i].first, 0.1 * static_cast<double>(i), 1.5 / 60.0) << i;
    }

    // A strike in the flash's day step: night at once, and the whole flash runs again from there.
    changes.clear();
    place->StartBGEffect();
    // 0.15 seconds end between the change to day at 0.1 and the return of night at 0.2, so the
    // second strike falls in the day step.
    run(0.15);
    place->StartBGEffect();
    const double second = now;
    // Without this entry the last one would still be day. The next frame shows night again and
    // adds nothing, so the second strike starts at index 2.
    changes.emplace_back(now, Shown());
    run(0.5);
    // Night and day from the first strike, then the second's four.
    ASSERT_EQ(changes.size(), 6u);
    for (std::size_t i = 2; i < 6; ++i) {
        EXPECT_EQ(changes[i].second, expected[i - 2]) << i;
        EXPECT_NEAR(changes[i].first, second + 0.1 * static_cast<double>(i - 2), 1.5 / 60.0) << i;
    }
}

// Each mode is entered from the player's canyon at night, to prove that entering and leaving both
// show the day picture and that the backup is filled, used and cleared.
TEST_F(Places, ModesShowTheirOwnPlaceAndTheEndOfTheModeBringsBackThePlayersOne) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas capture nothing; the manager is
        // passed in.
        void (*enter)(PlaceManager&);
        std::string shown;
    };
    const Case cases[] = {
        {"challenge", [](PlaceManager& p) { p.SetChallengePlace(); }, "challenge_day"},
        {"forest", [](PlaceManager& p) { p.SetForestPlace(); }, "forest_day"},
        {"infinity", [](PlaceManager& p) { p.SetInfinityPlace(); }, "infinity_day"},
        {"cave map", [](PlaceManager& p) { p.SetCavePlace(false); }, "cave_day"},
        {"last cave map", [](PlaceManager& p) { p.SetCavePlace(true); }, "boss_day"},
    };
    for (const Case& c : cases) {
        place->SetPlace(canyon);
        place->SetPlaceNight();
        c.enter(*place);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // Addresses are compared, so the backup must point to the player's own row, not to a copy.
        EXPECT_EQ(place->backupPd, &canyon) << c.name;
        place->RestoreBackupPlace();
        EXPECT_EQ(place->pd, &canyon) << c.name;
        EXPECT_EQ(Shown(), "canyon_day") << c.name;
        EXPECT_EQ(place->backupPd, nullptr) << c.name;
    }

    // From the cave straight to the boss's lair; its end still returns to the player's place.
    place->SetCavePlace(false);
    // Entering a second mode must not overwrite the backup with the cave, or the player would come
    // back to the cave instead of the canyon.
    place->SetCavePlace(true);
    EXPECT_EQ(Shown(), "boss_day");
    place->RestoreBackupPlace();
    EXPECT_EQ(Shown(), "canyon_day");
}

// SetPlayerPlace has two paths: without a mode it changes the picture at once, during a mode it
// changes only the place to return to. The meadow set before each case must be gone after the
// restore.
TEST_F(Places, APlaceChosenDuringAModeIsTheOneTheModeComesBackTo) {
    struct Case {
        const char* name;
        void (*enter)(PlaceManager&);  // null: no mode
        std::string shownAtOnce;
    };
    const Case cases[] = {
        {"no mode", nullptr, "canyon_day"},
        {"challenge", [](PlaceManager& p) { p.SetChallengePlace(); }, "challenge_day"},
        {"cave", [](PlaceManager& p) { p.SetCavePlace(1); }, "boss_day"},
    };
    for (const Case& c : cases) {
        place->SetPlace(meadow);
        if (c.enter != nullptr) {
            c.enter(*place);
        }
        place->SetPlayerPlace(canyon);
        EXPECT_EQ(Shown(), c.shownAtOnce) << c.name;
        // In the case without a mode there is nothing to return from, and the call must leave the
        // canyon in place.
        place->RestoreBackupPlace();
        EXPECT_EQ(Shown(), "canyon_day") << c.name;
    }
}

// Two tiny scenes, day and night: sky above the painted ground line, ground below it.
void WritePicture(const std::filesystem::path& path, const char* sky, const char* ground) {
    // The picture sizes are scaled by 100 to give the SVG its units. SVG y runs downwards, so the
    // ground starts at the line and fills the remaining h - line.
    const float w = StageBackdrop::kPictureWidth * 100.0f;
    const float h = StageBackdrop::kPictureHeight * 100.0f;
    const float line = StageBackdrop::kPictureGroundFromTop * 100.0f;
    std::ofstream out(path);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )" << w << ' ' << h << "\">"
        << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << sky << "\"/>"
        << "<rect y=\"" << line << "\" width=\"" << w << "\" height=\"" << h - line << "\" fill=\"" << ground
        << "\"/></svg>";
}

// Draws the same two pictures on screens of different shapes and reads pixels back, to show that
// the painted ground line meets groundLevel and that the picture leaves no gap at the edges.
TEST(StageBackdropPicture, GroundLinesMeetOnEveryScreenAndAFlashRasterisesNothing) {
    test::TempFolder folder{"lumbrith-backdrop"};
    std::filesystem::create_directories(folder / "places");
    WritePicture(folder / "places/day.svg", "#00C0FF", "#00A000");
    WritePicture(folder / "places/night.svg", "#000040", "#004000");
    struct Screen {
        int width, height;
        float orthographicSize;
    };
    const Screen screens[] = {
        {540, 960, 5.7f}, {540, 1170, 5.9f}, {768, 1024, 5.2f}, {600, 960, 5.5f}, {540, 1080, 5.9f}};
    for (const Screen& s : screens) {
        auto made = engine::Renderer::Create(
            engine::RendererConfig{.headless = true, .width = s.width, .height = s.height});
        ASSERT_TRUE(made.has_value()) << made.error();
        std::unique_ptr<engine::Renderer> renderer = std::move(*made);
        // The root must point to the temporary folder before the first draw, since the pictures
        // are named relative to it.
        renderer->Textures().SetRoot(folder.Path().string());
        engine::Camera camera;
        camera.orthographicSize = s.orthographicSize;
        camera.SetScreenSize(s.width, s.height);
        StageBackdrop backdrop;
        backdrop.SetPictures("places/day.svg", "places/night.svg");
        // Depends on the screen size and zoom set just above, so it is worked out anew for each
        // screen.
        const int groundY = static_cast<int>(camera.WorldToScreen({0.0f, backdrop.groundLevel}).y);
        const auto draw = [&] {
            // Clearing to magenta, a colour in neither picture, makes any pixel the backdrop fails
            // to cover show up as a mismatch.
            renderer->BeginFrame(engine::Color{1.0f, 0.0f, 1.0f, 1.0f});
            backdrop.Draw(*renderer, camera);
            renderer->EndFrame();
        };
        draw();
        // Counted after a single day draw and expected unchanged after night is drawn, so the
        // first draw has to load both pictures; loading night on demand would fail.
        const std::int64_t loads = renderer->Textures().LoadCount();
        // The outermost columns catch a picture too narrow for the screen, which the middle one
        // would miss.
        for (const int x : {0, s.width / 2, s.width - 1}) {
            EXPECT_EQ(renderer->ReadPixel(x, 0).ToRgba8(), 0x00C0FFFFu) << s.width << 'x' << s.height;
            // Two pixels to either side of the line keep the check clear of rounding and blended
            // edge pixels.
            EXPECT_EQ(renderer->ReadPixel(x, groundY - 2).ToRgba8(), 0x00C0FFFFu)
                << s.width << 'x' << s.height;
            EXPECT_EQ(renderer->ReadPixel(x, groundY + 2).ToRgba8(), 0x00A000FFu)
                << s.width << 'x' << s.height;
            EXPECT_EQ(renderer->ReadPixel(x, s.height - 1).ToRgba8(), 0x00A000FFu)
                << s.width << 'x' << s.height;
        }
        backdrop.ShowNight(true);
        draw();
        EXPECT_EQ(renderer->ReadPixel(s.width / 2, groundY + 2).ToRgba8(), 0x004000FFu);
        backdrop.ShowNight(false);
        draw();
        EXPECT_EQ(renderer->Textures().LoadCount(), loads) << "a flash rasterised a picture";
    }
}

// An empty name and a name without a file must both fall back to flat colours. Neither may leave
// the magenta clear colour visible.
TEST(StageBackdropPicture, APlaceWithoutAPictureKeepsThePlainSkyAndGround) {
    auto made =
        engine::Renderer::Create(engine::RendererConfig{.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(made.has_value()) << made.error();
    std::unique_ptr<engine::Renderer> renderer = std::move(*made);
    // Nothing is written to this folder, so "places/missing.svg" cannot be found.
    test::TempFolder folder{"lumbrith-backdrop"};
    renderer->Textures().SetRoot(folder.Path().string());
    engine::Camera camera;
    camera.orthographicSize = 5.7f;
    camera.SetScreenSize(540, 960);
    StageBackdrop backdrop;
    for (const char* picture : {"", "places/missing.svg"}) {
        backdrop.SetPictures(picture, picture);
        renderer->BeginFrame(engine::Color{1.0f, 0.0f, 1.0f, 1.0f});
        backdrop.Draw(*renderer, camera);
        renderer->EndFrame();
        // Compared with the backdrop's own colours, so a new choice of plain sky or ground does
        // not break the test.
        EXPECT_EQ(renderer->ReadPixel(270, 10).ToRgba8(), backdrop.sky.ToRgba8()) << picture;
        EXPECT_EQ(renderer->ReadPixel(270, 950).ToRgba8(), backdrop.ground.ToRgba8()) << picture;
    }
}

}  // namespace
