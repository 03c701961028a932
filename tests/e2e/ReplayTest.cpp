/*
 * Runs the game in-process through the test harness and checks that a run can be repeated. A
 * component added to the real first scene hashes random draws and input frame by frame, and two
 * runs with equal seed and script must agree on hash, draw count and frame count. The other tests
 * check the harness itself: its folder, the save file placed before boot, and the way simulated
 * input reaches components through Update.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameScene.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "tests/support/GameHarness.h"

namespace {

// Stands in for play code: draws from the one random source every frame and on every new touch, and
// folds what it drew and saw into a running fingerprint.
class Chopper : public engine::Component {
public:
    // One draw is made in each frame whether or not there is input, and more are made for new
    // touches and the back key. An input that arrives a frame late therefore changes which values
    // the later draws get.
    void Update() override {
        const engine::Input& input = *ctx().input;
        auto& random = ctx().random;
        std::uint64_t frame = static_cast<std::uint64_t>(random.Range(0, 1000));
        for (int i = 0; i < input.TouchCount(); ++i) {
            const engine::Touch& touch = input.GetTouch(i);
            if (touch.phase == engine::TouchPhase::Began) {
                frame = frame * 31 + static_cast<std::uint64_t>(random.Range(0, 1 << 20));
                // The factor on x keeps swapped coordinates apart: (270, 576) gives 2466, but
                // (576, 270) gives 4302.
                frame = frame * 31 + static_cast<std::uint64_t>(touch.position.x * 7 + touch.position.y);
            }
        }
        if (input.BackKeyDown()) {
            frame = frame * 31 + static_cast<std::uint64_t>(random.Range(0.0f, 100.0f));
        }
        // Multiplication binds tighter than ^, so the old value is multiplied first and the frame
        // mixed in after. This makes the order of frames count, and unsigned overflow simply
        // wraps.
        fingerprint = fingerprint * 1099511628211ull ^ frame;
    }
    std::uint64_t fingerprint = 1469598103934665603ull;
};

struct Replay {
    std::uint64_t fingerprint;
    std::uint64_t draws;
    std::int64_t frames;
};

// A line holds a time in seconds, an action and its arguments. The hold from 1.0 lasts 2.0 seconds
// and so runs up to the press at 3.0. The taps from 5.0 repeat every 0.2 seconds while Play
// advances to 8.0.
const char* const kScript =
    "0.5  tap 0.5 0.6\n"
    "1.0  hold 0.5 0.6 2.0\n"
    "3.0  press AutoButton\n"
    "4.0  back\n"
    "5.0  every 0.2 tap 0.25 0.75\n";

Replay Play(std::uint64_t seed) {
    test::GameHarnessOptions options;
    options.seed = seed;
    options.script = kScript;
    options.firstScene = [](engine::Scene& scene) {
        BuildFirstScene(scene);
        scene.Root().AddChild("Chopper").AddComponent<Chopper>();
    };
    test::GameHarness game(options);
    // ASSERT_TRUE cannot be used here, as it returns without a value. The failure is recorded
    // instead and an all-zero result returned.
    EXPECT_TRUE(game.Started());
    if (!game.Started()) {
        return {};
    }
    game.Advance(8.0);
    auto* chopper = game.FindNode("Chopper")->GetComponent<Chopper>();
    // The values are copied out while the harness is alive, since the component goes away with it
    // when Play returns.
    return {chopper->fingerprint, game.engine().GetRandom().DrawCount(), game.engine().Clock().FrameCount()};
}

TEST(Replay, SameSeedAndScriptGiveTheSameGame) {
    const Replay first = Play(42);
    const Replay second = Play(42);
    EXPECT_EQ(first.fingerprint, second.fingerprint);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_EQ(first.frames, second.frames);
    // 8 seconds at 60 frames per second. Comparing the two runs alone would not notice if both had
    // the same wrong length.
    EXPECT_EQ(first.frames, 480);

    // A different seed must change the draws but not the number of frames, which depends only on
    // the time advanced.
    const Replay other = Play(43);
    EXPECT_NE(first.fingerprint, other.fingerprint);
    EXPECT_EQ(first.frames, other.frames);
}

TEST(GameHarness, BootsTheGameInItsOwnFolderAndRemovesIt) {
    // Declared outside the block so the path outlives the harness, whose destructor must have
    // removed the folder by the last check.
    std::filesystem::path dir;
    {
        test::GameHarness game;
        ASSERT_TRUE(game.Started());
        dir = game.DataDir();
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(game.engine().Data().Path(), dir);
        EXPECT_TRUE(game.engine().Config().headless);
        EXPECT_NE(game.FindNode("Main Camera"), nullptr);
        game.Advance(1.0);
        EXPECT_EQ(game.engine().Clock().FrameCount(), 60);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(GameHarness, PutsAPreparedSaveFileInPlaceBeforeBoot) {
    bool seenAtBoot = false;
    test::GameHarnessOptions options;
    options.saveJson = R"({"twig":123,"playerGrade":4})";
    // This callback runs while the harness is being constructed, so the flag tells whether the
    // save file was there when the first scene was built.
    options.firstScene = [&](engine::Scene& scene) {
        seenAtBoot = scene.GetContext().data->Exists(test::GameHarness::kSaveFileName);
    };
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(seenAtBoot);
    EXPECT_EQ(game.ReadSaveFile(), "eyJ0d2lnIjoxMjMsInBsYXllckdyYWRlIjo0fQ==");
    auto save = game.ReadSave();
    ASSERT_TRUE(save);
    EXPECT_EQ((*save)["twig"], 123);
    EXPECT_EQ(save->begin().key(), "twig");  // field order kept
}

TEST(GameHarness, TapsHoldsPressesAndBackReachTheGame) {
    struct Seen : engine::Component {
        void Update() override {
            const engine::Input& in = *ctx().input;
            for (int i = 0; i < in.TouchCount(); ++i) {
                const auto& t = in.GetTouch(i);
                if (t.phase == engine::TouchPhase::Began) {
                    began.push_back(t.position);
                }
                if (t.phase == engine::TouchPhase::Ended) {
                    ++ended;
                }
                if (t.phase == engine::TouchPhase::Stationary) {
                    ++stationary;
                }
            }
            backs += in.BackKeyDown() ? 1 : 0;
        }
        std::vector<engine::Vec2> began;
        int ended = 0;
        int stationary = 0;
        int backs = 0;
    };
    int presses = 0;
    test::GameHarnessOptions options;
    options.firstScene = [&](engine::Scene& scene) {
        scene.Root().AddChild("Seen").AddComponent<Seen>();
        scene.GetContext().input->controls.Register("AutoButton", nullptr, [&] { ++presses; });
    };
    test::GameHarness game(options);
    ASSERT_TRUE(game.Started());
    auto* seen = game.FindNode("Seen")->GetComponent<Seen>();

    game.Tap(0.5f, 0.25f);
    ASSERT_EQ(seen->began.size(), 1u);
    // Positions are given as fractions of the default 540x960 screen: 0.5 * 540 = 270 and 0.25 *
    // 960 = 240.
    EXPECT_EQ(seen->began[0], (engine::Vec2{270, 240}));
    EXPECT_EQ(seen->ended, 1);

    game.Hold(0.1f, 0.1f, 1.0);
    EXPECT_EQ(seen->began.size(), 2u);
    EXPECT_EQ(seen->ended, 2);
    // After the frame in which the touch begins come 59 stationary frames, and the release falls
    // on the 60th, one second after the start.
    EXPECT_EQ(seen->stationary, 59);

    EXPECT_TRUE(game.Press("AutoButton"));
    EXPECT_FALSE(game.Press("NoSuchButton"));
    EXPECT_EQ(presses, 1);

    game.Back();
    EXPECT_EQ(seen->backs, 1);

    // Script times count from this call. The hold alone has already used a second, yet the "back"
    // at 0.5 still arrives.
    game.RunScript("0 tap 0.5 0.5\n0.5 back\n");
    EXPECT_EQ(seen->began.size(), 3u);
    EXPECT_EQ(seen->backs, 2);
}

}  // namespace
