#pragma once

namespace engine {
class Device;
class Tweens;
}  // namespace engine

class DM;
class GM;
class SpawnManager;
class TranslationManager;
class TweeningManager;

// The game's managers and the engine's services the screen works with, found once when the UI manager
// wakes. The screen's parts hold these instead of looking them up (or checking for them) at each call. The
// hero is the game manager's: the screen reaches him only through it.
struct UiLinks {
    GM& gm;
    DM& dm;
    SpawnManager& spawner;
    TranslationManager& translations;
    TweeningManager& tweening;
    engine::Tweens& tweens;  // the counters count up and the icons grow and shrink with these
    engine::Device& device;  // the culture numbers are grouped in, the store page, quitting
};
