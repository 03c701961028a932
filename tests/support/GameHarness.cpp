/*
 * Boots the game headless on a temporary data folder and drives it from the test's own thread.
 * Input is queued for the next frame and takes effect when Step runs that frame, so the input
 * methods pair the two calls. Results are read back from the data folder or from the scene's
 * nodes. The driving and reading calls dereference the engine, so they need a successful start.
 */
#include "tests/support/GameHarness.h"

#include <fstream>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "tests/support/Base64.h"

namespace test {

GameHarness::GameHarness(GameHarnessOptions options) : folder("lumbrith-game") {
    // When both are given, saveJson replaces saveFile.
    if (options.saveJson) {
        options.saveFile = Base64::Encode(*options.saveJson);
    }
    if (options.saveFile) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the callback or the engine can read it.
        std::ofstream(folder / std::string(kSaveFileName), std::ios::binary) << *options.saveFile;
    }
    if (options.prepareDataDir) {
        options.prepareDataDir(folder.Path());
    }
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = folder.Path();
    config.seed = options.seed;
    config.locale = options.locale;
    config.width = options.width;
    config.height = options.height;
    config.scriptText = options.script;
    ConfigureGame(config);
    // Applied after ConfigureGame so that a scene chosen by the test has the last word.
    if (options.firstScene) {
        config.firstScene = options.firstScene;
    }
    auto made = engine::Engine::Create(std::move(config));
    // A constructor cannot use gtest's fatal assertions, so the failure is recorded and game stays
    // null, which Started() reports.
    if (!made) {
        ADD_FAILURE() << "the game did not start: " << made.error();
        return;
    }
    game = std::move(*made);
}

// Members go in reverse order of declaration: the engine is destroyed first, then the folder it
// was using is removed.
GameHarness::~GameHarness() = default;

void GameHarness::Tap(float x, float y) {
    engine::Input& input = game->GetInput();
    const engine::Vec2 at{x * static_cast<float>(input.ScreenWidth()),
                          y * static_cast<float>(input.ScreenHeight())};
    // Static, so ids keep counting up from 2^50 across harnesses in one test program, and no two
    // taps share a finger.
    static std::int64_t nextFinger = std::int64_t{1} << 50;
    const std::int64_t id = nextFinger++;
    game->InjectNextFrame([=](engine::Input& in) { in.InjectTouch(id, at, engine::TouchPhase::Began); });
    game->Step();
    game->InjectNextFrame([=](engine::Input& in) { in.InjectTouch(id, at, engine::TouchPhase::Ended); });
    game->Step();
}

void GameHarness::Hold(float x, float y, double seconds) {
    // std::to_string writes six decimals, so Hold(0.5f, 0.25f, 2) becomes "0 hold 0.500000
    // 0.250000 2.000000".
    RunScript("0 hold " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(seconds));
}

bool GameHarness::Press(std::string_view name) {
    bool pressed = false;
    std::string control(name);
    // The callback writes to a local through a reference, so it has to run inside the Step below,
    // before Press returns. The name is captured as a copy.
    game->InjectNextFrame([&pressed, control](engine::Input& in) { pressed = in.controls.Press(control); });
    game->Step();
    return pressed;
}

void GameHarness::Back() {
    game->InjectNextFrame([](engine::Input& in) { in.InjectBack(); });
    game->Step();
}

void GameHarness::Advance(double seconds) {
    game->Advance(seconds);
}

void GameHarness::RunScript(std::string_view text, std::optional<double> seconds) {
    auto script = engine::InputScript::Parse(text, "harness script");
    if (!script) {
        ADD_FAILURE() << script.error();
        return;
    }
    if (!seconds) {
        for (const engine::ScriptAction& action : script->Actions()) {
            if (action.period > 0.0) {
                ADD_FAILURE() << "a script with 'every' never ends by itself: give RunScript the seconds";
                return;
            }
        }
    }
    engine::InputScriptPlayer player(std::move(*script));
    const double start = game->Clock().Time();
    // The script's clock reads 0 in the first frame it plays in.
    const double origin = start + game->Clock().TargetDeltaTime();
    while (!game->Stopped()) {
        const double elapsed = game->Clock().Time() - start;
        // The margin absorbs rounding in the summed frame times, which could otherwise cost an
        // extra frame. A length of 0 runs no frame.
        if (seconds ? elapsed + 1e-6 >= *seconds : player.Finished()) {
            break;
        }
        game->InjectNextFrame(
            [&player, origin, this](engine::Input& in) { player.Play(game->Clock().Time() - origin, in); });
        game->Step();
    }
}

std::optional<std::string> GameHarness::ReadSaveFile() const {
    auto text = game->Data().Read(kSaveFileName);
    if (!text) {
        return std::nullopt;
    }
    return *text;
}

std::optional<nlohmann::ordered_json> GameHarness::ReadSave() const {
    auto raw = ReadSaveFile();
    if (!raw) {
        return std::nullopt;
    }
    auto decoded = Base64::Decode(*raw);
    if (!decoded) {
        return std::nullopt;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value instead of a throw.
    auto json = nlohmann::ordered_json::parse(*decoded, nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

engine::Node* GameHarness::FindNode(std::string_view name) const {
    return game->GetScene().FindNode(name);
}

std::optional<std::string> GameHarness::NodeText(std::string_view name) const {
    const engine::Node* node = FindNode(name);
    if (node == nullptr) {
        return std::nullopt;
    }
    // Asked first, so a node with both components gives its typed text.
    if (const auto* field = node->GetComponent<engine::UiInputField>()) {
        return field->Text();
    }
    if (const auto* text = node->GetComponent<engine::UiText>()) {
        return text->text;
    }
    return std::nullopt;
}

}  // namespace test
