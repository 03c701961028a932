#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "engine/anim/SkeletonCache.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/services/LocalGamesService.h"

namespace engine {
namespace {

// The stage is letterboxed inside the window: pointer positions are moved from window coordinates onto
// the frame, so a click lands where it is drawn.
void PointerToFrame(SDL_Event& event, const Renderer& renderer) {
    const auto toFrame = [&](Sint32& x, Sint32& y) {
        const Vec2 p = renderer.WindowToFrame(Vec2{float(x), float(y)});
        x = Sint32(std::lround(p.x));
        y = Sint32(std::lround(p.y));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            toFrame(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            toFrame(event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PixelSize window = renderer.WindowSize();
            const PixelSize frame = renderer.Size();
            if (window.width > 0 && window.height > 0 && frame.width > 0 && frame.height > 0) {
                const Vec2 p = renderer.WindowToFrame(
                    Vec2{event.tfinger.x * float(window.width), event.tfinger.y * float(window.height)});
                event.tfinger.x = p.x / float(frame.width);
                event.tfinger.y = p.y / float(frame.height);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

tl::expected<std::unique_ptr<Engine>, std::string> Engine::Create(EngineConfig config) {
    std::unique_ptr<Engine> engine(new Engine(std::move(config)));
    if (auto started = engine->Start(); !started) {
        return tl::unexpected(started.error());
    }
    return engine;
}

Engine::Engine(EngineConfig cfg) : config(std::move(cfg)) {}

Engine::~Engine() {
    // The scene goes first: its components still reach the services while they are torn down
    // (tweens and physics drop what belongs to the destroyed nodes).
    scene.reset();
    if (ui) {
        ui->DetachInput();
    }
    if (http) {
        http->CancelAll();
    }
}

tl::expected<void, std::string> Engine::Start() {
    // A bad script is refused before anything starts.
    if (!config.scriptText.empty() || !config.scriptPath.empty()) {
        auto script = config.scriptText.empty() ? InputScript::Load(config.scriptPath)
                                                : InputScript::Parse(config.scriptText, "script");
        if (!script) {
            return tl::unexpected(script.error());
        }
        scriptPlayer = std::make_unique<InputScriptPlayer>(std::move(*script));
    }
    if (config.width < 1 || config.height < 1) {
        return tl::unexpected("bad screen size " + std::to_string(config.width) + "x" +
                              std::to_string(config.height));
    }

    if (!config.seed) {
        config.seed = (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
    }
    random.Seed(*config.seed);
    LogInfo("seed {} (replay with --seed {})", *config.seed, *config.seed);

    if (config.headless) {
        auto simulated = std::make_unique<SimulatedWallClock>();
        simulatedClock = simulated.get();
        wallClock = std::move(simulated);
    } else {
        wallClock = std::make_unique<SystemWallClock>();
    }

    auto folder = config.dataDir.empty() ? DataFolder::OpenDefault() : DataFolder::Open(config.dataDir);
    if (!folder) {
        return tl::unexpected(folder.error());
    }
    dataFolder.emplace(std::move(*folder));

    device = std::make_unique<Device>(DeviceConfig{config.locale, config.headless});
    http = std::make_unique<Http>();
    audio = Audio::Create(config.headless);
    audio->SetRoot(config.contentDir.string());

    RendererConfig renderConfig;
    renderConfig.headless = config.headless;
    renderConfig.width = config.width;
    renderConfig.height = config.height;
    renderConfig.title = "Lumbrith";
    renderConfig.vsync = true;  // where the display offers it; PaceFrame keeps the rate otherwise
    renderConfig.choice = config.renderer;
    if (const char* wanted = std::getenv("LUMBRITH_RENDERER"); wanted != nullptr && *wanted != '\0') {
        const std::string_view name(wanted);
        if (name == "software") {
            renderConfig.choice = RendererChoice::Software;
        } else if (name == "accelerated") {
            renderConfig.choice = RendererChoice::Accelerated;
        } else {
            LogWarn("LUMBRITH_RENDERER={} is neither software nor accelerated: choosing automatically", name);
        }
    }
    auto made = Renderer::Create(renderConfig);
    if (!made) {
        return tl::unexpected(made.error());
    }
    renderer = std::move(*made);
    if (!config.headless) {
        renderer->SetWindowIcon((config.contentDir / "sprites" / "icon.svg").string());
    }
    renderer->Textures().SetRoot(config.contentDir.string());

    const PixelSize size = renderer->Size();
    input.SetScreenSize(size.width, size.height);
    camera.SetScreenSize(size.width, size.height);
    SkeletonCache::Shared().SetRoot(config.contentDir);

    physics = std::make_unique<Physics>();
    tweens = std::make_unique<Tweens>();
    gamesService = std::make_unique<LocalGamesService>(*dataFolder);
    ui = std::make_unique<UiSystem>();
    ui->typing.useSdlTextInput = !config.headless;
    ui->SetScreenSize(size);
    ui->AttachInput(input);

    context = std::make_unique<Context>(Context{clock, random, *wallClock});
    context->input = &input;
    context->renderer = renderer.get();
    context->camera = &camera;
    context->audio = audio.get();
    context->data = &*dataFolder;
    context->device = device.get();
    context->http = http.get();
    context->physics = physics.get();
    context->tweens = tweens.get();
    context->gamesService = gamesService.get();
    context->ui = ui.get();

    scene = std::make_unique<Scene>(*context, config.firstScene);
    stepper = FrameStepper({
        .perFrame =
            [this](const FrameClock& frame) {
                tweens->Tick(frame.DeltaTime(), frame.UnscaledDeltaTime());
                animations.Tick(scene->Root(), frame.DeltaTime());
            },
        .perFixedStep = [this] { physics->Step(FrameClock::fixedDeltaTime); },
    });
    tweens->AttachScene(*scene);
    scene->Load();
    lastTicks = SDL_GetTicks64();
    return {};
}

void Engine::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            windowClosed = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    renderer->RedrawWindow();  // what the window showed may be gone
                    break;
                default:
                    break;
            }
        }
        if (ui->HandleEvent(event)) {
            continue;  // typed text for a focused field
        }
        PointerToFrame(event, *renderer);
        input.HandleEvent(event);
    }
}

void Engine::PaceFrame() {
    // Wait out the rest of the frame when the renderer does not sync to the display.
    const std::uint64_t frameMs = static_cast<std::uint64_t>(1000 / std::max(1, clock.TargetFrameRate()));
    const std::uint64_t spent = SDL_GetTicks64() - lastTicks;
    if (spent < frameMs) {
        SDL_Delay(static_cast<Uint32>(frameMs - spent));
    }
}

float Engine::MeasureFrame() {
    const std::uint64_t now = SDL_GetTicks64();
    const float seconds = std::min(static_cast<float>(now - lastTicks) / 1000.0f, kMaxWindowedFrame);
    lastTicks = now;
    return seconds;
}

void Engine::Step() {
    Step(clock.TargetDeltaTime());
}

void Engine::Step(float frameSeconds) {
    clock.Advance(frameSeconds);
    if (simulatedClock != nullptr) {
        simulatedClock->Advance(clock.UnscaledDeltaTime());
    }

    // 1. input
    input.BeginFrame();
    if (!config.headless) {
        PollEvents();
        const PixelSize size = renderer->Size();  // follows a resized window
        input.SetScreenSize(size.width, size.height);
        camera.SetScreenSize(size.width, size.height);
        ui->SetScreenSize(size);
    }
    if (scriptPlayer) {
        scriptPlayer->Play(clock.Time(), input);
    }
    if (!pendingInput.empty()) {
        auto actions = std::move(pendingInput);
        pendingInput.clear();
        for (auto& action : actions) {
            action(input);
        }
    }
    // The UI follows this frame's touches to its controls before any Update reads them.
    ui->HandleInput(input);

    // 2.-7. Update, routines and delayed calls, tweens, animation, physics steps, end of frame
    stepper.Run(*scene, clock);

    // 8. drawing. Headless runs draw only the frames someone looks at: the last one when a screenshot
    //    is due (or every frame when asked); nothing else depends on the pixels.
    // A minimised or hidden window draws nothing; the game's frame goes on all the same.
    if ((!config.headless && renderer->WindowShown()) || config.drawEveryFrame ||
        (!config.screenshot.empty() && Stopped())) {
        Draw();
    }

    // Completions of web requests and the sound clock, both on the main loop.
    if (http->Pending() > 0) {
        http->Poll();
    }
    gamesService->Poll();
    audio->Update(clock.UnscaledDeltaTime());
}

bool Engine::Stopped() const {
    if (stopRequested || windowClosed || device->QuitRequested() || StopSignals::Received() != 0) {
        return true;
    }
    // A frame always runs before this counts: --seconds 0 still draws the first frame.
    return config.seconds && clock.FrameCount() > 0 && clock.Time() + 1e-6 >= *config.seconds;
}

void Engine::Advance(double seconds) {
    const double end = clock.Time() + seconds;
    while (!Stopped() && clock.Time() + 1e-6 < end) {
        Step();
    }
}

void Engine::Draw() {
    renderer->BeginFrame(clearColor);
    const PixelSize size = renderer->Size();
    camera.SetScreenSize(size.width, size.height);
    drawList.DrawWorld(scene->Root(), *renderer, camera);
    ui->Draw(*renderer);  // the canvases, over the world
    renderer->EndFrame();
    if (lastDrawnFrame < 0 && !config.headless) {
        if (const auto age = Device::SecondsSinceProcessStart()) {
            LogInfo("window: first frame shown {} ms after the start", std::lround(*age * 1000.0));
        }
    }
    lastDrawnFrame = clock.FrameCount();
}

tl::expected<void, std::string> Engine::SaveScreenshot(const std::filesystem::path& path) {
    if (lastDrawnFrame != clock.FrameCount()) {
        Draw();
    }
    return renderer->SaveScreenshot(path.string());
}

int Engine::Run() {
    // The loop owns the clock: headless frames last exactly one target frame, windowed ones what they took.
    do {
        if (config.headless) {
            Step();
        } else {
            Step(MeasureFrame());
            PaceFrame();
        }
    } while (!Stopped());
    if (!config.screenshot.empty()) {
        if (auto saved = SaveScreenshot(config.screenshot); !saved) {
            LogError("screenshot: {}", saved.error());
            return 1;
        }
        LogInfo("screenshot written to {}", config.screenshot.string());
    }
    return 0;
}

}  // namespace engine
