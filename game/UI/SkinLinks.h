#pragma once

#include <optional>

namespace engine {
class Scene;
}  // namespace engine

class DM;
class GM;
class Otter;
class PlaceManager;
class Player;
class TranslationManager;
class TweeningManager;
class UIManager;

// The managers the skins panel and its slots work with, found once when the panel starts: who wears a
// look (the hero, the otter, the scenery) and who draws the panel.
struct SkinLinks {
    GM& gm;
    DM& dm;
    UIManager& ui;
    TranslationManager& translations;
    TweeningManager& tweening;
    Player& hero;
    Otter& otter;
    PlaceManager& places;

    // The scene's managers, the hero, the otter and the place manager; none (logged) when one is missing:
    // the panel then stays idle.
    static std::optional<SkinLinks> Find(engine::Scene& scene);
};
