#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/runtime/Engine.h"
#include "tests/support/TempFolder.h"

namespace engine {
class Node;
}

namespace test {

/// How GameHarness boots the game.
struct GameHarnessOptions {
    std::uint64_t seed = 1;
    std::string locale = "en-US";
    int width = 540;
    int height = 960;
    /// Raw contents of the save file to put in the data folder before boot (as the game wrote it).
    std::optional<std::string> saveFile;
    /// A save record as JSON text, encoded into the save file before boot (instead of saveFile).
    std::optional<std::string> saveJson;
    /// Called with the data folder after the save is in place and before boot (to damage the folder).
    std::function<void(const std::filesystem::path&)> prepareDataDir;
    /// An input script played from the start, as with --script.
    std::string script;
    /// Another first scene instead of the game's (engine-level tests); empty = the game's.
    engine::Scene::Builder firstScene;
};

/// Boots the whole game headless in a fresh temporary data folder (removed at the end) and drives it:
/// taps, holds, presses of named controls, the back key, simulated time. Every call runs whole frames.
class GameHarness {
public:
    /// Name of the save file in the data folder: the Base64 text of "GameData".
    static constexpr std::string_view kSaveFileName = "R2FtZURhdGE=";

    /// Boots the game; a failure to start fails the calling test (and leaves engine() unusable).
    explicit GameHarness(GameHarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// True when the engine started.
    bool Started() const { return game != nullptr; }
    /// The running engine.
    engine::Engine& engine() { return *game; }
    /// The data folder of this run.
    const std::filesystem::path& DataDir() const { return folder.Path(); }

    /// A tap at fractions of the screen: a touch begins in the next frame and ends in the one after.
    void Tap(float x, float y);
    /// A finger down at fractions of the screen for `seconds` of game time, then lifted.
    void Hold(float x, float y, double seconds);
    /// Presses the active control of that name in the next frame; false when there was none.
    bool Press(std::string_view name);
    /// The back key in the next frame.
    void Back();
    /// Runs frames for `seconds` of game time (simulated; as fast as the machine allows).
    void Advance(double seconds);
    /// Runs one frame.
    void Step() { game->Step(); }
    /// Plays a script whose times count from now; runs until its last one-off action is done and its
    /// fingers are lifted, or for `seconds` when given (scripts with `every` need it).
    void RunScript(std::string_view text, std::optional<double> seconds = std::nullopt);

    /// Raw text of the save file, or nullopt when there is none.
    std::optional<std::string> ReadSaveFile() const;
    /// The save record decoded (Base64, then JSON), or nullopt when missing or undecodable.
    std::optional<nlohmann::ordered_json> ReadSave() const;

    /// The first node of that name in the scene (inactive ones too), or null.
    engine::Node* FindNode(std::string_view name) const;
    /// The text a node shows (its UiText, or an input field's typed text); nullopt for a node without.
    std::optional<std::string> NodeText(std::string_view name) const;

private:
    TempFolder folder;
    std::unique_ptr<engine::Engine> game;
};

}  // namespace test
