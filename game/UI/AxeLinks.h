#pragma once

#include <optional>

namespace engine {
class Scene;
}  // namespace engine

class DM;
class GM;
class Player;
class TranslationManager;
class TweeningManager;
class UIManager;

// The managers the axe panel and its slots work with, found once when the panel starts.
struct AxeLinks {
    GM& gm;
    DM& dm;
    UIManager& ui;
    TranslationManager& translations;
    TweeningManager& tweening;
    Player& hero;

    // The managers the game manager published, the tween manager and the hero; none (logged) when one is
    // missing: the panel then stays idle.
    static std::optional<AxeLinks> Find(engine::Scene& scene);
};
