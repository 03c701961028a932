#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "engine/anim/Animations.h"
#include "engine/core/Color.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/core/SimulatedWallClock.h"
#include "engine/core/SystemWallClock.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/EngineConfig.h"
#include "engine/scene/Context.h"
#include "engine/scene/FrameStepper.h"
#include "engine/scene/Scene.h"
#include "engine/services/GamesService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class Audio;
class Renderer;

/// The main loop and the owner of every engine service. One frame (Step) runs, in this order: input
/// (SDL events and the script's actions), Update, routines and delayed calls, tweens, animation,
/// physics steps of 0.02 s (FixedUpdate, then the world's step and its contact events), end of frame
/// (destroyed nodes, scene reload), drawing, then the answers of HTTP and the games service, and audio;
/// the scene's passes run through the FrameStepper the test rigs share. The caller owns the clock: Run
/// hands each frame its length, exactly 1 / target frame rate headless (with a simulated wall clock, so
/// the same seed and script replay the same frames) and the measured time with a window.
class Engine {
public:
    /// Starts every service and loads the first scene; an error (bad script, no data folder, no window)
    /// comes back as one line of text.
    static tl::expected<std::unique_ptr<Engine>, std::string> Create(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs frames until the configured seconds have passed, a quit is asked for or the window closes;
    /// then writes the screenshot if one is configured. Returns the process exit code.
    int Run();
    /// Runs exactly one frame that lasted `frameSeconds` of real time (clipped as FrameClock::Advance does).
    void Step(float frameSeconds);
    /// Runs exactly one frame of 1 / target frame rate, the length of every headless frame.
    void Step();
    /// Runs frames of 1 / target frame rate until at least `seconds` more of game time have passed (or
    /// the engine stops).
    void Advance(double seconds);
    /// True once the run should end (seconds reached, quit asked, window closed, a stop signal).
    bool Stopped() const;
    /// Ends the run after the current frame.
    void RequestStop() { stopRequested = true; }
    /// Runs `action` once in the next frame's input step, after that frame's events and script
    /// (tests and tools put touches, keys and presses in a frame this way).
    void InjectNextFrame(std::function<void(Input&)> action) { pendingInput.push_back(std::move(action)); }
    /// Writes the current frame as PNG (drawn now if this frame was not drawn).
    tl::expected<void, std::string> SaveScreenshot(const std::filesystem::path& path);

    /// The configuration the engine was started with.
    const EngineConfig& Config() const { return config; }
    /// The frame clock.
    FrameClock& Clock() { return clock; }
    /// The one seeded random source.
    Random& GetRandom() { return random; }
    /// The wall clock (simulated when headless).
    WallClock& GetWallClock() { return *wallClock; }
    /// The simulated wall clock of a headless run, or null.
    SimulatedWallClock* SimulatedClock() { return simulatedClock; }
    /// Touches, keys, the back key and named controls.
    Input& GetInput() { return input; }
    /// The renderer (window or offscreen surface).
    Renderer& GetRenderer() { return *renderer; }
    /// The main camera: the world's view on the screen.
    Camera& MainCamera() { return camera; }
    /// Colour the frame is cleared to before the world is drawn.
    Color& ClearColor() { return clearColor; }
    /// The sound system (silent when headless).
    Audio& GetAudio() { return *audio; }
    /// The game's private data folder.
    DataFolder& Data() { return *dataFolder; }
    /// Device facts, links and quit.
    Device& GetDevice() { return *device; }
    /// HTTP requests, polled once a frame.
    Http& GetHttp() { return *http; }
    /// The 2D physics world, stepped every 0.02 s of game time.
    Physics& GetPhysics() { return *physics; }
    /// Every running tween.
    Tweens& GetTweens() { return *tweens; }
    /// The games service (sign-in, saved games, leaderboard); the local one.
    GamesService& GetGamesService() { return *gamesService; }
    /// The UI toolkit: canvases, controls, touches over the UI.
    UiSystem& GetUi() { return *ui; }
    /// The scene tree.
    Scene& GetScene() { return *scene; }
    /// The services as components see them.
    Context& GetContext() { return *context; }
    /// Physics steps run so far.
    std::int64_t FixedSteps() const { return stepper.FixedSteps(); }
    /// The script player of this run, or null without a script.
    const InputScriptPlayer* ScriptPlayer() const { return scriptPlayer.get(); }

    /// Longest frame a windowed run lets the game see, in seconds (a stall does not jump the game).
    static constexpr float kMaxWindowedFrame = 0.1f;

private:
    explicit Engine(EngineConfig config);
    tl::expected<void, std::string> Start();
    void PollEvents();
    float MeasureFrame();
    void PaceFrame();
    void Draw();

    EngineConfig config;
    FrameClock clock;
    Random random;
    std::unique_ptr<WallClock> wallClock;
    SimulatedWallClock* simulatedClock = nullptr;
    Input input;
    std::unique_ptr<InputScriptPlayer> scriptPlayer;
    std::vector<std::function<void(Input&)>> pendingInput;
    std::optional<DataFolder> dataFolder;
    std::unique_ptr<Device> device;
    std::unique_ptr<Http> http;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Renderer> renderer;
    Camera camera;
    Color clearColor = Color::Black();
    DrawList drawList;
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<UiSystem> ui;
    Animations animations;
    std::unique_ptr<GamesService> gamesService;
    std::unique_ptr<Context> context;
    std::unique_ptr<Scene> scene;

    FrameStepper stepper;
    std::uint64_t lastTicks = 0;
    std::int64_t lastDrawnFrame = -1;
    bool stopRequested = false;
    bool windowClosed = false;
};

}  // namespace engine
