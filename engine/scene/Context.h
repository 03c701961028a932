#pragma once

namespace engine {

class FrameClock;
class Random;
class WallClock;
class Scene;
class Input;
class Renderer;
class Camera;
class Audio;
class DataFolder;
class Device;
class Http;
class Physics;
class Tweens;
class UiSystem;
class GamesService;

/// The engine services a component may use. The clock, random source and wall clock always exist;
/// the other services may be null (unit tests run components with only the first three).
struct Context {
    FrameClock& clock;
    Random& random;
    WallClock& wallClock;
    Scene* scene = nullptr;  ///< Set by the Scene built on this context.
    Input* input = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;  ///< the main camera (world <-> screen)
    Audio* audio = nullptr;
    DataFolder* data = nullptr;
    Device* device = nullptr;
    Http* http = nullptr;
    Physics* physics = nullptr;
    Tweens* tweens = nullptr;
    UiSystem* ui = nullptr;
    GamesService* gamesService = nullptr;
};

}  // namespace engine
