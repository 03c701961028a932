#pragma once

#include <optional>

class DM;
class GM;
class PlaceManager;
class SpawnManager;
class UIManager;

// The managers the hero works with, found once.
struct PlayerLinks {
    GM& gm;
    DM& dm;
    UIManager& uIManager;
    SpawnManager& spawnManager;
    PlaceManager& placeManager;

    // The published game and data managers and the game manager's HUD, spawn and place managers; none
    // when one is missing.
    static std::optional<PlayerLinks> Find();
};
