#pragma once

class DM;
class GM;
class SpawnManager;
class TranslationManager;
class TweeningManager;

// The game's managers the screen works with, found once when the UI manager wakes. The screen's parts
// hold these instead of looking the managers up (or checking for them) at each call. The hero is the game
// manager's: the screen reaches him only through it.
struct UiLinks {
    GM& gm;
    DM& dm;
    SpawnManager& spawner;
    TranslationManager& translations;
    TweeningManager& tweening;
};
